#pragma once

#include "tastora/platform/controls/GroupBox.h"
#include "tastora/platform/controls/StringsProperty.h"
#include "tastora/platform/core/Export.h"
#include "tastora/platform/core/StringList.h"

TASTORA_API_BEGIN

namespace tastora {

/// A group box with a column layout of radio items, exactly one of which
/// (ItemIndex) is selected. A change of ItemIndex, by the program or by the
/// user, raises OnClick.
class TRadioGroup : public TCustomGroupBox {
  TASTORA_CLASS(TRadioGroup, TCustomGroupBox)
 public:
  /// One column, no item selected, a tab stop.
  explicit TRadioGroup(TComponent* owner);

  TStringList& Items() { return FItems; }
  const TStringList& Items() const { return FItems; }
  void SetItems(const TStringList& value);
  /// Items as form files store them.
  TStringsProperty& ItemsProperty() { return FItemsProperty; }
  // 1 to 16.
  int Columns() const { return FColumns; }
  void SetColumns(int value);
  /// -1 for none; values outside the items are taken to the nearest end.
  /// While the form is being read the value is kept as it comes, since the
  /// items may follow it.
  int ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int value);

  /// Where item index stands, in the group's coordinates: items run down
  /// the first column, then the next.
  TRect ItemRect(int index) const;
  /// The item under a point of the group, or -1.
  int ItemAtPos(TPoint p) const;
  /// The side of an item's round box, larger in touch mode (GlyphSize).
  static int RadioSize();
  /// Between an item's box and its text.
  static constexpr int kRadioTextGap = 4;
  /// Rows a finger high, columns wide enough for the touch-sized boxes and
  /// the longest item.
  TPoint TouchExtent() const override;

  // A click on the group only counts when it changes the selection.
  void Click() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  /// Arrow keys move the selection, wrapping round.
  void WndProc(TMessage& message) override;

 protected:
  void Loaded() override;

 private:
  int ClampIndex(int value) const;

  TStringList FItems;
  TStringsProperty FItemsProperty{FItems};
  int FColumns = 1;
  int FItemIndex = -1;
  int FPressedItem = -1;
  bool FRaisingClick = false;
};

}  // namespace tastora

TASTORA_API_END
