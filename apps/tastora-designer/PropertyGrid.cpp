/*
 * Lays out a scrolling list of named values below a title and edits one value at a time in place,
 * with an edit box or a drop-down list. FEditRow is the row being edited, or -1, and FListShown
 * tells which of the two editors serves it. The grid does not store an edited value itself: Apply
 * raises OnValueEdited, and new rows arrive through SetContent. Since that can happen while an
 * edit is being ended, row indexes do not outlive EndEdit, and callers find their row again by
 * name.
 */
#include "apps/tastora-designer/PropertyGrid.h"

#include <algorithm>

#include "tastora/platform/controls/ComboBox.h"
#include "tastora/platform/controls/Edit.h"
#include "tastora/platform/core/SysUtils.h"
#include "tastora/platform/forms/ErrorMessage.h"
#include "tastora/platform/forms/Form.h"

namespace tastora::designer {

namespace {

// The in-place editors: Enter ends the edit and keeps the text, Escape
// gives it up; the other keys edit as in any edit box or list.
class TCellEdit : public TEdit {
 public:
  explicit TCellEdit(TPropertyGrid* grid) : TEdit(grid), FGrid(grid) {}

 protected:
  void KeyDown(int key, TShiftState shift) override {
    if (key == VK_RETURN) return FGrid->EndEdit();
    if (key == VK_ESCAPE) return FGrid->CancelEdit();
    TEdit::KeyDown(key, shift);
  }

 private:
  TPropertyGrid* FGrid;
};

class TCellList : public TComboBox {
 public:
  explicit TCellList(TPropertyGrid* grid) : TComboBox(grid), FGrid(grid) {}

  void WndProc(TMessage& message) override {
    // An open list takes Enter and Escape itself, to close.
    if (message.Msg == WM_KEYDOWN && !DroppedDown() && (message.WParam == VK_RETURN || message.WParam == VK_ESCAPE)) {
      // The key counts as handled and does not reach TComboBox.
      message.Result = 1;
      if (message.WParam == VK_RETURN) return FGrid->EndEdit();
      return FGrid->CancelEdit();
    }
    TComboBox::WndProc(message);
  }

 private:
  TPropertyGrid* FGrid;
};

}  // namespace

TPropertyGrid::TPropertyGrid(TComponent* owner) : TWinControl(owner) {
  SetBounds(0, 0, 300, 400);
  SetColor(clBtnFace);
  // Both editors are made once, owned by the grid, and then only shown, moved and hidden.
  FEdit = new TCellEdit(this);
  FEdit->SetBorderStyle(bsNone);
  FEdit->SetVisible(false);
  FEdit->SetParent(this);
  FEdit->OnExit = TNotifyEvent(this, &TPropertyGrid::EditorExit);
  FList = new TCellList(this);
  FList->SetStyle(csDropDownList);
  FList->SetDropDownCount(12);
  FList->SetVisible(false);
  FList->SetParent(this);
  FList->OnExit = TNotifyEvent(this, &TPropertyGrid::EditorExit);
  FList->OnChange = TNotifyEvent(this, &TPropertyGrid::ListChange);
}

void TPropertyGrid::SetContent(const std::string& title, std::vector<TInspectorRow> rows) {
  // The name is taken before FRows is replaced, since the edited row may have another index in the
  // new rows. An edit survives only under the same title, and only if its row still exists and can
  // be written; otherwise the text typed so far is dropped without an event.
  std::string edited = FEditRow >= 0 ? FRows[static_cast<size_t>(FEditRow)].Name : "";
  bool sameComponent = title == FTitle;
  FTitle = title;
  FRows = std::move(rows);
  FTopRow = sameComponent ? std::clamp(FTopRow, 0, LastTop()) : 0;
  if (FEditRow >= 0) {
    int row = sameComponent ? FindRow(edited) : -1;
    if (row < 0 || FRows[static_cast<size_t>(row)].ReadOnly) {
      HideEditor();
    } else {
      FEditRow = row;
      PlaceEditor();
    }
  }
  Invalidate();
}

void TPropertyGrid::SetNameWidth(int value) {
  FNameWidth = value;
  if (FEditRow >= 0) PlaceEditor();
  Invalidate();
}

void TPropertyGrid::SetTopRow(int value) {
  value = std::clamp(value, 0, LastTop());
  if (value == FTopRow) return;
  FTopRow = value;
  if (FEditRow >= 0) PlaceEditor();
  Invalidate();
}

int TPropertyGrid::VisibleRows() const { return std::max(1, (Height() - kTitleHeight) / kRowHeight); }

TRect TPropertyGrid::ScrollBarRect() const {
  if (!HasScrollBar()) return {};
  return {Width() - kScrollBarWidth, kTitleHeight, Width(), Height()};
}

TScrollBarParts TPropertyGrid::ScrollBar() const {
  if (!HasScrollBar()) return {};
  return VerticalScrollBar(ScrollBarRect(), static_cast<int>(FRows.size()), VisibleRows(), FTopRow);
}

void TPropertyGrid::Resize() {
  TWinControl::Resize();
  // A taller grid shows more rows: the top may have to come back.
  SetTopRow(FTopRow);
  // SetTopRow returns early when the top row stays the same, but the new width still has to reach
  // the editor.
  if (FEditRow >= 0) PlaceEditor();
}

int TPropertyGrid::RowAt(int y) const {
  if (y < kTitleHeight) return -1;
  int shown = (y - kTitleHeight) / kRowHeight;
  int index = FTopRow + shown;
  // The extra row lets a press hit the partly visible row at the bottom edge.
  return shown < VisibleRows() + 1 && index < static_cast<int>(FRows.size()) ? index : -1;
}

TRect TPropertyGrid::RowRect(int index) const {
  int top = kTitleHeight + (index - FTopRow) * kRowHeight;
  int right = HasScrollBar() ? Width() - kScrollBarWidth : Width();
  return {0, top, right, top + kRowHeight};
}

TRect TPropertyGrid::ValueRect(int index) const {
  TRect row = RowRect(index);
  // The index is checked here because the row's flag is read; RowRect works for an index outside
  // the rows too.
  bool dialog = index >= 0 && index < static_cast<int>(FRows.size()) && FRows[static_cast<size_t>(index)].HasDialog;
  return {FNameWidth + 1, row.Top, dialog ? row.Right - kButtonWidth : row.Right, row.Bottom - 1};
}

TRect TPropertyGrid::DialogButtonRect(int index) const {
  TRect row = RowRect(index);
  return {row.Right - kButtonWidth, row.Top, row.Right, row.Bottom - 1};
}

// Headings never match, so BeginEdit on a heading normally finds no row to edit.
int TPropertyGrid::FindRow(const std::string& name) const {
  for (size_t i = 0; i < FRows.size(); ++i)
    if (!FRows[i].Heading && SameText(FRows[i].Name, name)) return static_cast<int>(i);
  return -1;
}

TWinControl* TPropertyGrid::Editor() const {
  if (FEditRow < 0) return nullptr;
  if (FListShown) return FList;
  return FEdit;
}

void TPropertyGrid::BeginEdit(int index) {
  if (index < 0 || index >= static_cast<int>(FRows.size())) return;
  // A second press on the edited row keeps the text typed so far.
  if (FEditRow == index) return;
  std::string name = FRows[static_cast<size_t>(index)].Name;
  // Finishing the edit under way may give new rows.
  EndEdit();
  index = FindRow(name);
  if (index < 0) return;
  const TInspectorRow& row = FRows[static_cast<size_t>(index)];
  if (row.Heading || row.ReadOnly) return;
  // The edited row in sight, whole.
  SetTopRow(TopShowing(index, FTopRow, VisibleRows()));
  // FListShown and FEditRow are set before PlaceEditor, which reads both.
  FListShown = !row.Values.empty();
  FEditRow = index;
  PlaceEditor();
  if (FListShown) {
    // A value the list does not name (a colour by its number) stays
    // first, to be kept.
    FList->Items().Clear();
    if (std::find(row.Values.begin(), row.Values.end(), row.Value) == row.Values.end()) FList->Items().Add(row.Value);
    for (const std::string& value : row.Values) FList->Items().Add(value);
    // With Values A, B and Value X the items are X, A, B and index 0 is chosen; with Value B they
    // are A, B and the index is 1.
    FList->SetItemIndex(FList->Items().IndexOf(row.Value));
    FList->SetVisible(true);
    FList->SetFocus();
    FList->SetDroppedDown(true);
  } else {
    FEdit->SetText(row.Value);
    FEdit->SetVisible(true);
    FEdit->SetFocus();
    FEdit->SelectAll();
  }
  Invalidate();
}

// The text and the row are read first because HideEditor resets FEditRow. The editor is hidden
// before Apply, so a SetContent call from the event handler finds no edit under way. Unchanged
// text raises no event.
void TPropertyGrid::EndEdit() {
  if (FEditRow < 0) return;
  std::string text = EditorText();
  bool changed = text != FRows[static_cast<size_t>(FEditRow)].Value;
  int row = FEditRow;
  HideEditor();
  if (changed) Apply(row, text);
}

// Gives up only what has not been applied: a value already chosen from the list was set by
// ListChange and stays.
void TPropertyGrid::CancelEdit() { HideEditor(); }

// Errors of the handler end here, in a message to the user. Coming from EndEdit, no edit is left
// and the row simply keeps its value; coming from ListChange, the list is still in the cell and is
// put back to the row's value.
void TPropertyGrid::Apply(int row, const std::string& text) {
  try {
    OnValueEdited.Raise(this, row, text);
  } catch (const std::exception& error) {
    ShowErrorMessage(error);
    if (FListShown && FEditRow >= 0)
      FList->SetItemIndex(FList->Items().IndexOf(FRows[static_cast<size_t>(FEditRow)].Value));
  }
  Invalidate();
}

std::string TPropertyGrid::EditorText() const { return FListShown ? FList->Text() : FEdit->Text(); }

void TPropertyGrid::PlaceEditor() {
  TRect r = ValueRect(FEditRow);
  if (FListShown) return FList->SetBounds(r.Left, r.Top, r.Width(), r.Height());
  // The edit box's text stands where the value was drawn.
  FEdit->SetBounds(r.Left + kEditIndent, r.Top, r.Width() - kEditIndent, r.Height());
}

void TPropertyGrid::HideEditor() {
  // Cleared first, because closing the list or losing the focus can call EditorExit or ListChange,
  // and both do nothing without an edited row.
  FEditRow = -1;
  if (FList->DroppedDown()) FList->SetDroppedDown(false);
  // Asked before the editors are hidden, while the focus can still be on one of them.
  bool focused = FEdit->Focused() || FList->Focused();
  FEdit->SetVisible(false);
  FList->SetVisible(false);
  // The hidden editor gives up the keyboard; its OnExit finds no edit left.
  if (focused)
    if (TCustomForm* form = GetParentForm(this)) form->SetActiveControl(nullptr);
  Invalidate();
}

// Leaving the editor keeps the text, as Enter does.
void TPropertyGrid::EditorExit(TObject*) { EndEdit(); }

// A value chosen from the list is set at once; the list stays in the cell.
void TPropertyGrid::ListChange(TObject*) {
  if (FEditRow >= 0 && FListShown) Apply(FEditRow, FList->Text());
}

void TPropertyGrid::ScrollBarPress(int y) { SetTopRow(TopAfterPress(ScrollBar(), y, FTopRow, VisibleRows())); }

void TPropertyGrid::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TWinControl::MouseDown(button, shift, x, y);
  if (button != mbLeft) return;
  if (HasScrollBar() && x >= ScrollBarRect().Left && y >= kTitleHeight) {
    // The edit ends before the scroll bar is computed, since it may bring a different number of
    // rows.
    EndEdit();
    return ScrollBarPress(y);
  }
  int row = RowAt(y);
  if (row >= 0 && FRows[static_cast<size_t>(row)].HasDialog && DialogButtonRect(row).Contains({x, y})) {
    // A copy of the name, not a reference, because EndEdit may replace FRows. If the row is gone
    // afterwards, no dialog is asked for.
    std::string name = FRows[static_cast<size_t>(row)].Name;
    EndEdit();
    row = FindRow(name);
    if (row >= 0) OnDialogButton.Raise(this, row);
    return;
  }
  if (row >= 0 && ValueRect(row).Contains({x, y})) return BeginEdit(row);
  // A press on the title, a name or the empty space below the rows ends the edit and keeps its
  // text.
  EndEdit();
}

}  // namespace tastora::designer
