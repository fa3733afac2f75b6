#pragma once
// TGrabHandles: the eight small black squares around the selected control
// of the designed form, on the corners and the middles of its edges. It is
// a control of the designer window, not of the form, so that no form file
// ever holds it: it stands on the desk above the designed form, over the
// selection's bounds and two pixels beyond them, and it takes no mouse
// input, so that presses reach the designed controls below. The picture
// of the window, headless or live, shows it like every other control.

#include "tastora/platform/controls/Control.h"
#include "tastora/platform/core/Tracked.h"

namespace tastora::designer {

class TGrabHandles : public TGraphicControl {
  TASTORA_CLASS(TGrabHandles, TGraphicControl)
 public:
  // The side of a handle and how far it reaches out of the control.
  static constexpr int kSize = 5;
  static constexpr int kReach = 2;

  // Hidden until it follows a control; disabled, so that the mouse passes
  // through it.
  explicit TGrabHandles(TComponent* owner);

  // The control whose handles are shown; nil when none are.
  TControl* Target() const { return FTarget.Get(); }
  // Puts the handles around target, in the parent's coordinates, and on
  // top of the parent's other children; nil hides them. Called again
  // whenever the target moves or changes size.
  void Follow(TControl* target);
  // Handle i of 0..7 in the control's own coordinates: the top row left to
  // right, the middle row's two, then the bottom row.
  TRect HandleRect(int index) const;

 protected:
  // The target freed: the handles go with it.
  void Notification(TComponent* component, TOperation operation) override;

 private:
  TTracked<TControl> FTarget;
};

}  // namespace tastora::designer
