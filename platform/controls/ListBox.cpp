/*
 * Keeps a list of rows with one selected item and a scroll position, and turns mouse, touch, wheel
 * and key input into changes of them. Scrolling ends in SetTopIndex, which clamps the top row.
 * FItemPressed links selecting to clicking: input that picks an item sets it, and Click goes on to
 * the base class only while it is set, then clears it. A touch press picks its item on release,
 * since it may turn into a drag.
 */
#include "tastora/platform/controls/ListBox.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "tastora/platform/controls/ControlMetrics.h"

#include "tastora/platform/graphics/TextExtent.h"

namespace tastora {

namespace {
// The sunken frame around the rows, and the width of the scroll bar.
constexpr int kFrame = 2;
}  // namespace

TListBox::TListBox(TComponent* owner) : TWinControl(owner) {
  SetBounds(0, 0, 121, 97);
  SetColor(clWindow);
  SetTabStop(true);
}

void TListBox::SetItems(const TStringList& value) {
  FItems.Assign(value);
  FItemIndex = -1;
  FTopIndex = 0;
  Invalidate();
}

// While loading, the index is stored unchecked, because the items may not be there yet; Loaded
// checks it. Later, an index out of range means no selection (-1).
void TListBox::SetItemIndex(int value) {
  if (IsLoading()) {
    FItemIndex = value;
    return;
  }
  if (value < 0 || value >= FItems.Count()) value = -1;
  if (value == FItemIndex) return;
  FItemIndex = value;
  ScrollIntoView(value);
  Invalidate();
}

void TListBox::Loaded() {
  TWinControl::Loaded();
  if (FItemIndex < -1 || FItemIndex >= FItems.Count()) FItemIndex = -1;
  ScrollIntoView(FItemIndex);
}

void TListBox::Resize() {
  TWinControl::Resize();
  // A taller box shows more rows: the top may have to come back.
  SetTopIndex(FTopIndex);
}

// At least 1, since other methods divide by it.
int TListBox::ItemHeight() const { return std::max(1, TouchSize(TextExtent(Font(), "0").Height + 1)); }

TPoint TListBox::TouchExtent() const {
  // Counts rows by the plain text height, not ItemHeight, which TouchSize may already have
  // changed.
  int rows = std::max(1, (Height() - 2 * kFrame) / (TextExtent(Font(), "0").Height + 1));
  int height = 2 * kFrame + std::min(rows, kTouchRows) * kTouchTarget;
  return {Width() + std::max(0, kTouchTarget - kScrollBarWidth), std::max(Height(), height)};
}

// Whole rows only: a box 97 high with rows of 14 has 93 pixels inside the frame and shows 6. Never
// below 1, however small the box.
int TListBox::VisibleRows() const { return std::max(1, (Height() - 2 * kFrame) / ItemHeight()); }

bool TListBox::HasScrollBar() const { return FItems.Count() > VisibleRows(); }

// The highest top row that still fills the box: 10 items with 6 visible rows give 4, and a list
// that fits gives 0.
int TListBox::LastTop() const { return std::max(0, FItems.Count() - VisibleRows()); }

void TListBox::SetTopIndex(int value) {
  value = std::clamp(value, 0, LastTop());
  if (value == FTopIndex) return;
  FTopIndex = value;
  Invalidate();
}

void TListBox::ScrollIntoView(int index) {
  if (index < 0) return;
  SetTopIndex(TopShowing(index, FTopIndex, VisibleRows()));
}

TRect TListBox::ScrollBarRect() const {
  if (!HasScrollBar()) return {};
  return {Width() - kFrame - ScrollBarWidth(), kFrame, Width() - kFrame, Height() - kFrame};
}

TScrollBarParts TListBox::ScrollBar() const {
  if (!HasScrollBar()) return {};
  return VerticalScrollBar(ScrollBarRect(), FItems.Count(), VisibleRows(), FTopIndex);
}

TRect TListBox::ItemsRect() const {
  int right = HasScrollBar() ? ScrollBarRect().Left : Width() - kFrame;
  return {kFrame, kFrame, right, Height() - kFrame};
}

// Empty for an index that is out of range or scrolled out of view.
TRect TListBox::ItemRect(int index) const {
  int row = index - FTopIndex;
  if (index < 0 || index >= FItems.Count() || row < 0 || row >= VisibleRows()) return {};
  TRect area = ItemsRect();
  int top = area.Top + row * ItemHeight();
  return {area.Left, top, area.Right, top + ItemHeight()};
}

int TListBox::ItemAtPos(TPoint p) const {
  TRect area = ItemsRect();
  if (!area.Contains(p)) return -1;
  // The strip below the last whole row belongs to no item: with 93 pixels and rows of 14, a point
  // 90 down falls in row 6, past the visible rows 0 to 5, and gives -1.
  int index = FTopIndex + (p.y - area.Top) / ItemHeight();
  return index < FItems.Count() && index < FTopIndex + VisibleRows() ? index : -1;
}

void TListBox::ScrollBarPress(TPoint p) { SetTopIndex(TopAfterPress(ScrollBar(), p.y, FTopIndex, VisibleRows())); }

void TListBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  // Drops what an earlier press left behind, so that a press on the scroll bar or on empty space
  // cannot pass as a click on an item.
  FItemPressed = false;
  FRowsPressed = FDragging = false;
  if (button == mbLeft && Enabled()) {
    if (CanFocus()) SetFocus();
    if (ScrollBarRect().Contains({x, y})) {
      ScrollBarPress({x, y});
    } else if (int index = ItemAtPos({x, y}); index >= 0) {
      FRowsPressed = true;
      FPressY = y;
      FPressTop = FTopIndex;
      FPressedItem = index;
      FPressDouble = shift.Contains(ssDouble);
      // A finger may be about to scroll: its item waits for the lift.
      if (!ControlMetrics().Touch) {
        SetItemIndex(index);
        FItemPressed = true;
      }
    }
  }
  TWinControl::MouseDown(button, shift, x, y);
  // The second press of a double click on an item.
  if (FItemPressed && shift.Contains(ssDouble)) {
    // Cleared before the event, so that this press gives a double click and no further Click.
    FItemPressed = false;
    RaiseDblClick();
  }
}

void TListBox::MouseMove(TShiftState shift, int x, int y) {
  TWinControl::MouseMove(shift, x, y);
  if (!FRowsPressed) return;
  int row = ItemHeight();
  // Dragging starts after more than half a row of movement, and only if there is something to
  // scroll. From then on the press no longer counts as a click.
  if (!FDragging && HasScrollBar() && std::abs(y - FPressY) > row / 2) {
    FDragging = true;
    FItemPressed = false;
  }
  // The rows follow the finger.
  if (FDragging) SetTopIndex(FPressTop - (y - FPressY) / row);
}

void TListBox::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  // Read before the press state is reset on the next line. A press that became a drag picks
  // nothing.
  bool lifted = button == mbLeft && FRowsPressed && !FDragging;
  FRowsPressed = FDragging = false;
  bool chosen = lifted && ControlMetrics().Touch && ItemAtPos({x, y}) == FPressedItem;
  if (chosen) {
    SetItemIndex(FPressedItem);
    // Set before the base class handles the release, so that a Click coming from there gets
    // through; a double tap raises OnDblClick instead.
    FItemPressed = !FPressDouble;
  }
  TWinControl::MouseUp(button, shift, x, y);
  // The second tap of a double tap on an item.
  if (chosen && FPressDouble) RaiseDblClick();
}

bool TListBox::MouseWheel(TShiftState, int delta, int, int) {
  if (!HasScrollBar()) return false;
  // Three rows a notch, as desktops scroll lists.
  SetTopIndex(FTopIndex - delta * 3 / kWheelNotch);
  return true;
}

void TListBox::Click() {
  if (!FItemPressed) return;
  FItemPressed = false;
  TWinControl::Click();
}

void TListBox::RaiseDblClick() {
  // Calls a copy, so that the handler may replace OnDblClick while it runs.
  TNotifyEvent handler = OnDblClick;
  handler(this);
}

void TListBox::SelectByUser(int index) {
  if (index < 0 || index >= FItems.Count()) return;
  // Scrolls even when the item is already selected, as SetItemIndex returns early then and would
  // leave it out of view.
  ScrollIntoView(index);
  if (index == FItemIndex) return;
  SetItemIndex(index);
  // Without this, Click would return at once, as no mouse press set the flag.
  FItemPressed = true;
  Click();
}

void TListBox::WndProc(TMessage& message) {
  int last = FItems.Count() - 1;
  if (message.Msg == WM_KEYDOWN && Enabled() && last >= 0) {
    // With nothing selected, paging starts from the first item, while the up and down arrows
    // select it.
    int from = std::max(0, FItemIndex);
    int target = -1;
    switch (message.WParam) {
      case VK_UP: target = FItemIndex < 0 ? 0 : std::max(0, from - 1); break;
      case VK_DOWN: target = FItemIndex < 0 ? 0 : std::min(last, from + 1); break;
      case VK_HOME: target = 0; break;
      case VK_END: target = last; break;
      case VK_PRIOR: target = std::max(0, from - (VisibleRows() - 1)); break;
      // A page is one row less than the box shows: with 6 visible rows, item 2 leads to item 7.
      case VK_NEXT: target = std::min(last, from + VisibleRows() - 1); break;
      case VK_RETURN:
        if (FItemIndex >= 0) RaiseDblClick();
        message.Result = 1;
        return;
      default: break;
    }
    if (target >= 0) {
      SelectByUser(target);
      message.Result = 1;
      return;
    }
  }
  if (message.Msg == WM_CHAR && Enabled() && last >= 0 && std::isprint(static_cast<unsigned char>(message.WParam))) {
    // Type-ahead: the next item after the selection that starts with the
    // character, wrapping round.
    int c = std::tolower(static_cast<unsigned char>(message.WParam));
    // Looks at the selected item last: with 5 items and item 3 selected, the order is 4, 0, 1, 2,
    // 3. With no selection (-1) it starts at 0.
    for (int step = 1; step <= last + 1; ++step) {
      int i = (FItemIndex + step) % (last + 1);
      const std::string& item = FItems[i];
      if (!item.empty() && std::tolower(static_cast<unsigned char>(item[0])) == c) {
        SelectByUser(i);
        break;
      }
    }
    // The character counts as handled even when no item matches.
    message.Result = 1;
    return;
  }
  TWinControl::WndProc(message);
}

}  // namespace tastora
