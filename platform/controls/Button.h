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
  // 75 x 25 pixels, a tab stop.
  explicit TButton(TComponent* owner);
  ~TButton() override;

  bool Default() const { return FDefault; }
  void SetDefault(bool value);
  bool Cancel() const { return FCancel; }
  void SetCancel(bool value) { FCancel = value; }
  int ModalResult() const { return FModalResult; }
  void SetModalResult(int value) { FModalResult = value; }
  /// The action whose caption, enabled and visible state the button shows
  /// and which a click executes when no OnClick is bound.
  TBasicAction* Action() const { return FAction; }
  void SetAction(TBasicAction* action);

  /// Held down by the mouse or the space bar.
  bool Pressed() const { return FPressed; }
  /// Whether the button shows the default frame: it has the focus, or it is
  /// the Default button and no other button has the focus.
  bool ShowsDefaultFrame() const;

  void Click() override;
  bool TouchTarget() const override { return true; }
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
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
