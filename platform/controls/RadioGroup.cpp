/*
 * Lays out radio items in columns and turns mouse and arrow key input into a selection. A left
 * press remembers the item under it, and a release over the same item selects it. Mouse and keys
 * both end in SetItemIndex, which stores the index first and then raises the click, so a handler
 * sees the new selection. ItemRect is the one source of the layout, and ItemAtPos hit-tests
 * against it.
 */
#include "tastora/platform/controls/RadioGroup.h"

#include <algorithm>

#include "tastora/platform/controls/ControlMetrics.h"
#include "tastora/platform/graphics/TextExtent.h"

namespace tastora {

namespace {
constexpr int kRadioSize = 12;
// Room for the focus mark after an item's text.
constexpr int kFocusRoom = 2;
}  // namespace

TRadioGroup::TRadioGroup(TComponent* owner) : TCustomGroupBox(owner) { SetTabStop(true); }

void TRadioGroup::SetItems(const TStringList& value) {
  FItems.Assign(value);
  // A shorter list can pull the selection back without raising a click: index 4 with 3 items left
  // becomes 2.
  if (!IsLoading()) FItemIndex = ClampIndex(FItemIndex);
  Invalidate();
}

void TRadioGroup::SetColumns(int value) {
  value = std::clamp(value, 1, 16);
  if (value == FColumns) return;
  FColumns = value;
  Invalidate();
}

// With no items both bounds are -1, so the result is -1.
int TRadioGroup::ClampIndex(int value) const { return std::clamp(value, -1, FItems.Count() - 1); }

void TRadioGroup::SetItemIndex(int value) {
  if (IsLoading()) {
    FItemIndex = value;
    return;
  }
  value = ClampIndex(value);
  if (value == FItemIndex) return;
  FItemIndex = value;
  Invalidate();
  // Click lets a call through only while this flag is set. It is cleared on an exception too, or
  // later plain clicks on the group would count as changes of the selection.
  FRaisingClick = true;
  try {
    TCustomGroupBox::Click();
  } catch (...) {
    FRaisingClick = false;
    throw;
  }
  FRaisingClick = false;
}

void TRadioGroup::Click() {
  if (FRaisingClick) TCustomGroupBox::Click();
}

void TRadioGroup::Loaded() {
  TCustomGroupBox::Loaded();
  FItemIndex = ClampIndex(FItemIndex);
}

TRect TRadioGroup::ItemRect(int index) const {
  int count = FItems.Count();
  if (index < 0 || index >= count) return {};
  // Rounded up, so 7 items in 3 columns make 3 rows. Both count and FColumns are at least 1 here,
  // so the divisions below never meet a zero.
  int perColumn = (count + FColumns - 1) / FColumns;
  int columnWidth = (Width() - 10) / FColumns;
  int textHeight = CaptionHeight();
  int space = Height() - textHeight - 5;
  int itemHeight = space / perColumn;
  // Pixels that do not divide evenly are split above and below the rows: a space of 95 with 4 rows
  // gives 23 each, and 1 of the 3 left over goes on top.
  int topMargin = textHeight + 1 + (space % perColumn) / 2;
  int left = (index / perColumn) * columnWidth + 8;
  int top = (index % perColumn) * itemHeight + topMargin;
  return {left, top, left + columnWidth, top + itemHeight};
}

int TRadioGroup::RadioSize() { return GlyphSize(kRadioSize); }

TPoint TRadioGroup::TouchExtent() const {
  int count = FItems.Count();
  if (count == 0) return {Width(), Height()};
  int perColumn = (count + FColumns - 1) / FColumns;
  int text = 0;
  for (int i = 0; i < count; ++i) text = std::max(text, TextExtent(Font(), FItems[i]).Width);
  int column = kTouchGlyph + kRadioTextGap + text + kFocusRoom;
  // The margins ItemRect leaves: 8 at the left, 2 at the right; the caption
  // line above the rows and 5 below them.
  return {std::max(Width(), 10 + FColumns * column),
          std::max(Height(), CaptionHeight() + 5 + perColumn * kTouchTarget)};
}

int TRadioGroup::ItemAtPos(TPoint p) const {
  for (int i = 0; i < FItems.Count(); ++i)
    if (ItemRect(i).Contains(p)) return i;
  return -1;
}

void TRadioGroup::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft) {
    FPressedItem = ItemAtPos({x, y});
    if (CanFocus()) SetFocus();
  }
  TCustomGroupBox::MouseDown(button, shift, x, y);
}

void TRadioGroup::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  // The press is taken out and cleared before the inherited handling, and the selection changes
  // only after it.
  int pressed = FPressedItem;
  if (button == mbLeft) FPressedItem = -1;
  TCustomGroupBox::MouseUp(button, shift, x, y);
  if (button == mbLeft && pressed >= 0 && ItemAtPos({x, y}) == pressed) SetItemIndex(pressed);
}

void TRadioGroup::WndProc(TMessage& message) {
  if (message.Msg == WM_KEYDOWN && FItems.Count() > 0) {
    int step = 0;
    if (message.WParam == VK_UP || message.WParam == VK_LEFT) step = -1;
    if (message.WParam == VK_DOWN || message.WParam == VK_RIGHT) step = 1;
    if (step != 0) {
      int n = FItems.Count();
      // With nothing selected, Down starts from -1 and reaches the first item, while Up starts
      // from 0 and wraps to the last.
      int from = FItemIndex < 0 ? (step > 0 ? -1 : 0) : FItemIndex;
      // The second + n is needed because % keeps the sign in C++: with 3 items, Up from 0 gives
      // -1, then 2.
      SetItemIndex(((from + step) % n + n) % n);
      message.Result = 1;
      return;
    }
  }
  TCustomGroupBox::WndProc(message);
}

}  // namespace tastora
