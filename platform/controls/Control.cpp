/*
 * Keeps a control's geometry, state and font, and tracks what has to be drawn again. Setters such
 * as SetBounds and SetVisible return early when nothing changes; otherwise they raise the paint
 * count and let the parent realign an aligned control. Partial redraws go through one static list:
 * InvalidateRect adds to it, ChangedPartSince reads it and AllPainted empties it after a frame.
 * Its entries hold bare control pointers, so the destructor and a full Invalidate take the
 * control's entry out.
 */
#include "tastora/platform/controls/Control.h"

#include <algorithm>
#include <vector>

#include "tastora/platform/controls/Menus.h"
#include "tastora/platform/controls/WinControl.h"

namespace tastora {

namespace {
// A control whose changes since the last frame lie in one part of it;
// base is its paint count before the first of them.
struct TChangedPart {
  const TControl* Control;
  uint64_t Base;
  TRect Part;
};

std::vector<TChangedPart>& ChangedParts() {
  static std::vector<TChangedPart> parts;
  return parts;
}

TChangedPart* FindChangedPart(const TControl* control) {
  for (TChangedPart& p : ChangedParts())
    if (p.Control == control) return &p;
  return nullptr;
}
}  // namespace

TControl::TControl(TComponent* owner) : TComponent(owner) {}

TControl::~TControl() {
  if (FPartsPending) ForgetChangedPart();
  if (FParent != nullptr) FParent->RemoveControl(this);
}

// A control gets an entry only if its stamp is no newer than the last frame. A newer stamp without
// an entry means that a whole redraw is waiting, and a part recorded then would hide it.
void TControl::InvalidateRect(const TRect& part) {
  bool empty = part.Right <= part.Left || part.Bottom <= part.Top;
  if (TChangedPart* pending = FindChangedPart(this)) {
    TRect& p = pending->Part;
    // An empty pending part is replaced, not united, since its corners would stretch the result.
    // Otherwise the bounding box is kept: 0, 0, 10, 10 and 20, 5, 30, 15 make 0, 0, 30, 15.
    if (p.Right <= p.Left || p.Bottom <= p.Top) p = part;
    else if (!empty)
      p = {std::min(p.Left, part.Left), std::min(p.Top, part.Top), std::max(p.Right, part.Right),
           std::max(p.Bottom, part.Bottom)};
  } else if (FPaintStamp <= FAllPainted) {
    // Nothing else of the control changed since the last frame.
    ChangedParts().push_back({this, FPaintStamp, part});
    FPartsPending = true;
  }
  // Otherwise the whole control is to be drawn already.
  FPaintStamp = ++FPaintGeneration;
}

bool TControl::ChangedPartSince(uint64_t seen, TRect& part) const {
  if (!FPartsPending) return false;
  const TChangedPart* pending = FindChangedPart(this);
  // A picture older than Base also lacks changes made before the part was recorded. With Base 40,
  // a picture of stamp 40 needs only the part, but one of stamp 35 needs the whole control.
  if (pending == nullptr || pending->Base > seen) return false;
  part = pending->Part;
  return true;
}

void TControl::AllPainted() {
  ChangedParts().clear();
  FPartsPending = false;
  FAllPainted = FPaintGeneration;
}

// The pending flag is shared by all controls, so Invalidate also comes here for a control without
// an entry; the loop then removes nothing.
void TControl::ForgetChangedPart() {
  auto& parts = ChangedParts();
  for (size_t i = 0; i < parts.size(); ++i)
    if (parts[i].Control == this) {
      // The last entry fills the gap, as the order of the list does not matter.
      parts[i] = parts.back();
      parts.pop_back();
      break;
    }
  FPartsPending = !parts.empty();
}

void TControl::SetParent(TWinControl* parent) {
  if (parent == FParent) return;
  if (FParent != nullptr) FParent->RemoveControl(this);
  if (parent != nullptr) parent->InsertControl(this);
}

void TControl::SetBounds(int left, int top, int width, int height) {
  // Compared before the fields are overwritten, because Resize is due only for a change of size.
  bool resized = width != FWidth || height != FHeight;
  if (!resized && left == FLeft && top == FTop) return;
  FLeft = left;
  FTop = top;
  FWidth = width;
  FHeight = height;
  Invalidate();
  // Kept short for the many plain controls: the aligned ones take the
  // longer road.
  if (FAlign != alNone && FParent != nullptr) [[unlikely]]
    return AlignedBoundsChanged(resized);
  if (resized && !IsLoading()) Resize();
}

void TControl::AlignedBoundsChanged(bool resized) {
  // The parent settles the layout first, so an OnResize handler sees the bounds after alignment.
  FParent->Realign();
  if (resized && !IsLoading()) Resize();
}

TPoint TControl::ClientOrigin() const {
  TRect client = ClientRect();
  if (FParent == nullptr) return {FLeft + client.Left, FTop + client.Top};
  // Adds up the offsets parent by parent. A control at 10, 20 with a client inset of 2, 2, in a
  // parent whose client origin is 100, 50, gives 112, 72.
  TPoint parentOrigin = FParent->ClientOrigin();
  return {parentOrigin.x + FLeft + client.Left, parentOrigin.y + FTop + client.Top};
}

TPoint TControl::ClientToScreen(TPoint p) const {
  TPoint origin = ClientOrigin();
  return {p.x + origin.x, p.y + origin.y};
}

TPoint TControl::ScreenToClient(TPoint p) const {
  TPoint origin = ClientOrigin();
  return {p.x - origin.x, p.y - origin.y};
}

void TControl::SetVisible(bool value) {
  if (value == FVisible) return;
  FVisible = value;
  Invalidate();
  // An aligned control that appears or disappears changes the room left for its siblings.
  if (FParent != nullptr && FAlign != alNone) FParent->Realign();
}

bool TControl::Showing() const {
  for (const TControl* c = this; c != nullptr; c = c->FParent)
    if (!c->VisibleOnScreen()) return false;
  return true;
}

void TControl::SetEnabled(bool value) {
  if (value == FEnabled) return;
  FEnabled = value;
  Invalidate();
}

void TControl::SetText(const std::string& value) {
  if (value == FText) return;
  FText = value;
  TextChanged();
  Invalidate();
}

void TControl::SetParentComponent(TComponent* parent) {
  if (Is<TWinControl>(parent)) SetParent(static_cast<TWinControl*>(parent));
}

TComponent* TControl::GetParentComponent() const { return FParent; }

void TControl::SetParentFont(bool value) {
  FParentFont = value;
  if (value) ParentFontChanged();
}

void TControl::ParentFontChanged() {
  if (!FParentFont || FParent == nullptr) return;
  // Assign reports back through PartChanged, which reads this flag to tell a copy of the parent's
  // font from a font set on the control. Without it, the first copy would switch ParentFont off.
  FCopyingParentFont = true;
  FFont.Assign(FParent->Font());
  FCopyingParentFont = false;
}

void TControl::PartChanged(TPersistent* part) {
  // Changes of parts other than the font belong to TComponent.
  if (part != &FFont) return TComponent::PartChanged(part);
  // A font set on the control itself stops it following its parent.
  if (!FCopyingParentFont) FParentFont = false;
  FontChanged();
}

void TControl::FontChanged() { Invalidate(); }

void TControl::SetColor(TColor value) {
  if (value == FColor) return;
  FColor = value;
  Invalidate();
}

void TControl::SetAlign(TAlign value) {
  if (value == FAlign) return;
  // The parent is told the old and new values while FAlign still holds the old one; the
  // realignment waits until the new one is stored.
  if (FParent != nullptr) FParent->ChildAlignChanged(FAlign, value);
  FAlign = value;
  if (FParent != nullptr) FParent->Realign();
}

void TControl::SetPopupMenu(TPopupMenu* menu) {
  // Clearing a menu that was never set allocates nothing. Once made, the tracker stays and is only
  // pointed elsewhere.
  if (FPopupMenu == nullptr && menu == nullptr) return;
  if (FPopupMenu == nullptr) FPopupMenu = std::make_unique<TTracked<TPopupMenu>>();
  *FPopupMenu = menu;
}

void TControl::Loaded() {
  TComponent::Loaded();
  if (FParent != nullptr && FAlign != alNone) FParent->Realign();
}

// Runs WndProc before returning; the result starts at 0, so a message that nothing handles returns
// 0.
intptr_t TControl::Perform(uint32_t msg, intptr_t wParam, intptr_t lParam, TShiftState shift) {
  TMessage message{msg, wParam, lParam, 0, shift};
  WndProc(message);
  return message.Result;
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  OnMouseDown.Raise(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
  OnMouseMove.Raise(this, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  OnMouseUp.Raise(this, button, shift, x, y);
}

void TControl::Click() {
  OnClick.Raise(this);
}

void TControl::Resize() {
  OnResize.Raise(this);
}

}  // namespace tastora
