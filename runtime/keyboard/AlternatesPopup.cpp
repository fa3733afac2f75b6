/*
 * Builds a floating row of cells over a key and tracks which one the finger is on. The constructor
 * sizes and places the row, adds the cells and then shows the window, which the destructor hides.
 * Follow turns a screen point into a cell index, and Select moves the highlight there.
 */
#include "tastora/runtime/keyboard/AlternatesPopup.h"

#include <algorithm>

#include "tastora/platform/controls/FloatingWindows.h"
#include "tastora/platform/forms/Form.h"
#include "tastora/platform/input/Screen.h"
#include "tastora/runtime/keyboard/Tastora.h"
#include "tastora/runtime/keys/KeyControl.h"
#include "tastora/runtime/look/KeyTheme.h"

namespace tastora {

namespace {
constexpr int kBorder = 2;
// The gap between the row and the key it stands over.
constexpr int kGap = 4;
}  // namespace

TAlternatesPopup::TAlternatesPopup(const TKeyControl& over, const std::vector<std::string>& alternates)
    : TCustomPanel(nullptr), FAlternates(alternates), FFontColor(over.Font().Color()),
      FOver(const_cast<TKeyControl*>(&over)) {
  const auto* keyboard = Is<TTastora>(over.Parent()) ? static_cast<const TTastora*>(over.Parent()) : nullptr;
  FThemed = keyboard != nullptr && !keyboard->KeyTheme().Classic;
  SetBevelOuter(bvRaised);
  int cellWidth = std::max(over.Width(), 24);
  int cellHeight = std::max(over.Height(), 24);
  int count = static_cast<int>(alternates.size());
  // Three alternates over a key 40 wide give 3 * 40 + 2 * 2 = 124.
  int width = count * cellWidth + 2 * kBorder;
  int height = cellHeight + 2 * kBorder;
  TPoint key = BoundsOriginOnScreen(over);
  TPoint screen = ScreenSize();
  // Moved left by the border, so that the first cell lines up with the key. A row past the right
  // edge shifts left, but the clamp to 0 below wins when it is wider than the screen.
  int left = key.x - kBorder;
  if (screen.x > 0 && left + width > screen.x) left = screen.x - width;
  int top = key.y - height - kGap;
  SetBounds(std::max(left, 0), std::max(top, 0), width, height);
  for (int i = 0; i < count; ++i) {
    auto* cell = new TSpeedButton(this);
    cell->SetParent(this);
    cell->SetBounds(kBorder + i * cellWidth, kBorder, cellWidth, cellHeight);
    cell->Font().Assign(over.Font());
    cell->SetCaption(alternates[static_cast<size_t>(i)]);
    cell->SetVisible(!FThemed);
    FCells.push_back(cell);
  }
  ShowFloatingWindow(this);
}

TAlternatesPopup::~TAlternatesPopup() { HideFloatingWindow(this); }

void TAlternatesPopup::Follow(TPoint screen) {
  // Half a cell of slack above and below: a finger covers what it picks.
  int slack = Height() / 2;
  int x = screen.x - Left() - kBorder;
  int y = screen.y - Top();
  // A negative x must be refused before the division, which would round -5 / 40 to 0 and pick the
  // first cell.
  bool over = y >= -slack && y < Height() + slack && x >= 0 && Count() > 0;
  int index = over ? x / FCells.front()->Width() : -1;
  // The right border and beyond give an index past the last cell, which selects none.
  Select(index < Count() ? index : -1);
}

void TAlternatesPopup::Select(int index) {
  if (index == FSelected) return;
  if (FSelected >= 0) {
    TSpeedButton& old = Cell(FSelected);
    old.SetDown(false);
    old.SetColor(clBtnFace);
    // The highlight overwrote the cell's font color, so the color taken from the key at
    // construction is put back.
    old.Font().SetColor(FFontColor);
  }
  FSelected = index;
  Invalidate();
  if (index >= 0) {
    TSpeedButton& cell = Cell(index);
    cell.SetDown(true);
    cell.SetColor(clHighlight);
    cell.Font().SetColor(clHighlightText);
  }
}

}  // namespace tastora
