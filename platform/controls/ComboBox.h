#pragma once

#include "tastora/platform/controls/ScrollBar.h"
#include "tastora/platform/controls/WinControl.h"
#include "tastora/platform/controls/StringsProperty.h"
#include "tastora/platform/core/Export.h"
#include "tastora/platform/core/StringList.h"

TASTORA_API_BEGIN

namespace tastora {

class TComboBox;

/// The list that a combo box drops down: a window of its own on top of the
/// screen, below the box, whose click on an item chooses it. A list longer
/// than the box's DropDownCount scrolls: by its scroll bar, by the mouse
/// wheel, and by dragging the rows with a finger (a drag chooses nothing).
class TComboListBox : public TWinControl {
  TASTORA_CLASS(TComboListBox, TWinControl)
 public:
  explicit TComboListBox(TComboBox* combo);
  TComboBox& Combo() const { return *FCombo; }
  // The item under a point of the list, or -1; and the first item shown.
  int ItemAtPos(TPoint p) const;
  int TopIndex() const { return FTopIndex; }
  /// Kept within the items, so that the last row shows the last item at
  /// most.
  void SetTopIndex(int value);
  /// Scrolls as little as may be to bring the item into sight.
  void ShowItem(int index);
  int VisibleRows() const;
  bool HasScrollBar() const;
  TScrollBarParts ScrollBar() const;
  /// The rows' rectangle, left of the scroll bar.
  TRect RowsRect() const;

  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  bool MouseWheel(TShiftState shift, int delta, int x, int y) override;

 private:
  TComboBox* FCombo;
  int FTopIndex = 0;
  // A press in the rows: where, and the first row then; a move of more than
  // half a row makes it a drag.
  bool FPressed = false;
  bool FDragging = false;
  bool FOnBar = false;
  int FPressY = 0;
  int FPressTop = 0;
};

enum TComboBoxStyle : uint8_t { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };

/// A box that shows one item of a list and drops the list down to choose
/// another. OnChange tells of a choice by the user, not of the program's
/// setting of ItemIndex.
class TComboBox : public TWinControl {
  TASTORA_CLASS(TComboBox, TWinControl)
 public:
  /// 145 x 21 pixels, csDropDown, no item selected, a tab stop.
  explicit TComboBox(TComponent* owner);

  TComboBoxStyle Style() const { return FStyle; }
  void SetStyle(TComboBoxStyle value);
  TStringList& Items() { return FItems; }
  const TStringList& Items() const { return FItems; }
  void SetItems(const TStringList& value);
  /// Items as form files store them.
  TStringsProperty& ItemsProperty() { return FItemsProperty; }
  /// -1 when no item is selected. An index outside the items selects none.
  /// While the form is being read the value is kept as it comes.
  int ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int value);
  // The text in the box: the selected item's in a drop-down list.
  std::string Text() const;
  void SetText(const std::string& value);
  int DropDownCount() const { return FDropDownCount; }
  void SetDropDownCount(int value) { FDropDownCount = value; }
  /// Height of one item in the dropped-down list.
  int ItemHeight() const;

  bool DroppedDown() const { return FDroppedDown; }
  /// Opens the list below the box, on top of the screen, or closes it.
  void SetDroppedDown(bool value);
  bool TouchTarget() const override { return true; }
  /// A finger high, its text as wide as before beside the larger button.
  TPoint TouchExtent() const override;
  /// The open list's window, nil while the list is closed.
  TComboListBox* ListBox() const { return FDroppedDown ? FListBox : nullptr; }
  /// Where the dropped-down list stands, in the box's coordinates.
  TRect ListRect() const;
  /// The button with the arrow at the right end.
  TRect ButtonRect() const;

  /// The user chooses an item (from the list or with the keys): selects it,
  /// closes the list and raises OnChange when the selection changed.
  void ChooseItem(int index);
  /// The same without closing the list (the arrow keys).
  void SelectItem(int index);

  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  /// Up and Down choose the neighbouring item, Home and End the first and
  /// the last; F4 drops the list down or closes it.
  void WndProc(TMessage& message) override;

  TNotifyEvent OnChange;
  TNotifyEvent OnDropDown;
  TNotifyEvent OnCloseUp;

 protected:
  void Loaded() override;

 private:
  TComboBoxStyle FStyle = csDropDown;
  TStringList FItems;
  TStringsProperty FItemsProperty{FItems};
  int FItemIndex = -1;
  std::string FEditText;
  int FDropDownCount = 8;
  bool FDroppedDown = false;
  TComboListBox* FListBox = nullptr;
};

}  // namespace tastora

TASTORA_API_END
