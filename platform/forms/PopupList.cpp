/*
 * Shows a popup menu as a modal root window and waits for a choice. ChooseFromPopupList builds the
 * list, puts it on the screen and runs the application's loop until FDone is set. Meanwhile the
 * mouse handlers turn points into rows through ItemAtPos and Choosable, and a completed click
 * fills FChosen before ending the wait.
 */
#include "tastora/platform/forms/PopupList.h"

#include <algorithm>

#include "tastora/platform/controls/Label.h"
#include "tastora/platform/forms/Application.h"
#include "tastora/platform/graphics/TextExtent.h"
#include "tastora/platform/forms/Form.h"
#include "tastora/platform/input/Screen.h"

namespace tastora {

namespace {
constexpr int kPadding = 3;     // around the rows, inside the frame
constexpr int kTextMargin = 20;  // left of the captions, and right of them
}  // namespace

int TPopupList::RowHeight() { return TextExtent(TFont(), "Ag").Height + 6; }

TPopupList::TPopupList(TPopupMenu& menu, TPoint at) : TWinControl(nullptr) {
  SetColor(clMenu);
  int width = 100;
  TMenuItem& root = menu.Items();
  for (int i = 0; i < root.Count(); ++i) {
    TMenuItem* item = root.Items(i);
    // Hidden items get no row, so a row index is not an index into the menu.
    if (!item->Visible()) continue;
    FItems.emplace_back(item);
    width = std::max(width, TextExtent(Font(), StripAccelChars(item->Caption())).Width + 2 * kTextMargin);
  }
  int height = 2 * kPadding + std::max(1, ItemCount()) * RowHeight();
  // The list stays on the screen: it opens to the left or above the point
  // where there is no room on the other side.
  TPoint screen = ScreenSize();
  // On a screen 1000 wide, a list 100 wide opened at 950 would end at 1050, so it starts at 850;
  // max keeps it from starting left of 0.
  int x = at.x + width > screen.x ? std::max(0, at.x - width) : at.x;
  int y = at.y + height > screen.y ? std::max(0, at.y - height) : at.y;
  SetBounds(x, y, width, height);
}

bool TPopupList::Choosable(int index) const {
  TMenuItem* item = index >= 0 && index < ItemCount() ? Items(index) : nullptr;
  return item != nullptr && item->Enabled();
}

TRect TPopupList::ItemRect(int index) const {
  int top = kPadding + index * RowHeight();
  return {kPadding, top, Width() - kPadding, top + RowHeight()};
}

int TPopupList::ItemAtPos(TPoint p) const {
  // The test on p.y must precede the division, which rounds toward zero: y 1 gives -2 /
  // RowHeight() = 0 and would hit the first row.
  if (p.x < kPadding || p.x >= Width() - kPadding || p.y < kPadding) return -1;
  int index = (p.y - kPadding) / RowHeight();
  return index < ItemCount() ? index : -1;
}

void TPopupList::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TWinControl::MouseDown(button, shift, x, y);
  FPressed = true;
}

void TPopupList::MouseMove(TShiftState shift, int x, int y) {
  TWinControl::MouseMove(shift, x, y);
  int hot = ItemAtPos({x, y});
  if (!Choosable(hot)) hot = -1;
  // Repaints only when the highlight changes rows, not on each movement.
  if (hot == FHotIndex) return;
  FHotIndex = hot;
  Invalidate();
}

void TPopupList::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TWinControl::MouseUp(button, shift, x, y);
  // The release of the press that opened the menu chooses nothing.
  if (!FPressed) return;
  FPressed = false;
  int index = ItemAtPos({x, y});
  // Releasing on a disabled row or the padding leaves the list open.
  if (!Choosable(index)) return;
  FChosen = Items(index);
  FDone = true;
}

TMenuItem* ChooseFromPopupList(TPopupMenu& menu) {
  TPopupList list(menu, menu.PopupPoint());
  if (list.ItemCount() == 0) return nullptr;
  Screen().AddRoot(&list);
  Screen().BeginModal(&list);
  try {
    Application().RunUntil([&list] { return list.Done(); });
  } catch (...) {
    Screen().EndModal(&list);
    throw;
  }
  Screen().EndModal(&list);
  Screen().RemoveRoot(&list);
  return list.Chosen();
}

}  // namespace tastora
