#pragma once
// TPropertyGrid: the designer host's list of the selected component's
// published properties and events, one row each: its name and its value
// as text, sub-properties indented below their property, and a "..."
// button on the rows whose editor has a dialog. The host fills the rows
// from the property editors; the control shows them, tells which dialog
// button was pressed, and edits a value in place: a click on the value of
// a row that is not read-only puts an edit box over it, or a drop-down
// list where the row has values to choose from. Enter or leaving the cell
// hands the new text to OnValueEdited; Escape gives it up. Rows that do not
// fit scroll with a scroll bar at the right edge.

#include <algorithm>
#include <string>
#include <vector>

#include "tastora/platform/controls/ScrollBar.h"
#include "tastora/platform/controls/WinControl.h"

namespace tastora {
class TComboBox;
class TEdit;
}  // namespace tastora

namespace tastora::designer {

struct TInspectorRow {
  std::string Name;    // "Font.Name" for a sub-property
  std::string Label;   // what the name column shows: "Name", indented by Depth
  std::string Value;
  int Depth = 0;
  bool Heading = false;    // "Properties", "Events"
  bool HasDialog = false;  // the editor's attributes hold paDialog
  bool ReadOnly = false;
  // The values to choose from (paValueList): enumerations, booleans,
  // colours, components; empty where the value is typed.
  std::vector<std::string> Values;
};

using TDialogButtonEvent = TMethod<TObject*, int>;
// A value edited in place: the row's index and the text the user left in
// the cell. An error it raises is shown to the user, and the row keeps
// its value.
using TValueEditedEvent = TMethod<TObject*, int, std::string>;

class TPropertyGrid : public TWinControl {
  TASTORA_CLASS(TPropertyGrid, TWinControl)
 public:
  static constexpr int kTitleHeight = 22;
  static constexpr int kRowHeight = 17;
  static constexpr int kButtonWidth = 17;
  // How far in from the value cell's left edge the in-place edit box starts.
  static constexpr int kEditIndent = 2;

  explicit TPropertyGrid(TComponent* owner);

  // "Tastora1: TTastora", or empty when nothing is selected.
  const std::string& Title() const { return FTitle; }
  const std::vector<TInspectorRow>& Rows() const { return FRows; }
  // New rows; a value being edited stays in its cell while the rows still
  // show the same component and the same property.
  void SetContent(const std::string& title, std::vector<TInspectorRow> rows);

  // Where the name column ends.
  int NameWidth() const { return FNameWidth; }
  void SetNameWidth(int value);
  // Scrolling: the first row shown, kept between 0 and the last top that
  // fills the grid; it goes back to 0 when another component is shown.
  int TopRow() const { return FTopRow; }
  void SetTopRow(int value);
  // The rows that fit below the title, at least one.
  int VisibleRows() const;
  bool HasScrollBar() const { return static_cast<int>(FRows.size()) > VisibleRows(); }
  // The scroll bar and its parts: the arrow buttons, which scroll by a row,
  // and the thumb, beside which a press scrolls by a page. Empty without
  // a scroll bar.
  TRect ScrollBarRect() const;
  TScrollBarParts ScrollBar() const;

  // Row index at a client point, or -1.
  int RowAt(int y) const;
  // Where a row stands, scrolled: above the grid or below it when it is
  // scrolled out of sight.
  TRect RowRect(int index) const;
  // The value cell: right of the name column, left of a "..." button.
  TRect ValueRect(int index) const;
  TRect DialogButtonRect(int index) const;
  // The row of a property by its name ("Keys", "Font.Size"), or -1.
  int FindRow(const std::string& name) const;

  // In-place editing. BeginEdit puts the editor over a row's value (after
  // finishing an edit under way); rows that are headings or read-only are
  // not edited.
  void BeginEdit(int index);
  // Hands the editor's text to OnValueEdited when it differs from the
  // row's value, and closes the editor.
  void EndEdit();
  void CancelEdit();
  // The row being edited, or -1.
  int EditRow() const { return FEditRow; }
  // The control over the cell while a row is edited, or nil.
  TWinControl* Editor() const;
  TEdit& InplaceEdit() const { return *FEdit; }
  TComboBox& InplaceList() const { return *FList; }

  // A press on a row's "..." button.
  TDialogButtonEvent OnDialogButton;
  TValueEditedEvent OnValueEdited;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;

 protected:
  void Resize() override;

 private:
  int LastTop() const { return std::max(0, static_cast<int>(FRows.size()) - VisibleRows()); }
  void ScrollBarPress(int y);
  // Hands text for row to OnValueEdited; on an error the user is told,
  // and an open list shows the row's value again.
  void Apply(int row, const std::string& text);
  std::string EditorText() const;
  void PlaceEditor();
  void HideEditor();
  void EditorExit(TObject* sender);
  void ListChange(TObject* sender);

  std::string FTitle;
  std::vector<TInspectorRow> FRows;
  int FNameWidth = 130;
  int FTopRow = 0;
  int FEditRow = -1;
  TEdit* FEdit = nullptr;
  TComboBox* FList = nullptr;
  bool FListShown = false;
};

}  // namespace tastora::designer
