/*
 * Keeps a container's child controls in one list and works out hit testing, docking and teardown
 * from it. Entering or leaving the list sets the child's FParent along with it, and a count of
 * aligned children lets layout be skipped where no child docks. Focus questions climb the parent
 * links to the topmost control, whose virtual methods give the answer.
 */
#include "tastora/platform/controls/WinControl.h"

namespace tastora {

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

TWinControl::~TWinControl() {
  // RemoveControl shortens the list before the delete, so the loop always moves on and the child
  // no longer points at a parent that is going away.
  while (FControls.Count() > 0) {
    TControl* child = FControls.Last();
    RemoveControl(child);
    delete child;
  }
}

bool TWinControl::ContainsControl(const TControl* control) const {
  // The walk starts at control itself, so a control contains itself; nullptr gives false.
  for (const TControl* c = control; c != nullptr; c = c->Parent())
    if (c == this) return true;
  return false;
}

TControl* TWinControl::ControlAtPos(TPoint p, bool allowDisabled) const {
  // Runs backwards because the last child is on top. With allowDisabled false a disabled child is
  // passed over, and one beneath it can be returned.
  for (int i = FControls.Count() - 1; i >= 0; --i) {
    TControl* c = FControls.Get(i);
    if (c->VisibleOnScreen() && (allowDisabled || c->Enabled()) && c->BoundsRect().Contains(p)) return c;
  }
  return nullptr;
}

void TWinControl::GetChildren(const std::function<void(TComponent&)>& proc, TComponent& root) {
  for (int i = 0; i < ControlCount(); ++i)
    if (Controls(i)->Owner() == &root) proc(*Controls(i));
}

void TWinControl::InsertControl(TControl* control) {
  FControls.Add(control);
  control->FParent = this;
  // Counted before Realign, which returns at once while the count is 0: the first aligned child
  // would otherwise stay where it was.
  if (control->Align() != alNone) ++FAlignedChildren;
  control->ParentFontChanged();
  if (control->Align() != alNone) Realign();
  Invalidate();
}

void TWinControl::RemoveControl(TControl* control) {
  // A control that is not in the list changes nothing, so the aligned count cannot drop twice for
  // one child.
  if (FControls.RemoveFromEnd(control) < 0) return;
  control->FParent = nullptr;
  if (control->Align() != alNone) --FAlignedChildren;
  if (control->Align() != alNone && !IsDestroying()) Realign();
  Invalidate();
}

void TWinControl::SetBounds(int left, int top, int width, int height) {
  // Compared before the base call stores the new size. A mere move needs no layout, since children
  // are placed from this control's own corner.
  bool resized = width != Width() || height != Height();
  TControl::SetBounds(left, top, width, height);
  if (resized) Realign();
}

void TWinControl::ChildAlignChanged(TAlign from, TAlign to) {
  // The comparisons count as 0 or 1: alNone to alTop adds 1, alTop to alLeft adds 0, alLeft to
  // alNone takes 1 away.
  FAlignedChildren += (to != alNone) - (from != alNone);
}

void TWinControl::Realign() {
  // The flag turns a nested call, made while a child is being placed, into a no-op.
  if (FAligning || FAlignedChildren == 0) return;
  FAligning = true;
  TRect r = ClientRect();
  r = {0, 0, r.Width(), r.Height()};
  auto place = [&](TAlign which) {
    for (TControl* c : FControls) {
      if (c->Align() != which || !c->Visible()) continue;
      switch (which) {
        case alTop:
          c->SetBounds(r.Left, r.Top, r.Width(), c->Height());
          // The height is read back after SetBounds, so a child that settles on another height
          // still takes exactly its own strip.
          r.Top += c->Height();
          break;
        case alBottom:
          c->SetBounds(r.Left, r.Bottom - c->Height(), r.Width(), c->Height());
          r.Bottom -= c->Height();
          break;
        case alLeft:
          c->SetBounds(r.Left, r.Top, c->Width(), r.Height());
          r.Left += c->Width();
          break;
        case alRight:
          c->SetBounds(r.Right - c->Width(), r.Top, c->Width(), r.Height());
          r.Right -= c->Width();
          break;
        case alClient:
          // r is not reduced here, so several alClient children all get the same rectangle.
          c->SetBounds(r.Left, r.Top, r.Width(), r.Height());
          break;
        default:
          break;
      }
    }
  };
  // The order decides who gets the corners. In a 200 by 100 client area an alTop child 20 high
  // spans the full width, an alLeft child 50 wide then gets (0, 20) at 50 by 80, and alClient gets
  // (50, 20) at 150 by 80.
  for (TAlign a : {alTop, alBottom, alLeft, alRight, alClient}) place(a);
  FAligning = false;
}

TWinControl* TWinControl::TopLevel() const {
  const TWinControl* c = this;
  while (c->Parent() != nullptr) c = c->Parent();
  return const_cast<TWinControl*>(c);
}

TWinControl* TWinControl::TopLevelFocusedControl() const {
  TWinControl* top = TopLevel();
  return top->KeepsFocus() ? top->FocusedDescendant() : nullptr;
}

void TWinControl::SetTopLevelModalResult(int result) { TopLevel()->TakeModalResult(result); }

bool TWinControl::CanFocus() const {
  for (const TControl* c = this; c != nullptr; c = c->Parent())
    if (!c->Visible() || !c->Enabled()) return false;
  return TopLevel()->KeepsFocus();
}

bool TWinControl::Focused() const {
  TWinControl* top = TopLevel();
  // The top-level control keeps the focus for others and does not report itself as focused.
  return top != this && top->FocusedDescendant() == this;
}

void TWinControl::SetFocus() {
  TWinControl* top = TopLevel();
  if (top != this) top->TakeFocusFor(this);
}

void TWinControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  // The focus moves before the base class handles the press. CanFocus is asked here because
  // SetFocus does not ask it.
  if (button == mbLeft && FTabStop && !Focused() && CanFocus()) SetFocus();
  TControl::MouseDown(button, shift, x, y);
}

void TWinControl::FontChanged() {
  TControl::FontChanged();
  for (TControl* c : FControls) c->ParentFontChanged();
}

}  // namespace tastora
