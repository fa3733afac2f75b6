#pragma once
// TPropertyGrid: the designer host's list of the selected component's
// published properties and events, one row each: its name and its value
// as text, sub-properties indented below their property, and a "..."
// button on the rows whose editor has a dialog. The host fills the rows
// from the property editors; the control only shows them and tells which
// dialog button was pressed.

#include <string>
#include <vector>

#include "tastora/platform/controls/WinControl.h"

namespace tastora::designer {

struct TInspectorRow {
  std::string Name;    // "Font.Name" for a sub-property
  std::string Label;   // what the name column shows: "Name", indented by Depth
  std::string Value;
  int Depth = 0;
  bool Heading = false;    // "Properties", "Events"
  bool HasDialog = false;  // the editor's attributes hold paDialog
  bool ReadOnly = false;
};

using TDialogButtonEvent = TMethod<TObject*, int>;

class TPropertyGrid : public TWinControl {
  TASTORA_CLASS(TPropertyGrid, TWinControl)
 public:
  static constexpr int kTitleHeight = 22;
  static constexpr int kRowHeight = 17;
  static constexpr int kButtonWidth = 17;

  explicit TPropertyGrid(TComponent* owner);

  // "Tastora1: TTastora", or empty when nothing is selected.
  const std::string& Title() const { return FTitle; }
  const std::vector<TInspectorRow>& Rows() const { return FRows; }
  void SetContent(const std::string& title, std::vector<TInspectorRow> rows);

  // Where the name column ends.
  int NameWidth() const { return FNameWidth; }
  void SetNameWidth(int value);
  // Row index at a client point, or -1.
  int RowAt(int y) const;
  TRect RowRect(int index) const;
  TRect DialogButtonRect(int index) const;
  // The row of a property by its name ("Keys", "Font.Size"), or -1.
  int FindRow(const std::string& name) const;

  // A press on a row's "..." button.
  TDialogButtonEvent OnDialogButton;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;

 private:
  std::string FTitle;
  std::vector<TInspectorRow> FRows;
  int FNameWidth = 130;
};

}  // namespace tastora::designer
