#pragma once

#include "tastora/platform/controls/ScrollBar.h"
#include "tastora/platform/controls/StringsProperty.h"
#include "tastora/platform/controls/WinControl.h"
#include "tastora/platform/core/Export.h"
#include "tastora/platform/core/StringList.h"

TASTORA_API_BEGIN

namespace tastora {

/// A sunken box that lists strings, one of which (ItemIndex) may be
/// selected. A press on an item selects it, and the click that follows raises
/// OnClick; the arrow keys, Home, End, Page Up and Page Down move the
/// selection and raise OnClick; a double click or Enter raises OnDblClick; a
/// typed character selects the next item that starts with it. A list longer
/// than the box shows a scroll bar at its right edge, and scrolls by the
/// wheel and by a drag of its rows, which then follow the finger and select
/// nothing more. In touch mode the rows and the bar are a finger wide, and
/// the item is selected when the finger lifts without dragging.
class TListBox : public TWinControl {
  TASTORA_CLASS(TListBox, TWinControl)
 public:
  /// 121 x 97 pixels, no item selected, a tab stop.
  explicit TListBox(TComponent* owner);

  TStringList& Items() { return FItems; }
  const TStringList& Items() const { return FItems; }
  /// Replaces the items; the selection goes, the list shows its top.
  void SetItems(const TStringList& value);
  /// Items as form files store them.
  TStringsProperty& ItemsProperty() { return FItemsProperty; }
  /// -1 when no item is selected; an index outside the items selects none.
  /// Setting it by program scrolls the item into view and raises nothing.
  int ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int value);
  // The first item shown, kept between 0 and the last top that fills the box.
  int TopIndex() const { return FTopIndex; }
  void SetTopIndex(int value);

  /// Height of one row, from the font; in touch mode a finger's width.
  int ItemHeight() const;
  /// The rows that fit into the box, at least one.
  int VisibleRows() const;
  // Whether the items need a scroll bar, and where it stands.
  bool HasScrollBar() const;
  TRect ScrollBarRect() const;
  /// The scroll bar's arrow buttons and thumb; all empty without a bar.
  TScrollBarParts ScrollBar() const;
  /// Where the rows stand: inside the frame, left of the scroll bar.
  TRect ItemsRect() const;
  /// Where item index stands (empty when it is scrolled out of sight), and
  /// the item under a point of the box, or -1.
  TRect ItemRect(int index) const;
  int ItemAtPos(TPoint p) const;

  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  bool MouseWheel(TShiftState shift, int delta, int x, int y) override;
  /// Wider by the finger-wide scroll bar, and high enough for as many
  /// finger-high rows as it showed, up to kTouchRows.
  TPoint TouchExtent() const override;
  /// The most rows a list grows to show in touch mode.
  static constexpr int kTouchRows = 4;
  // Raises OnClick only for a click on an item.
  void Click() override;
  void WndProc(TMessage& message) override;

  TNotifyEvent OnDblClick;

 protected:
  void Loaded() override;
  void Resize() override;

 private:
  // The user's choice: selects the item and raises OnClick when it changed.
  void SelectByUser(int index);
  void ScrollIntoView(int index);
  void ScrollBarPress(TPoint p);
  int LastTop() const;
  void RaiseDblClick();

  TStringList FItems;
  TStringsProperty FItemsProperty{FItems};
  int FItemIndex = -1;
  int FTopIndex = 0;
  bool FItemPressed = false;
  /// A press on the rows, and whether it has become a drag: where it began
  /// and the top it began with, and the item a touch lift would select.
  bool FRowsPressed = false;
  bool FDragging = false;
  int FPressY = 0;
  int FPressTop = 0;
  int FPressedItem = -1;
  bool FPressDouble = false;
};

}  // namespace tastora

TASTORA_API_END
