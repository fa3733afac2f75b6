/*
 * Implements a combo box and the list window it drops down. The box holds the items and the
 * selection; the list keeps only its scroll position and the state of the current press, and asks
 * the box for the rest. A mouse choice runs from the list's MouseUp through ChooseItem and
 * SelectItem to SetItemIndex, while the arrow keys enter at SelectItem and leave the list open.
 * While the form loads, index and text are stored unchecked, and Loaded reconciles them.
 */
#include "tastora/platform/controls/ComboBox.h"

#include <algorithm>
#include <cstdlib>

#include "tastora/platform/controls/ControlMetrics.h"
#include "tastora/platform/controls/FloatingWindows.h"
#include "tastora/platform/graphics/TextExtent.h"

namespace tastora {

TComboListBox::TComboListBox(TComboBox* combo) : TWinControl(combo), FCombo(combo) {
  SetColor(clWindow);
  SetVisible(false);
}

int TComboListBox::VisibleRows() const {
  // With a DropDownCount of 8, 20 items give 8 rows and 3 items give 3; an empty list still gives
  // 1.
  return std::max(1, std::min(FCombo->DropDownCount(), FCombo->Items().Count()));
}

bool TComboListBox::HasScrollBar() const { return FCombo->Items().Count() > VisibleRows(); }

TRect TComboListBox::RowsRect() const {
  int right = Width() - 1 - (HasScrollBar() ? ScrollBarWidth() : 0);
  return {1, 1, std::max(1, right), std::max(1, Height() - 1)};
}

TScrollBarParts TComboListBox::ScrollBar() const {
  TRect rows = RowsRect();
  return VerticalScrollBar({rows.Right, 1, Width() - 1, Height() - 1}, FCombo->Items().Count(), VisibleRows(),
                           FTopIndex);
}

void TComboListBox::SetTopIndex(int value) {
  // The last top index allowed is the count less the visible rows: 20 items in 8 rows stop at 12.
  // The inner max keeps the upper bound from falling below 0 when the list is empty, as clamp
  // requires.
  value = std::clamp(value, 0, std::max(0, FCombo->Items().Count() - VisibleRows()));
  if (value == FTopIndex) return;
  FTopIndex = value;
  Invalidate();
}

void TComboListBox::ShowItem(int index) {
  if (index >= 0) SetTopIndex(TopShowing(index, FTopIndex, VisibleRows()));
}

int TComboListBox::ItemAtPos(TPoint p) const {
  TRect rows = RowsRect();
  // The border pixel left of the rows still counts as part of them; the scroll bar and the top and
  // bottom borders do not.
  if (p.x < rows.Left - 1 || p.x >= rows.Right || p.y < 1 || p.y >= Height() - 1) return -1;
  // With top index 5 and rows 16 high, y = 40 gives 5 + 39 / 16 = 7.
  int index = FTopIndex + (p.y - 1) / std::max(1, FCombo->ItemHeight());
  return index < FCombo->Items().Count() ? index : -1;
}

void TComboListBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TWinControl::MouseDown(button, shift, x, y);
  if (button != mbLeft) return;
  FPressed = true;
  FDragging = false;
  FOnBar = HasScrollBar() && ScrollBar().Bar.Contains({x, y});
  FPressY = y;
  // A drag is measured from this first row and FPressY, not from the last move, so the remainders
  // of the division do not add up. Pressed at top 10 and moved 35 pixels up over rows of 16, the
  // list shows 10 + 2 = 12.
  FPressTop = FTopIndex;
  if (FOnBar) SetTopIndex(TopAfterPress(ScrollBar(), y, FTopIndex, VisibleRows()));
}

void TComboListBox::MouseMove(TShiftState shift, int x, int y) {
  TWinControl::MouseMove(shift, x, y);
  if (!FPressed || FOnBar) return;
  int row = std::max(1, FCombo->ItemHeight());
  // Once set, the flag holds until the button goes up, so a drag that returns to its start still
  // chooses nothing.
  if (!FDragging && std::abs(y - FPressY) > row / 2) FDragging = true;
  // The rows follow the finger.
  if (FDragging) SetTopIndex(FPressTop - (y - FPressY) / row);
}

void TComboListBox::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TWinControl::MouseUp(button, shift, x, y);
  if (button != mbLeft) return;
  // Read before the next line clears the three flags it depends on.
  bool chooses = FPressed && !FDragging && !FOnBar;
  FPressed = FDragging = FOnBar = false;
  if (!chooses) return;
  int index = ItemAtPos({x, y});
  if (index >= 0) FCombo->ChooseItem(index);
}

// A delta of -120 moves the top index from 4 to 7. A list that can scroll returns true at its ends
// too, so the wheel does not pass to the parent there.
bool TComboListBox::MouseWheel(TShiftState, int delta, int, int) {
  if (!HasScrollBar()) return false;
  // Three rows a notch, as desktops scroll lists.
  SetTopIndex(FTopIndex - delta * 3 / kWheelNotch);
  return true;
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
  // While loading, the index may have been read ahead of its items, so it is left for Loaded to
  // check.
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
  // Selecting nothing leaves the edit text as it was.
  if (value >= 0) FEditText = FItems[value];
  Invalidate();
}

void TComboBox::Loaded() {
  TWinControl::Loaded();
  // A valid index wins over the stored text; without one, the text is looked up to find the index,
  // except in a drop-down list.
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
  // Assigned directly, because SetItemIndex would replace the text just set with an item's.
  FItemIndex = FItems.IndexOf(value);
  Invalidate();
}

// The drop-down button is as wide as the box is high: the box grows by as
// much as the button does, and its text keeps its room.
TPoint TComboBox::TouchExtent() const {
  // If the target were 44, a box of 145 x 21 would become 168 x 44.
  return {Width() + std::max(0, kTouchTarget - Height()), std::max(Height(), kTouchTarget)};
}

int TComboBox::ItemHeight() const { return TouchSize(TextExtent(Font(), "0").Height); }

void TComboBox::SetDroppedDown(bool value) {
  // A disabled box refuses to open but can still be closed.
  if (value == FDroppedDown || (value && !Enabled())) return;
  FDroppedDown = value;
  Invalidate();
  if (value) {
    if (FListBox == nullptr) {
      // Made at the first opening and reused by later ones; the box is its owner.
      FListBox = new TComboListBox(this);
      FListBox->SetInternal(true);
    }
    TRect list = ListRect();
    TPoint at = ClientToScreen({0, list.Top});
    FListBox->SetBounds(at.x, at.y, list.Width(), list.Height());
    // Starting from the top makes the scroll position depend on the selection alone, not on where
    // the last opening ended.
    FListBox->SetTopIndex(0);
    FListBox->ShowItem(FItemIndex);
    ShowFloatingWindow(FListBox);
    FListBox->SetVisible(true);
  } else if (FListBox != nullptr) {
    FListBox->SetVisible(false);
    HideFloatingWindow(FListBox);
  }
  // The copy stays valid if the handler rebinds the event or frees the box; no member is touched
  // after the call.
  TNotifyEvent handler = value ? OnDropDown : OnCloseUp;
  handler(this);
}

TRect TComboBox::ListRect() const {
  int rows = std::max(1, std::min(FDropDownCount, FItems.Count()));
  // The 2 pixels are the border above and below: 8 rows of 16 make a list 130 high.
  return {0, Height(), Width(), Height() + rows * ItemHeight() + 2};
}

TRect TComboBox::ButtonRect() const {
  int side = std::max(0, Height() - 4);
  return {Width() - 2 - side + 1, 2, Width() - 2, Height() - 2};
}

void TComboBox::ChooseItem(int index) {
  if (index < 0 || index >= FItems.Count()) return;
  // Closing comes first, so OnCloseUp precedes OnChange and the list closes even when the chosen
  // item was already selected. SelectItem checks the index again, as an OnCloseUp handler may have
  // changed the items.
  SetDroppedDown(false);
  SelectItem(index);
}

void TComboBox::SelectItem(int index) {
  if (index < 0 || index >= FItems.Count() || index == FItemIndex) return;
  SetItemIndex(index);
  if (FDroppedDown && FListBox != nullptr) FListBox->ShowItem(index);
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
    // -2 marks a key that moves nothing, which goes on to TWinControl.
    int target = -2;
    switch (message.WParam) {
      // With nothing selected, Up and Down both go to the first item.
      case VK_UP: target = FItemIndex < 0 ? 0 : std::max(0, FItemIndex - 1); break;
      case VK_DOWN: target = FItemIndex < 0 ? 0 : std::min(last, FItemIndex + 1); break;
      case VK_HOME: target = 0; break;
      case VK_END: target = last; break;
      case VK_F1 + 3: SetDroppedDown(!FDroppedDown); message.Result = 1; return;
      default: break;
    }
    // An empty list has last = -1 and lets the keys pass. At either end the key is still used up,
    // though SelectItem finds no change and raises nothing.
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
