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

  bool Checked() const { return FChecked; }
  void SetChecked(bool value);
  /// The box itself, in the control's coordinates.
  TRect BoxRect() const;

  void Click() override;
  bool TouchTarget() const override { return true; }
  void WndProc(TMessage& message) override;

 private:
  bool FChecked = false;
  bool FRaisingClick = false;
};

}  // namespace tastora

TASTORA_API_END
