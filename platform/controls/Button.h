#pragma once

#include "tastora/platform/controls/WinControl.h"
#include "tastora/platform/core/Export.h"

TASTORA_API_BEGIN

namespace tastora {

class TBasicAction;

/// A push button. A click sets the parent form's ModalResult to the button's
/// own, then runs OnClick or the button's action. Enter presses the Default
/// button of a form, Escape its Cancel button.
class TButton : public TWinControl {
  TASTORA_CLASS(TButton, TWinControl)
 public:
  /// 75 x 25 pixels, a tab stop; owner frees it.
  explicit TButton(TComponent* owner);
  ~TButton() override;

  ///@{
  /// Whether Enter on the form presses the button (off by default).
  bool Default() const { return FDefault; }
  void SetDefault(bool value);
  ///@}
  ///@{
  /// Whether Escape on the form presses the button (off by default).
  bool Cancel() const { return FCancel; }
  void SetCancel(bool value) { FCancel = value; }
  ///@}
  ///@{
  /// The result a click gives the form it is on (mrOk, mrCancel, ...),
  /// which ends that form's ShowModal; mrNone (0, the default) gives none.
  int ModalResult() const { return FModalResult; }
  void SetModalResult(int value) { FModalResult = value; }
  ///@}
  ///@{
  /// The action whose caption, enabled and visible state the button shows
  /// and which a click executes when no OnClick is bound.
  TBasicAction* Action() const { return FAction; }
  void SetAction(TBasicAction* action);
  ///@}

  /// Held down by the mouse or the space bar.
  bool Pressed() const { return FPressed; }
  /// Whether the button shows the default frame: it has the focus, or it is
  /// the Default button and no other button has the focus.
  bool ShowsDefaultFrame() const;

  /// Presses the button: sets the form's ModalResult, then raises OnClick,
  /// or executes the Action when no OnClick is bound.
  void Click() override;
  bool TouchTarget() const override { return true; }
  /// At least a finger wide and high.
  TPoint TouchExtent() const override;
  ///@{
  /// The mouse holds the button down, and a release over it clicks.
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  ///@}
  /// Space clicks an enabled button; other messages go to the control.
  void WndProc(TMessage& message) override;

 private:
  void ActionChanged();

  bool FDefault = false;
  bool FCancel = false;
  int FModalResult = 0;
  bool FPressed = false;
  TTracked<TBasicAction> FAction;
};

}  // namespace tastora

TASTORA_API_END
