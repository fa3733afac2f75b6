#include "tastora/platform/controls/ComboBox.h"

#include <algorithm>

#include "tastora/platform/controls/FloatingWindows.h"
#include "tastora/platform/graphics/TextExtent.h"

namespace tastora {

TComboListBox::TComboListBox(TComboBox* combo) : TWinControl(combo), FCombo(combo) {
  SetColor(clWindow);
  SetVisible(false);
}

int TComboListBox::TopIndex() const {
  int shown = FCombo->DropDownCount();
  return FCombo->ItemIndex() >= shown ? FCombo->ItemIndex() - shown + 1 : 0;
}

int TComboListBox::ItemAtPos(TPoint p) const {
  if (p.x < 0 || p.x >= Width() || p.y < 1 || p.y >= Height() - 1) return -1;
  int index = TopIndex() + (p.y - 1) / std::max(1, FCombo->ItemHeight());
  return index < FCombo->Items().Count() ? index : -1;
}

void TComboListBox::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TWinControl::MouseUp(button, shift, x, y);
  if (button != mbLeft) return;
  int index = ItemAtPos({x, y});
  if (index >= 0) FCombo->ChooseItem(index);
}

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
  if (value) {
    if (FListBox == nullptr) {
      FListBox = new TComboListBox(this);
      FListBox->SetInternal(true);
    }
    TRect list = ListRect();
    TPoint at = ClientToScreen({0, list.Top});
    FListBox->SetBounds(at.x, at.y, list.Width(), list.Height());
    ShowFloatingWindow(FListBox);
    FListBox->SetVisible(true);
  } else if (FListBox != nullptr) {
    FListBox->SetVisible(false);
    HideFloatingWindow(FListBox);
  }
  TNotifyEvent handler = value ? OnDropDown : OnCloseUp;
  handler(this);
}

TRect TComboBox::ListRect() const {
  int rows = std::max(1, std::min(FDropDownCount, FItems.Count()));
  return {0, Height(), Width(), Height() + rows * ItemHeight() + 2};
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
    SetDroppedDown(!FDroppedDown);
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
