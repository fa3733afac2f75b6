#include "apps/tastora-designer/PropertyGrid.h"

#include "tastora/platform/core/SysUtils.h"

namespace tastora::designer {

TPropertyGrid::TPropertyGrid(TComponent* owner) : TWinControl(owner) {
  SetBounds(0, 0, 300, 400);
  SetColor(clBtnFace);
}

void TPropertyGrid::SetContent(const std::string& title, std::vector<TInspectorRow> rows) {
  FTitle = title;
  FRows = std::move(rows);
  Invalidate();
}

void TPropertyGrid::SetNameWidth(int value) {
  FNameWidth = value;
  Invalidate();
}

int TPropertyGrid::RowAt(int y) const {
  if (y < kTitleHeight) return -1;
  int index = (y - kTitleHeight) / kRowHeight;
  return index < static_cast<int>(FRows.size()) ? index : -1;
}

TRect TPropertyGrid::RowRect(int index) const {
  int top = kTitleHeight + index * kRowHeight;
  return {0, top, Width(), top + kRowHeight};
}

TRect TPropertyGrid::DialogButtonRect(int index) const {
  TRect row = RowRect(index);
  return {row.Right - kButtonWidth, row.Top, row.Right, row.Bottom - 1};
}

int TPropertyGrid::FindRow(const std::string& name) const {
  for (size_t i = 0; i < FRows.size(); ++i)
    if (!FRows[i].Heading && SameText(FRows[i].Name, name)) return static_cast<int>(i);
  return -1;
}

void TPropertyGrid::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TWinControl::MouseDown(button, shift, x, y);
  int row = RowAt(y);
  if (button != mbLeft || row < 0 || !FRows[static_cast<size_t>(row)].HasDialog) return;
  TRect b = DialogButtonRect(row);
  if (x >= b.Left && x < b.Right && y >= b.Top && y < b.Bottom) OnDialogButton.Raise(this, row);
}

}  // namespace tastora::designer
