#include "apps/tastora-designer/GrabHandles.h"

#include "tastora/platform/controls/WinControl.h"
#include "tastora/platform/input/Screen.h"

namespace tastora::designer {

TGrabHandles::TGrabHandles(TComponent* owner) : TGraphicControl(owner) {
  SetVisible(false);
  SetEnabled(false);
}

void TGrabHandles::Follow(TControl* target) {
  if (FTarget && FTarget.Get() != target) RemoveFreeNotification(FTarget);
  if (target != nullptr && target != FTarget.Get()) FreeNotification(target);
  FTarget = target;
  TWinControl* parent = Parent();
  if (target == nullptr || parent == nullptr || !target->Showing()) {
    SetVisible(false);
    return;
  }
  TPoint screen = BoundsOriginOnScreen(*target);
  TPoint at = parent->ScreenToClient(screen);
  SetBounds(at.x - kReach, at.y - kReach, target->Width() + 2 * kReach, target->Height() + 2 * kReach);
  // Later children are drawn over earlier ones: the handles go last.
  if (parent->Controls(parent->ControlCount() - 1) != this) {
    parent->RemoveControl(this);
    parent->InsertControl(this);
  }
  SetVisible(true);
  Invalidate();
}

void TGrabHandles::Notification(TComponent* component, TOperation operation) {
  TGraphicControl::Notification(component, operation);
  // The tracked link has turned nil by the time the notification comes.
  if (operation == opRemove && !FTarget && Visible()) Follow(nullptr);
}

TRect TGrabHandles::HandleRect(int index) const {
  int xs[] = {0, (Width() - kSize) / 2, Width() - kSize};
  int ys[] = {0, (Height() - kSize) / 2, Height() - kSize};
  // The middle of the middle row has no handle.
  int cell = index < 4 ? index : index + 1;
  int x = xs[cell % 3];
  int y = ys[cell / 3];
  return {x, y, x + kSize, y + kSize};
}

}  // namespace tastora::designer
