#include "tastora/platform/controls/CheckBox.h"

#include <algorithm>

#include "tastora/platform/controls/ControlMetrics.h"
#include "tastora/platform/graphics/TextExtent.h"

namespace tastora {

namespace {
constexpr int kBoxSize = 13;
// Between the box and the caption, and room for the focus mark after it.
constexpr int kTextGap = 4;
constexpr int kFocusRoom = 2;
}

TCheckBox::TCheckBox(TComponent* owner) : TWinControl(owner) {
  SetBounds(0, 0, 97, 17);
  SetColor(clBtnFace);
  SetTabStop(true);
}

TRect TCheckBox::BoxRect() const {
  int size = GlyphSize(kBoxSize);
  int top = (Height() - size) / 2;
  return {0, top, size, top + size};
}

TPoint TCheckBox::TouchExtent() const {
  int caption = TextExtent(Font(), Caption()).Width;
  return {std::max(Width(), kTouchGlyph + kTextGap + caption + kFocusRoom), std::max(Height(), kTouchTarget)};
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
