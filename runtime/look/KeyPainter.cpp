// The keyboard as its theme draws it. The classic theme without caption
// scaling hands every key to the platform's speed-button painter and the
// keyboard to the panel's, so that it looks exactly as a keyboard does
// without a theme. Every other combination is drawn here: the face in the
// theme's colours (or the classic bevel), an active modifier lit, the
// pressed key pressed, and the caption or symbol sized to the key.

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "tastora/platform/render/PainterRegistry.h"
#include "tastora/runtime/editor/LayoutEditor.h"
#include "tastora/runtime/keyboard/AlternatesPopup.h"
#include "tastora/runtime/keyboard/Tastora.h"
#include "tastora/runtime/look/CaptionFit.h"
#include "tastora/runtime/look/KeyPreview.h"
#include "tastora/runtime/look/KeySymbols.h"
#include "tastora/runtime/look/KeyTheme.h"
#include "tastora/runtime/look/LookPainters.h"

namespace tastora {

namespace {

TPainter gSpeedButtonPainter = nullptr;
TPainter gPanelPainter = nullptr;

void SetSource(cairo_t* cr, TColor color) {
  int32_t rgb = ColorToRGB(color);
  cairo_set_source_rgb(cr, (rgb & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, ((rgb >> 16) & 0xFF) / 255.0);
}

// Half way from a to b, for the faces and captions of disabled keys.
TColor Mix(TColor a, TColor b) {
  int32_t x = ColorToRGB(a), y = ColorToRGB(b);
  auto mid = [&](int shift) { return ((((x >> shift) & 0xFF) + ((y >> shift) & 0xFF)) / 2) << shift; };
  return mid(0) | mid(8) | mid(16);
}

void RoundedPath(cairo_t* cr, double x, double y, double w, double h, double radius) {
  radius = std::min({radius, w / 2, h / 2});
  if (radius <= 0) {
    cairo_rectangle(cr, x, y, w, h);
    return;
  }
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - radius, y + radius, radius, -M_PI / 2, 0);
  cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, M_PI / 2);
  cairo_arc(cr, x + radius, y + h - radius, radius, M_PI / 2, M_PI);
  cairo_arc(cr, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void FillRounded(cairo_t* cr, const TRect& r, double radius, TColor color) {
  RoundedPath(cr, r.Left, r.Top, r.Width(), r.Height(), radius);
  SetSource(cr, color);
  cairo_fill(cr);
}

// What the drawing of a key takes from the panel it stands on: a
// keyboard's theme, scaling and modifier states, or the layout editor's
// theme and scaling (no modifiers are active there). No theme: the
// platform's button.
struct TKeyLook {
  const TKeyTheme* Theme = nullptr;
  bool CaptionScaling = false;
  const TTastora* Keyboard = nullptr;
};

TKeyLook LookOf(const TControl& control) {
  TWinControl* parent = control.Parent();
  if (Is<TTastora>(parent)) {
    const auto& keyboard = static_cast<const TTastora&>(*parent);
    return {&keyboard.KeyTheme(), keyboard.CaptionScaling(), &keyboard};
  }
  if (Is<TTastoraLayoutEditor>(parent)) {
    const auto& editor = static_cast<const TTastoraLayoutEditor&>(*parent);
    return {editor.KeyTheme(), editor.CaptionScaling(), nullptr};
  }
  return {};
}

const TTastora* KeyboardOfPopup(const TKeyControl& over) {
  return Is<TTastora>(over.Parent()) ? static_cast<const TTastora*>(over.Parent()) : nullptr;
}

bool Lit(const TKeyLook& look, TKeyType kind) {
  if (look.Keyboard == nullptr) return false;
  const TTastora& keyboard = *look.Keyboard;
  switch (kind) {
    case ktShift: return keyboard.ShiftState() && !keyboard.CapsState();
    case ktCapsLock: return keyboard.CapsState();
    case ktAltGr: return keyboard.AltGrState();
    case ktCtrl: return keyboard.CtrlState();
    default: return false;
  }
}

// A system colour (the default clWindowText of a key's font) gives way to
// the theme's caption colour; a colour the layout chose stays.
bool IsSystemColor(TColor color) { return (color & kSystemColorBase) == kSystemColorBase; }

// Fitting measures the caption two or three times; the keys of a keyboard
// draw the same few captions at the same few sizes, frame after frame.
int CachedFit(TPaintCanvas& canvas, const std::string& caption, const TFont& font, int width, int height,
              const TKeyTheme& theme) {
  static std::unordered_map<std::string, int> fits;
  std::string key = caption;
  key += '\0';
  key += font.Name();
  key += '\0';
  key += std::to_string(font.Style().Bits()) + ',' + std::to_string(width) + ',' + std::to_string(height) + ',' +
         std::to_string(theme.CaptionShare) + ',' + std::to_string(theme.WordShare);
  auto known = fits.find(key);
  if (known != fits.end()) return known->second;
  if (fits.size() > 4096) fits.clear();
  int em = FittedCaptionHeight(canvas, caption, font, width, height, theme.CaptionShare, theme.WordShare);
  fits.emplace(std::move(key), em);
  return em;
}

// The caption (or the kind's symbol) in r.
void PaintCaption(TPaintCanvas& canvas, const TKeyControl& control, const TKeyLook& look, const TRect& r,
                  TColor color, bool lit) {
  TKeyType kind = control.Key != nullptr ? control.Key->KeyType() : ktNormal;
  if (!look.CaptionScaling) {
    canvas.TextRect(r, control.Caption(), control.Font(), color);
    return;
  }
  if (HasKeySymbol(kind)) {
    // As big as on a key one standard key high: a tall Enter key does not
    // get a bigger arrow than its neighbours.
    int standard = control.Key->Height() > 0 ? control.Height() * kStandardKeyUnits / control.Key->Height() : r.Height();
    int side = static_cast<int>(std::lround(std::min({r.Width(), r.Height(), standard}) * 0.45));
    TRect box{r.Left + (r.Width() - side) / 2, r.Top + (r.Height() - side) / 2, 0, 0};
    box.Right = box.Left + side;
    box.Bottom = box.Top + side;
    DrawKeySymbol(canvas.Cairo(), kind, box, color, lit);
    return;
  }
  if (control.Caption().empty()) return;
  TFont font;
  font.Assign(control.Font());
  SetEmHeight(font, CachedFit(canvas, control.Caption(), font, r.Width(), r.Height(), *look.Theme));
  canvas.TextRect(r, control.Caption(), font, color);
}

// The caption scaled on the platform's bevelled face.
void PaintClassicKey(TPaintCanvas& canvas, const TKeyControl& control, const TKeyLook& look, bool sunk) {
  TRect r{0, 0, control.Width(), control.Height()};
  if (sunk) {
    canvas.Frame3D(r, cl3DDkShadow, clBtnHighlight, 1);
    canvas.Frame3D(r, clBtnShadow, cl3DLight, 1);
  } else {
    canvas.Frame3D(r, cl3DLight, cl3DDkShadow, 1);
    canvas.Frame3D(r, clBtnHighlight, clBtnShadow, 1);
  }
  canvas.FillRect(r, control.Color());
  TRect text{0, 0, control.Width(), control.Height()};
  if (sunk) text = {1, 1, text.Right + 1, text.Bottom + 1};
  TKeyType kind = control.Key != nullptr ? control.Key->KeyType() : ktNormal;
  bool lit = Lit(look, kind);
  if (!control.Enabled()) {
    TRect light{text.Left + 1, text.Top + 1, text.Right + 1, text.Bottom + 1};
    PaintCaption(canvas, control, look, light, clBtnHighlight, false);
    PaintCaption(canvas, control, look, text, clBtnShadow, false);
    return;
  }
  PaintCaption(canvas, control, look, text, control.Font().Color(), lit);
}

void PaintThemedKey(TPaintCanvas& canvas, const TKeyControl& control, const TKeyLook& look, bool sunk) {
  const TKeyTheme& theme = *look.Theme;
  cairo_t* cr = canvas.Cairo();
  TKeyType kind = control.Key != nullptr ? control.Key->KeyType() : ktNormal;
  bool lit = Lit(look, kind);
  bool character = kind == ktNormal;
  TColor face = sunk ? theme.PressedFace : lit ? theme.LitFace : character ? theme.KeyFace : theme.ActionFace;
  TColor caption = sunk ? theme.PressedCaption : lit ? theme.LitCaption : character ? theme.KeyCaption : theme.ActionCaption;
  // A modifier's highlight colour is the keyboard's, not the layout's.
  bool highlight = look.Keyboard != nullptr && control.Font().Color() == look.Keyboard->HighlightColor();
  if (!sunk && !lit && !IsSystemColor(control.Font().Color()) && !highlight) caption = control.Font().Color();
  if (!control.Enabled()) {
    face = Mix(face, theme.Background);
    caption = Mix(caption, face);
  }
  // Half the gap on each side leaves a whole gap between neighbours; tiny
  // keys keep most of their face.
  int gap = std::min(theme.Gap, std::min(control.Width(), control.Height()) / 8);
  int lead = gap / 2, trail = gap - lead;
  TRect r{lead, lead, control.Width() - trail, control.Height() - trail};
  if (r.Width() <= 0 || r.Height() <= 0) return;
  int shadow = sunk ? 0 : std::min(theme.ShadowHeight, r.Height() / 4);
  if (shadow > 0) FillRounded(cr, r, theme.Radius, theme.Shadow);
  TRect top{r.Left, r.Top, r.Right, r.Bottom - shadow};
  FillRounded(cr, top, theme.Radius, face);
  if (theme.OutlineWidth > 0) {
    double half = theme.OutlineWidth / 2.0;
    RoundedPath(cr, top.Left + half, top.Top + half, top.Width() - 2 * half, top.Height() - 2 * half,
                std::max(0.0, theme.Radius - half));
    SetSource(cr, lit ? theme.LitCaption : theme.Outline);
    cairo_set_line_width(cr, theme.OutlineWidth);
    cairo_stroke(cr);
  }
  TRect text{top.Left + theme.OutlineWidth, top.Top + theme.OutlineWidth, top.Right - theme.OutlineWidth,
             top.Bottom - theme.OutlineWidth};
  if (kind == ktCapsLock) {
    // The lamp of Caps Lock, lit while it is locked.
    int size = std::max(3, std::min(text.Width(), text.Height()) / 7);
    TRect lamp{text.Left + size, text.Top + size, text.Left + 3 * size, text.Top + 2 * size};
    FillRounded(cr, lamp, size / 2.0, lit ? theme.LitMark : Mix(face, caption));
  }
  PaintCaption(canvas, control, look, text, caption, lit);
}

// What the access aids show over any key: the frame of the scanning's
// highlight, thick enough to see across a room, and a dwell's countdown as
// a bar that fills along the key's foot.
void PaintAccess(TPaintCanvas& canvas, const TKeyControl& control, const TTastora& keyboard) {
  const TKey* key = control.Key;
  bool lit = keyboard.Scanner().Highlights(key);
  double dwell = keyboard.Dwell().Progress(key);
  if (!lit && dwell <= 0) return;
  cairo_t* cr = canvas.Cairo();
  TColor color = keyboard.KeyTheme().Scan;
  int line = std::max(4, std::min(control.Width(), control.Height()) / 8);
  if (lit) {
    double half = line / 2.0;
    cairo_rectangle(cr, half, half, control.Width() - line, control.Height() - line);
    SetSource(cr, color);
    cairo_set_line_width(cr, line);
    cairo_stroke(cr);
  }
  if (dwell > 0) {
    int width = static_cast<int>(std::lround((control.Width() - 2 * line) * dwell));
    canvas.FillRect({line, control.Height() - 2 * line, line + width, control.Height() - line}, color);
  }
}

void PaintKey(TPaintCanvas& canvas, const TKeyControl& control) {
  TKeyLook look = LookOf(control);
  if (look.Theme == nullptr || (look.Theme->Classic && !look.CaptionScaling)) {
    gSpeedButtonPainter(canvas, control);
  } else {
    bool sunk = control.Enabled() && (control.State() == bsDown || control.State() == bsExclusive || control.Down() ||
                                      (look.Keyboard != nullptr && look.Keyboard->Flashing(control)));
    if (look.Theme->Classic) PaintClassicKey(canvas, control, look, sunk);
    else PaintThemedKey(canvas, control, look, sunk);
  }
  if (look.Keyboard != nullptr) PaintAccess(canvas, control, *look.Keyboard);
}

void PaintKeyboard(TPaintCanvas& canvas, const TTastora& keyboard) {
  if (keyboard.KeyTheme().Classic) {
    gPanelPainter(canvas, keyboard);
    return;
  }
  canvas.FillRect({0, 0, keyboard.Width(), keyboard.Height()}, keyboard.KeyTheme().Background);
}

void PaintPreview(TPaintCanvas& canvas, const TKeyPreview& preview) {
  const TKeyControl* key = preview.Key();
  if (key == nullptr) return;
  const TKeyTheme& theme = preview.Keyboard().KeyTheme();
  cairo_t* cr = canvas.Cairo();
  TRect r{0, 0, preview.Width(), preview.Height()};
  double radius = std::max(theme.Radius * 1.5, r.Height() / 8.0);
  FillRounded(cr, r, radius, theme.BubbleOutline);
  int line = std::max(1, theme.OutlineWidth);
  TRect inner{r.Left + line, r.Top + line, r.Right - line, r.Bottom - line};
  FillRounded(cr, inner, radius - line, theme.BubbleFace);
  TFont font;
  font.Assign(key->Font());
  SetEmHeight(font, FittedCaptionHeight(canvas, key->Caption(), font, inner.Width(), inner.Height(), 0.6, 0.4));
  canvas.TextRect(inner, key->Caption(), font, theme.BubbleCaption);
}

// The alternates of a long press in the keyboard's theme: the bubble's
// face with a cell per alternate, the chosen one pressed.
void PaintAlternates(TPaintCanvas& canvas, const TAlternatesPopup& popup) {
  const TKeyControl* over = popup.Over();
  const TTastora* keyboard = over != nullptr ? KeyboardOfPopup(*over) : nullptr;
  if (!popup.Themed() || keyboard == nullptr) {
    gPanelPainter(canvas, popup);
    return;
  }
  const TKeyTheme& theme = keyboard->KeyTheme();
  cairo_t* cr = canvas.Cairo();
  TRect r{0, 0, popup.Width(), popup.Height()};
  double radius = std::max<double>(theme.Radius, 4);
  FillRounded(cr, r, radius, theme.BubbleOutline);
  int line = std::max(1, theme.OutlineWidth);
  FillRounded(cr, {line, line, r.Right - line, r.Bottom - line}, radius - line, theme.BubbleFace);
  for (int i = 0; i < popup.Count(); ++i) {
    const TSpeedButton& cell = popup.Cell(i);
    TRect box = cell.BoundsRect();
    bool chosen = i == popup.Selected();
    int gap = std::max(1, theme.Gap);
    TRect face{box.Left + gap / 2, box.Top + gap / 2, box.Right - (gap - gap / 2), box.Bottom - (gap - gap / 2)};
    if (chosen) FillRounded(cr, face, theme.Radius, theme.LitFace);
    TFont font;
    font.Assign(over->Font());
    SetEmHeight(font, CachedFit(canvas, cell.Caption(), font, face.Width(), face.Height(), theme));
    canvas.TextRect(face, cell.Caption(), font, chosen ? theme.LitCaption : theme.BubbleCaption);
  }
}

}  // namespace

void RegisterLookPainters() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  gSpeedButtonPainter = FindPainter(TSpeedButton::StaticClass());
  gPanelPainter = FindPainter(TCustomPanel::StaticClass());
  TASTORA_PAINTER(TKeyControl, PaintKey);
  TASTORA_PAINTER(TTastora, PaintKeyboard);
  TASTORA_PAINTER(TKeyPreview, PaintPreview);
  TASTORA_PAINTER(TAlternatesPopup, PaintAlternates);
}

}  // namespace tastora
