#include "platform/controls/ComboBox.h"

#include <algorithm>

#include "platform/graphics/TextExtent.h"

namespace tastora {

TComboBox::TComboBox(TComponent* owner) : TWinControl(owner) {
  SetBounds(0, 0, 145, 21);
  SetColor(clWindow);
  SetTabStop(true);
}

void TComboBox::SetStyle(TComboBoxStyle value) {
  FStyle = value;
  Invalidate();
}

void TComboBox::SetItems(const TStringList& value) {
  FItems.Assign(value);
  if (!IsLoading() && FItemIndex >= FItems.Count()) FItemIndex = -1;
  Invalidate();
}

void TComboBox::SetItemIndex(int value) {
  if (IsLoading()) {
    FItemIndex = value;
    return;
  }
  if (value < 0 || value >= FItems.Count()) value = -1;
  if (value == FItemIndex) return;
  FItemIndex = value;
  if (value >= 0) FEditText = FItems[value];
  Invalidate();
}

void TComboBox::Loaded() {
  TWinControl::Loaded();
  if (FItemIndex >= FItems.Count() || FItemIndex < -1) FItemIndex = -1;
  if (FItemIndex >= 0) FEditText = FItems[FItemIndex];
  else if (FStyle != csDropDownList) FItemIndex = FItems.IndexOf(FEditText);
}

std::string TComboBox::Text() const {
  if (FStyle == csDropDownList) return FItemIndex >= 0 ? FItems[FItemIndex] : std::string();
  return FEditText;
}

void TComboBox::SetText(const std::string& value) {
  if (IsLoading()) {
    // The items may come later; Loaded settles what the box shows.
    FEditText = value;
    return;
  }
  if (FStyle == csDropDownList) {
    // A list without an edit part can only show one of its items.
    SetItemIndex(FItems.IndexOf(value));
    return;
  }
  FEditText = value;
  FItemIndex = FItems.IndexOf(value);
  Invalidate();
}

int TComboBox::ItemHeight() const { return TextExtent(Font(), "0").Height; }

void TComboBox::SetDroppedDown(bool value) {
  if (value == FDroppedDown || (value && !Enabled())) return;
  FDroppedDown = value;
  Invalidate();
  TNotifyEvent handler = value ? OnDropDown : OnCloseUp;
  handler(this);
}

TRect TComboBox::ListRect() const {
  int rows = std::max(1, std::min(FDropDownCount, FItems.Count()));
  return {0, Height(), Width(), Height() + rows * ItemHeight() + 2};
}

int TComboBox::ListItemAtPos(TPoint p) const {
  TRect list = ListRect();
  if (!FDroppedDown || !list.Contains(p)) return -1;
  int first = 0;
  if (FItemIndex >= FDropDownCount) first = FItemIndex - FDropDownCount + 1;
  int index = first + (p.y - list.Top - 1) / ItemHeight();
  return index >= 0 && index < FItems.Count() ? index : -1;
}

TRect TComboBox::ButtonRect() const {
  int side = std::max(0, Height() - 4);
  return {Width() - 2 - side + 1, 2, Width() - 2, Height() - 2};
}

void TComboBox::ChooseItem(int index) {
  if (index < 0 || index >= FItems.Count()) return;
  SetDroppedDown(false);
  SelectItem(index);
}

void TComboBox::SelectItem(int index) {
  if (index < 0 || index >= FItems.Count() || index == FItemIndex) return;
  SetItemIndex(index);
  TNotifyEvent handler = OnChange;
  handler(this);
}

void TComboBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft && Enabled()) {
    if (CanFocus()) SetFocus();
    int item = ListItemAtPos({x, y});
    if (item >= 0) ChooseItem(item);
    else SetDroppedDown(!FDroppedDown);
  }
  TWinControl::MouseDown(button, shift, x, y);
}

void TComboBox::WndProc(TMessage& message) {
  if (message.Msg == WM_KEYDOWN && Enabled()) {
    int last = FItems.Count() - 1;
    int target = -2;
    switch (message.WParam) {
      case VK_UP: target = FItemIndex < 0 ? 0 : std::max(0, FItemIndex - 1); break;
      case VK_DOWN: target = FItemIndex < 0 ? 0 : std::min(last, FItemIndex + 1); break;
      case VK_HOME: target = 0; break;
      case VK_END: target = last; break;
      case VK_F1 + 3: SetDroppedDown(!FDroppedDown); message.Result = 1; return;
      default: break;
    }
    if (target >= -1 && last >= 0) {
      // The keys move the selection in the open list as in the closed box.
      SelectItem(target);
      message.Result = 1;
      return;
    }
  }
  TWinControl::WndProc(message);
}

}  // namespace tastora
