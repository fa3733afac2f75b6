/*
 * Keeps the pages of component classes, the page shown and the class armed for the next drop, and
 * turns mouse presses into changes of these. The rectangles computed here serve both hit testing
 * and the painter, so what is drawn and what reacts stay in step. Each change of state calls
 * Invalidate.
 */
#include "apps/tastora-designer/ComponentPalette.h"

#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/core/SysUtils.h"
#include "tastora/platform/graphics/TextExtent.h"

namespace tastora::designer {

namespace {
// Right and bottom are outside, so a point on the border of two neighbouring buttons belongs to
// one of them.
bool Inside(const TRect& r, int x, int y) { return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom; }
constexpr int kTabPadding = 12;
}  // namespace

TComponentPalette::TComponentPalette(TComponent* owner) : TWinControl(owner) {
  SetBounds(0, 0, 600, kTabHeight + kButtonSize + 8);
  SetColor(clBtnFace);
}

void TComponentPalette::SetTabs(std::vector<TPaletteTab> tabs) {
  FTabs = std::move(tabs);
  // The page index survives a reload while it still exists; with no tabs it becomes 0, which is
  // then no valid index.
  if (FActiveTab >= static_cast<int>(FTabs.size())) FActiveTab = 0;
  // The armed class may be missing from the new tabs.
  FArmed.clear();
  Invalidate();
}

void TComponentPalette::SetActiveTab(int index) {
  if (index < 0 || index >= static_cast<int>(FTabs.size()))
    throw EListError(Format("List index out of bounds (%d)", index));
  FActiveTab = index;
  Invalidate();
}

int TComponentPalette::FindTab(const std::string& name) const {
  for (size_t i = 0; i < FTabs.size(); ++i)
    if (SameText(FTabs[i].Name, name)) return static_cast<int>(i);
  return -1;
}

void TComponentPalette::Arm(const std::string& className) {
  FArmed = className;
  Invalidate();
}

TRect TComponentPalette::TabRect(int index) const {
  int left = 2;
  for (int i = 0; i <= index && i < static_cast<int>(FTabs.size()); ++i) {
    // Tabs are as wide as their names: a first name 30 pixels wide gives 30 + 24 = 54, from 2 to
    // 56. An index out of range ends in the empty rectangle.
    int width = TextExtent(Font(), FTabs[static_cast<size_t>(i)].Name).Width + 2 * kTabPadding;
    if (i == index) return {left, 2, left + width, kTabHeight + 1};
    left += width;
  }
  return {};
}

TRect TComponentPalette::PointerRect() const { return {4, kTabHeight + 4, 4 + kButtonSize, kTabHeight + 4 + kButtonSize}; }

TRect TComponentPalette::ButtonRect(int index) const {
  // The buttons start at 4 + 28 + 8 = 40, so button 2 spans 96 to 124.
  int left = 4 + kButtonSize + 8 + index * kButtonSize;
  return {left, kTabHeight + 4, left + kButtonSize, kTabHeight + 4 + kButtonSize};
}

void TComponentPalette::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TWinControl::MouseDown(button, shift, x, y);
  if (button != mbLeft) return;
  for (int i = 0; i < static_cast<int>(FTabs.size()); ++i)
    if (Inside(TabRect(i), x, y)) return SetActiveTab(i);
  if (Inside(PointerRect(), x, y)) return Arm("");
  // Without tabs FActiveTab is 0 and must not be used as an index.
  if (FTabs.empty()) return;
  const TPaletteTab& tab = FTabs[static_cast<size_t>(FActiveTab)];
  for (int i = 0; i < static_cast<int>(tab.Buttons.size()); ++i)
    if (Inside(ButtonRect(i), x, y)) return Arm(tab.Buttons[static_cast<size_t>(i)].ClassName);
}

}  // namespace tastora::designer
