#pragma once

#include "tastora/platform/controls/WinControl.h"
#include "tastora/platform/core/Export.h"

TASTORA_API_BEGIN

namespace tastora {

/// A small box with a check mark and a caption to its right. A click or the
/// space bar toggles Checked; every change of Checked, by the user or by the
/// program, raises OnClick.
class TCheckBox : public TWinControl {
  TASTORA_CLASS(TCheckBox, TWinControl)
 public:
  /// 97 x 17 pixels, unchecked, a tab stop.
  explicit TCheckBox(TComponent* owner);

  ///@{
  /// Whether the box is ticked (off by default). A change raises OnClick,
  /// except while the box is read from a form.
  bool Checked() const { return FChecked; }
  void SetChecked(bool value);
  ///@}
  /// The box itself, in the control's coordinates.
  TRect BoxRect() const;

  /// A click toggles Checked, when the box is enabled.
  void Click() override;
  bool TouchTarget() const override { return true; }
  /// A finger high, and wide enough for the touch-sized box and the
  /// caption beside it.
  TPoint TouchExtent() const override;
  /// Space toggles an enabled box; other messages go to the control.
  void WndProc(TMessage& message) override;

 private:
  bool FChecked = false;
  bool FRaisingClick = false;
};

}  // namespace tastora

TASTORA_API_END
