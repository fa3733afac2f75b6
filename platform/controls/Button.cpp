/*
 * Turns mouse and keyboard input into a click and mirrors an attached action's state onto the
 * button. A left press and its release only change the pressed look here; Click does the work and
 * hands it either to the bound OnClick or to the action. The action reports its changes through
 * the callback registered in SetAction, which ends in ActionChanged.
 */
#include "tastora/platform/controls/Button.h"

#include <algorithm>

#include "tastora/platform/controls/ActnList.h"
#include "tastora/platform/controls/ControlMetrics.h"

namespace tastora {

TButton::TButton(TComponent* owner) : TWinControl(owner) {
  SetBounds(0, 0, 75, 25);
  SetColor(clBtnFace);
  SetTabStop(true);
}

// The callback registered with the action captures this, so the button unregisters before it goes.
TButton::~TButton() { SetAction(nullptr); }

TPoint TButton::TouchExtent() const { return {std::max(Width(), kTouchTarget), std::max(Height(), kTouchTarget)}; }

void TButton::SetDefault(bool value) {
  FDefault = value;
  Invalidate();
}

void TButton::SetAction(TBasicAction* action) {
  if (action == FAction) return;
  if (FAction != nullptr) FAction->UnregisterClient(this);
  FAction = action;
  if (action != nullptr) action->RegisterClient(this, [this] { ActionChanged(); });
}

void TButton::ActionChanged() {
  // An action that is not a TCustomAction leaves the caption, enabled and visible state as they
  // are.
  auto* action = Is<TCustomAction>(FAction) ? static_cast<TCustomAction*>(FAction.Get()) : nullptr;
  if (action == nullptr) return;
  SetCaption(action->Caption());
  SetEnabled(action->Enabled());
  SetVisible(action->Visible());
}

bool TButton::ShowsDefaultFrame() const {
  TWinControl* active = TopLevelFocusedControl();
  // A focused button takes the frame from the Default one: with the focus on Cancel, a Default OK
  // button returns false here.
  if (Is<TButton>(active)) return active == this;
  return FDefault;
}

void TButton::Click() {
  // Comes before the handler, so a result that OnClick sets on the form is not overwritten
  // afterwards.
  SetTopLevelModalResult(FModalResult);
  if (OnClick || FAction == nullptr) {
    TWinControl::Click();
    return;
  }
  TBasicAction::ExecuteFrom(FAction, this);
}

void TButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft && Enabled()) {
    if (CanFocus()) SetFocus();
    FPressed = true;
    Invalidate();
  }
  TWinControl::MouseDown(button, shift, x, y);
}

void TButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  // Tests FPressed and not Enabled, so a button disabled while held still comes up again.
  if (button == mbLeft && FPressed) {
    FPressed = false;
    Invalidate();
  }
  TWinControl::MouseUp(button, shift, x, y);
}

void TButton::WndProc(TMessage& message) {
  if (message.Msg == WM_KEYDOWN && message.WParam == VK_SPACE && Enabled()) {
    Click();
    message.Result = 1;
    return;
  }
  TWinControl::WndProc(message);
}

}  // namespace tastora
