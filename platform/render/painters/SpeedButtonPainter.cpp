// TSpeedButton: a raised face that sinks while the button is held down or
// latched, the caption centred in the button's own font and moved one
// pixel down and right when sunk, and embossed grey when disabled. A glyph
// stands left of the caption, or in the middle without one.

#include "tastora/platform/controls/SpeedButton.h"
#include "tastora/platform/render/PainterRegistry.h"
#include "tastora/platform/render/painters/Painters.h"

namespace tastora {

namespace {

constexpr int kEdge = 2;

// The face of a latched button shows lighter, between face and highlight.
TColor LatchedFace(TColor face) {
  int32_t a = ColorToRGB(face), b = ColorToRGB(clBtnHighlight);
  auto mix = [](int x, int y) { return (x + y) / 2; };
  return mix(GetRValue(a), GetRValue(b)) | mix(GetGValue(a), GetGValue(b)) << 8 | mix(GetBValue(a), GetBValue(b)) << 16;
}

TRect PaintFace(TPaintCanvas& canvas, const TSpeedButton& button, bool sunk) {
  TRect r{0, 0, button.Width(), button.Height()};
  if (button.Flat()) {
    if (sunk) canvas.Frame3D(r, clBtnShadow, clBtnHighlight, 1);
  } else if (sunk) {
    canvas.Frame3D(r, cl3DDkShadow, clBtnHighlight, 1);
    canvas.Frame3D(r, clBtnShadow, cl3DLight, 1);
  } else {
    canvas.Frame3D(r, cl3DLight, cl3DDkShadow, 1);
    canvas.Frame3D(r, clBtnHighlight, clBtnShadow, 1);
  }
  bool latched = button.Down() || button.State() == bsExclusive;
  canvas.FillRect(r, latched ? LatchedFace(button.Color()) : button.Color());
  return r;
}

void PaintSpeedButton(TPaintCanvas& canvas, const TSpeedButton& button) {
  bool sunk = button.Enabled() && (button.State() == bsDown || button.State() == bsExclusive || button.Down());
  TRect face = PaintFace(canvas, button, sunk);
  const std::string& caption = button.Caption();
  // The text may use the whole button but the outer edges.
  TRect text{kEdge, kEdge, button.Width() - kEdge, button.Height() - kEdge};
  if (const TBitmap* glyph = button.GlyphOrNil(); glyph != nullptr && !glyph->Empty()) {
    int shift = sunk ? 1 : 0;
    int y = (button.Height() - glyph->Height()) / 2 + shift;
    int x = caption.empty() ? (button.Width() - glyph->Width()) / 2 + shift : kEdge + 2 + shift;
    if (button.Enabled()) canvas.Draw(x, y, *glyph);
    else canvas.DrawDisabled(x, y, *glyph, clBtnShadow, clBtnHighlight);
    text.Left = x + glyph->Width() + 2 - shift;
  }
  if (caption.empty()) return;
  if (text.Width() <= 0 || text.Height() <= 0) text = face;
  if (!button.Enabled()) {
    TRect light{text.Left + 1, text.Top + 1, text.Right + 1, text.Bottom + 1};
    canvas.TextRect(light, caption, button.Font(), clBtnHighlight);
    canvas.TextRect(text, caption, button.Font(), clBtnShadow);
    return;
  }
  if (sunk) text = {text.Left + 1, text.Top + 1, text.Right + 1, text.Bottom + 1};
  canvas.TextRect(text, caption, button.Font(), button.Font().Color());
}

}  // namespace

void RegisterSpeedButtonPainters() {
  TASTORA_PAINTER(TSpeedButton, PaintSpeedButton);
}

}  // namespace tastora
