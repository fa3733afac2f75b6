#include "tastora/platform/controls/CheckBox.h"

namespace tastora {

namespace {
constexpr int kBoxSize = 13;
}

TCheckBox::TCheckBox(TComponent* owner) : TWinControl(owner) {
  SetBounds(0, 0, 97, 17);
  SetColor(clBtnFace);
  SetTabStop(true);
}

TRect TCheckBox::BoxRect() const {
  int top = (Height() - kBoxSize) / 2;
  return {0, top, kBoxSize, top + kBoxSize};
}

void TCheckBox::SetChecked(bool value) {
  if (value == FChecked) return;
  FChecked = value;
  Invalidate();
  if (IsLoading()) return;
  FRaisingClick = true;
  try {
    TWinControl::Click();
  } catch (...) {
    FRaisingClick = false;
    throw;
  }
  FRaisingClick = false;
}

// A click of the user toggles the box; the change raises OnClick.
void TCheckBox::Click() {
  if (FRaisingClick) return;
  if (Enabled()) SetChecked(!FChecked);
}

void TCheckBox::WndProc(TMessage& message) {
  if (message.Msg == WM_KEYDOWN && message.WParam == VK_SPACE && Enabled()) {
    Click();
    message.Result = 1;
    return;
  }
  TWinControl::WndProc(message);
}

}  // namespace tastora
