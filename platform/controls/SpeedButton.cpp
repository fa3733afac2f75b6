/*
 * A button without a window of its own that tracks its pressed look and can take its caption,
 * state and command from an action. FDown holds the latch and FState the look, which a left press
 * changes only until the release. SetAction registers the button as a client of the action, whose
 * changes then arrive in ActionChanged.
 */
#include "tastora/platform/controls/SpeedButton.h"

#include "tastora/platform/controls/ActnList.h"

namespace tastora {

TSpeedButton::TSpeedButton(TComponent* owner) : TGraphicControl(owner) {
  DeclarePlainBounds(typeid(TSpeedButton));
  InitBounds(0, 0, 23, 22);
  SetColor(clBtnFace);
}

// The callback registered with the action holds this, so it must be withdrawn before the button
// goes.
TSpeedButton::~TSpeedButton() { SetAction(nullptr); }

TBitmap& TSpeedButton::Glyph() {
  if (FGlyph == nullptr) {
    FGlyph = std::make_unique<TBitmap>();
    // A glyph shows the face through its transparent colour, so that one
    // picture serves on a face of any colour.
    FGlyph->SetTransparent(true);
  }
  return *FGlyph;
}

void TSpeedButton::SetGlyph(const TBitmap& value) {
  Glyph().Assign(&value);
  // Set again after the copy, so that the glyph ends up transparent whatever Assign brought over.
  FGlyph->SetTransparent(true);
  Invalidate();
}

void TSpeedButton::SetAction(TBasicAction* action) {
  // Setting the same action again must not register the button a second time.
  if (action == FAction) return;
  if (FAction != nullptr) FAction->UnregisterClient(this);
  FAction = action;
  if (action != nullptr) action->RegisterClient(this, [this] { ActionChanged(); });
}

void TSpeedButton::ActionChanged() {
  auto* action = Is<TCustomAction>(FAction) ? static_cast<TCustomAction*>(FAction) : nullptr;
  // An action that is no TCustomAction leaves the button's caption and state as they are.
  if (action == nullptr) return;
  SetCaption(action->Caption());
  SetEnabled(action->Enabled());
  SetVisible(action->Visible());
}

void TSpeedButton::Notification(TComponent* component, TOperation operation) {
  TGraphicControl::Notification(component, operation);
  // The pointer is cleared directly, since SetAction would call UnregisterClient on a component
  // that is being removed.
  if (operation == opRemove && component == FAction) FAction = nullptr;
}

void TSpeedButton::Click() {
  // A handler of the button's own takes precedence, and the action then does not run from here.
  if (OnClick || FAction == nullptr) {
    TGraphicControl::Click();
    return;
  }
  TBasicAction::ExecuteFrom(FAction, this);
}

void TSpeedButton::SetDown(bool value) {
  FDown = value;
  FState = value ? bsExclusive : bsUp;
  Invalidate();
}

void TSpeedButton::SetFlat(bool value) {
  FFlat = value;
  Invalidate();
}

void TSpeedButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  // A latched button keeps bsExclusive through the press, so MouseUp finds nothing to restore.
  if (button == mbLeft && Enabled() && !FDown) {
    FState = bsDown;
    Invalidate();
  }
  TGraphicControl::MouseDown(button, shift, x, y);
}

void TSpeedButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft && FState == bsDown) {
    FState = FDown ? bsExclusive : bsUp;
    Invalidate();
  }
  TGraphicControl::MouseUp(button, shift, x, y);
}

}  // namespace tastora
