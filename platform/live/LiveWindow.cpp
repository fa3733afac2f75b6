#include "tastora/platform/live/LiveWindow.h"

#include <algorithm>
#include <cmath>

#include "tastora/platform/controls/ControlMetrics.h"
#include "tastora/platform/controls/WinControl.h"
#include "tastora/platform/core/CodePage.h"
#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/forms/Form.h"
#include "tastora/platform/graphics/Color.h"
#include "tastora/platform/render/PainterRegistry.h"
#include "tastora/platform/render/Renderer.h"

namespace tastora {

namespace {
// More separate pieces than this are drawn as the one rectangle around
// them: each piece costs a pass over the controls.
constexpr size_t kMaxDamageRects = 8;

TRect Union(const TRect& a, const TRect& b) {
  return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right), std::max(a.Bottom, b.Bottom)};
}

bool Empty(const TRect& r) { return r.Right <= r.Left || r.Bottom <= r.Top; }

TRect Intersect(const TRect& a, const TRect& b) {
  return {std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right), std::min(a.Bottom, b.Bottom)};
}

TCustomForm* AsForm(TControl* control) {
  return Is<TCustomForm>(control) ? static_cast<TCustomForm*>(control) : nullptr;
}

// The part of the display that windows may take (without panels and
// docks), in logical pixels at scale; empty when the display does not say.
TRect UsableArea(double scale) {
  SDL_Rect r;
  if (SDL_GetDisplayUsableBounds(0, &r) != 0 || r.w <= 0 || r.h <= 0) return {};
  return {static_cast<int>(std::ceil(r.x / scale)), static_cast<int>(std::ceil(r.y / scale)),
          static_cast<int>(std::floor((r.x + r.w) / scale)), static_cast<int>(std::floor((r.y + r.h) / scale))};
}

// Where a window of size goes inside area: where it stands, moved in as
// far as it reaches out.
int MoveInside(int at, int size, int from, int to) { return std::max(from, std::min(at, to - size)); }
}  // namespace

TLiveWindow::TLiveWindow(TControl& root, const TWindowRole& role)
    : FRoot(&root), FFramed(Is<TCustomForm>(&root)), FRole(role), FScale(ControlMetrics().Scale) {
  if (FFramed && role.Dock == wdNone) FitFormToDisplay();
  TPoint origin = root.ClientOrigin();
  if (!FFramed) origin = {root.Left(), root.Top()};
  TPoint size = RootSizeForWindow();
  uint32_t flags = SDL_WINDOW_HIDDEN;
  if (FFramed) {
    auto* form = AsForm(&root);
    if (form->BorderStyle() == bsSizeable || form->BorderStyle() == bsSizeToolWin) flags |= SDL_WINDOW_RESIZABLE;
    if (form->BorderStyle() == bsNone || role.Dock != wdNone) flags |= SDL_WINDOW_BORDERLESS;
  } else {
    // Lists and menus: no frame, above their form, not in the task bar.
    flags |= SDL_WINDOW_BORDERLESS | SDL_WINDOW_POPUP_MENU | SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_SKIP_TASKBAR;
  }
  TRect shown = ToDisplay(TRect{origin.x, origin.y, origin.x + size.x, origin.y + size.y});
  FWindow = SDL_CreateWindow(AnsiToUtf8(root.Caption()).c_str(), shown.Left, shown.Top, std::max(1, shown.Width()),
                             std::max(1, shown.Height()), flags);
  if (FWindow == nullptr) throw Exception(std::string("cannot open a window: ") + SDL_GetError());
  FPosition = origin;
  FSize = size;
  FTitle = root.Caption();
  FDamage.reserve(kMaxDamageRects);
  FRects.reserve(kMaxDamageRects);
  ApplyWindowRole(FWindow, role, shown);
  // Without a window manager the window would take the focus as it shows.
  unsigned long focused = role.NoFocus ? FocusedNativeWindow(FWindow) : 0;
  SDL_ShowWindow(FWindow);
  if (FFramed && role.Dock == wdNone) FitFrameToDisplay();
  if (role.NoFocus) RestoreFocus(FWindow, focused);
  else if (FFramed) SDL_RaiseWindow(FWindow);
}

void TLiveWindow::FitFrameToDisplay() {
  int top = 0, left = 0, bottom = 0, right = 0;
  if (SDL_GetWindowBordersSize(FWindow, &top, &left, &bottom, &right) != 0 || top + left + bottom + right == 0)
    return;  // no window manager, or one that does not say
  SDL_Rect area;
  if (SDL_GetDisplayUsableBounds(0, &area) != 0) return;
  int x = 0, y = 0, w = 0, h = 0;
  SDL_GetWindowPosition(FWindow, &x, &y);
  SDL_GetWindowSize(FWindow, &w, &h);
  const int roomW = std::max(1, area.w - left - right), roomH = std::max(1, area.h - top - bottom);
  if ((SDL_GetWindowFlags(FWindow) & SDL_WINDOW_RESIZABLE) != 0 && (w > roomW || h > roomH)) {
    // The size comes back to the form as the display's resize.
    w = std::min(w, roomW);
    h = std::min(h, roomH);
    SDL_SetWindowSize(FWindow, w, h);
  }
  int nx = std::max(area.x + left, std::min(x, area.x + area.w - right - w));
  int ny = std::max(area.y + top, std::min(y, area.y + area.h - bottom - h));
  if (nx != x || ny != y) SDL_SetWindowPosition(FWindow, nx, ny);
}

TLiveWindow::~TLiveWindow() {
  if (FBuffer != nullptr) cairo_surface_destroy(FBuffer);
  if (FWindow != nullptr) SDL_DestroyWindow(FWindow);
}

void TLiveWindow::Abandon() {
  FWindow = nullptr;
  FTarget = nullptr;
  FRoot = nullptr;
}

TPoint TLiveWindow::ClientOffset() const {
  if (!FFramed || FRoot == nullptr) return {0, 0};
  TRect client = FRoot->ClientRect();
  return {client.Left, client.Top};
}

void TLiveWindow::FitFormToDisplay() {
  TRect area = UsableArea(FScale);
  if (area.Width() <= 0 || area.Height() <= 0) return;
  auto& form = static_cast<TCustomForm&>(*FRoot);
  // A window larger than the display (a large form at a large scale) is
  // made to fit where the user can size it; the others keep their size,
  // since their controls stand where their form put them.
  if (form.BorderStyle() == bsSizeable || form.BorderStyle() == bsSizeToolWin) {
    if (form.ClientWidth() > area.Width()) form.SetClientWidth(area.Width());
    if (form.ClientHeight() > area.Height()) form.SetClientHeight(area.Height());
  }
  TPoint origin = form.ClientOrigin();
  TPoint offset = {origin.x - form.Left(), origin.y - form.Top()};
  int x = MoveInside(origin.x, form.ClientWidth(), area.Left, area.Right);
  int y = MoveInside(origin.y, form.ClientHeight(), area.Top, area.Bottom);
  if (x != origin.x || y != origin.y) form.SetBounds(x - offset.x, y - offset.y, form.Width(), form.Height());
}

TPoint TLiveWindow::RootSizeForWindow() const {
  if (FFramed) return {FRoot->ClientWidth(), FRoot->ClientHeight()};
  return {FRoot->Width(), FRoot->Height()};
}

int TLiveWindow::ToDisplay(int logical) const { return static_cast<int>(std::lround(logical * FScale)); }

int TLiveWindow::ToLogical(int display) const { return static_cast<int>(std::lround(display / FScale)); }

TRect TLiveWindow::ToDisplay(const TRect& logical) const {
  return {static_cast<int>(std::floor(logical.Left * FScale)), static_cast<int>(std::floor(logical.Top * FScale)),
          static_cast<int>(std::ceil(logical.Right * FScale)), static_cast<int>(std::ceil(logical.Bottom * FScale))};
}

TPoint TLiveWindow::WindowToScreen(int x, int y) const {
  // A point within the window goes down to the logical pixel it falls in.
  auto down = [this](int display) { return static_cast<int>(std::floor(display / FScale)); };
  return {FPosition.x + down(x), FPosition.y + down(y)};
}

void TLiveWindow::Moved(int x, int y) {
  x = ToLogical(x);
  y = ToLogical(y);
  FPosition = {x, y};
  if (FRoot == nullptr) return;
  TPoint offset = ClientOffset();
  FRoot->SetBounds(x - offset.x, y - offset.y, FRoot->Width(), FRoot->Height());
}

void TLiveWindow::Resized(int width, int height) {
  width = ToLogical(width);
  height = ToLogical(height);
  FSize = {width, height};
  if (FRoot == nullptr) return;
  // The frame that the headless form draws around its client area stays
  // part of its bounds; only the client area is shown.
  int frameX = FRoot->Width() - (FFramed ? FRoot->ClientWidth() : FRoot->Width());
  int frameY = FRoot->Height() - (FFramed ? FRoot->ClientHeight() : FRoot->Height());
  FRoot->SetBounds(FRoot->Left(), FRoot->Top(), width + frameX, height + frameY);
}

void TLiveWindow::FollowRoot() {
  if (FRoot == nullptr) return;
  TPoint origin = FFramed ? FRoot->ClientOrigin() : TPoint{FRoot->Left(), FRoot->Top()};
  if (origin.x != FPosition.x || origin.y != FPosition.y) {
    FPosition = origin;
    SDL_SetWindowPosition(FWindow, ToDisplay(origin.x), ToDisplay(origin.y));
  }
  TPoint size = RootSizeForWindow();
  if (size.x != FSize.x || size.y != FSize.y) {
    FSize = size;
    TRect shown = ToDisplay(TRect{FPosition.x, FPosition.y, FPosition.x + size.x, FPosition.y + size.y});
    SDL_SetWindowSize(FWindow, std::max(1, shown.Width()), std::max(1, shown.Height()));
    FFullDamage = true;
    UpdateWindowStrut(FWindow, FRole, shown);
  }
  if (FFramed && FRoot->Caption() != FTitle) {
    FTitle = FRoot->Caption();
    SDL_SetWindowTitle(FWindow, AnsiToUtf8(FTitle).c_str());
  }
}

bool TLiveWindow::EnsureBuffer(int width, int height) {
  SDL_Surface* target = SDL_GetWindowSurface(FWindow);
  void* pixels = target != nullptr ? target->pixels : nullptr;
  if (FBuffer != nullptr && target == FTarget && pixels == FTargetPixels &&
      cairo_image_surface_get_width(FBuffer) == width && cairo_image_surface_get_height(FBuffer) == height)
    return false;
  if (FBuffer != nullptr) cairo_surface_destroy(FBuffer);
  FTarget = target;
  FTargetPixels = pixels;
  // Where the window's own pixels are laid out as Cairo lays out its
  // pictures (32 bits, the top byte unused), the renderer draws straight
  // into them and nothing is copied before they are shown.
  FDirect = target != nullptr && target->format->format == SDL_PIXELFORMAT_XRGB8888 && target->w == width &&
            target->h == height && target->pitch == cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, width);
  FBuffer = FDirect ? cairo_image_surface_create_for_data(static_cast<unsigned char*>(pixels), CAIRO_FORMAT_RGB24,
                                                          width, height, target->pitch)
                    : cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  return true;
}

void TLiveWindow::AddDamage(TRect r) {
  if (Empty(r)) return;
  // Pieces that overlap become one, so that no pixel is drawn or uploaded
  // twice.
  for (size_t i = 0; i < FDamage.size();) {
    if (Empty(Intersect(FDamage[i], r))) {
      ++i;
      continue;
    }
    r = Union(r, FDamage[i]);
    FDamage[i] = FDamage.back();
    FDamage.pop_back();
    i = 0;
  }
  if (FDamage.size() == kMaxDamageRects) {
    for (const TRect& d : FDamage) r = Union(r, d);
    FDamage.clear();
  }
  FDamage.push_back(r);
}

TLiveWindow::TSeen* TLiveWindow::LastSeen(const TControl* control) {
  auto it = std::lower_bound(FSeen.begin(), FSeen.end(), control,
                             [](const TSeen& s, const TControl* c) { return s.Control < c; });
  return it != FSeen.end() && it->Control == control ? &*it : nullptr;
}

void TLiveWindow::Walk(const TControl& control, int x, int y, bool parentShown) {
  TRect rect{x, y, x + control.Width(), y + control.Height()};
  // A control that was hidden and still is changes no pixel, whatever it
  // did meanwhile (a key's bubble shown and hidden again within a frame).
  bool shown = parentShown && control.VisibleOnScreen();
  TSeen* old = LastSeen(&control);
  if (old != nullptr) old->Found = true;
  if (old == nullptr || old->Shown != shown) {
    if (shown) AddDamage(rect);
    if (old != nullptr && old->Shown) AddDamage(old->Rect);
  } else if (shown && !(old->Rect == rect)) {
    AddDamage(rect);
    AddDamage(old->Rect);
  } else if (shown && old->Stamp != control.PaintStamp()) {
    // A control that changed only a part of itself (a memo's line and its
    // caret) is drawn again only there.
    TRect part;
    if (control.ChangedPartSince(old->Stamp, part))
      AddDamage(Intersect({x + part.Left, y + part.Top, x + part.Right, y + part.Bottom}, rect));
    else
      AddDamage(rect);
  }
  FNowSeen.push_back({&control, rect, control.PaintStamp(), false, shown});
  if (!Is<TWinControl>(&control)) return;
  const auto& parent = static_cast<const TWinControl&>(control);
  TRect client = parent.ClientRect();
  for (int i = 0; i < parent.ControlCount(); ++i) {
    const TControl& child = *parent.Controls(i);
    Walk(child, x + client.Left + child.Left(), y + client.Top + child.Top(), shown);
  }
}

void TLiveWindow::CollectDamage() {
  FNowSeen.clear();
  TPoint offset = ClientOffset();
  Walk(*FRoot, -offset.x, -offset.y, true);
  // What was not found again was freed or taken out since the last frame.
  for (const TSeen& gone : FSeen)
    if (!gone.Found && gone.Shown) AddDamage(gone.Rect);
  std::sort(FNowSeen.begin(), FNowSeen.end(), [](const TSeen& a, const TSeen& b) { return a.Control < b.Control; });
  FSeen.swap(FNowSeen);
}

bool TLiveWindow::Paint() {
  if (FRoot == nullptr || !FRoot->Visible()) return false;
  int width = 0, height = 0;
  SDL_GetWindowSize(FWindow, &width, &height);
  if (width <= 0 || height <= 0) return false;
  if (EnsureBuffer(width, height)) FFullDamage = true;
  if (!FFullDamage && TControl::PaintGeneration() == FPaintedGeneration) return false;
  FPaintedGeneration = TControl::PaintGeneration();
  FDamage.clear();
  CollectDamage();
  TRect window{0, 0, width, height};
  if (FFullDamage)
    FDamage.assign(1, TRect{0, 0, static_cast<int>(std::ceil(width / FScale)), static_cast<int>(std::ceil(height / FScale))});
  FFullDamage = false;
  FRects.clear();
  for (const TRect& d : FDamage) {
    TRect r = Intersect(ToDisplay(d), window);
    if (!Empty(r)) FRects.push_back({r.Left, r.Top, r.Width(), r.Height()});
  }
  if (FRects.empty()) return false;

  // Each piece is drawn on its own: the controls are skipped by the
  // extents of the clip, and the extents of two pieces far apart (a key and
  // the memo's line) would take in every control between them.
  cairo_t* cr = cairo_create(FBuffer);
  for (const SDL_Rect& r : FRects) PaintPiece(cr, r);
  cairo_destroy(cr);
  cairo_surface_flush(FBuffer);
  Upload(width, height);
  return true;
}

void TLiveWindow::PaintPiece(cairo_t* cr, const SDL_Rect& piece) {
  cairo_save(cr);
  cairo_rectangle(cr, piece.x, piece.y, piece.w, piece.h);
  cairo_clip(cr);
  // A root that covers its bounds (a form) needs no background beneath it.
  if (!PaintsWhole(FRoot->ClassType())) {
    int32_t rgb = ColorToRGB(clBtnFace);
    cairo_set_source_rgb(cr, (rgb & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, ((rgb >> 16) & 0xFF) / 255.0);
    cairo_paint(cr);
  }
  TPoint offset = ClientOffset();
  cairo_scale(cr, FScale, FScale);
  cairo_translate(cr, -offset.x, -offset.y);
  PaintControl(cr, *FRoot);
  cairo_restore(cr);
}

void TLiveWindow::Upload(int width, int height) {
  SDL_Surface* target = FTarget;
  if (target == nullptr) return;
  if (FDirect) {
    SDL_UpdateWindowSurfaceRects(FWindow, FRects.data(), static_cast<int>(FRects.size()));
    return;
  }
  SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(cairo_image_surface_get_data(FBuffer), width, height, 32,
                                                           cairo_image_surface_get_stride(FBuffer),
                                                           SDL_PIXELFORMAT_XRGB8888);
  for (SDL_Rect r : FRects) {
    SDL_Rect to = r;
    SDL_BlitSurface(source, &r, target, &to);
  }
  SDL_FreeSurface(source);
  SDL_UpdateWindowSurfaceRects(FWindow, FRects.data(), static_cast<int>(FRects.size()));
}

}  // namespace tastora
