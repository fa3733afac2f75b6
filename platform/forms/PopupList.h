#pragma once

#include <vector>

#include "tastora/platform/controls/Menus.h"
#include "tastora/platform/controls/WinControl.h"
#include "tastora/platform/core/Export.h"
#include "tastora/platform/core/Tracked.h"

TASTORA_API_BEGIN

namespace tastora {

/// A popup menu while it is open: a window of its own at the point where the
/// menu was opened, one row per visible item. A press and release on an
/// enabled item chooses it; a press elsewhere on the screen or Escape closes
/// the list without a choice.
class TPopupList : public TWinControl {
  TASTORA_CLASS(TPopupList, TWinControl)
 public:
  /// The list of menu's visible items, sized to them, at the screen point.
  TPopupList(TPopupMenu& menu, TPoint at);

  int ItemCount() const { return static_cast<int>(FItems.size()); }
  /// The item of a row; nil when the item has been freed since the list
  /// opened (its row stays, empty, and chooses nothing).
  TMenuItem* Items(int index) const { return FItems[static_cast<size_t>(index)].Get(); }
  // The row under a point of the list, or -1; and its rectangle.
  int ItemAtPos(TPoint p) const;
  TRect ItemRect(int index) const;
  static int RowHeight();
  /// The row that the pointer is over (highlighted), or -1.
  int HotIndex() const { return FHotIndex; }

  // The item chosen, nil while none is; Done once chosen or dismissed.
  TMenuItem* Chosen() const { return FChosen.Get(); }
  bool Done() const { return FDone; }
  void Dismiss() { FDone = true; }

  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

 private:
  /// Whether the item of a row is there and may be chosen.
  bool Choosable(int index) const;

  std::vector<TTracked<TMenuItem>> FItems;
  TTracked<TMenuItem> FChosen;
  int FHotIndex = -1;
  bool FPressed = false;
  bool FDone = false;
};

/// Shows menu's list at its PopupPoint on top of the screen and runs the
/// application's loop until the user chooses an item or leaves the list;
/// returns the item, or nil. The live user answers popup menus with it.
TMenuItem* ChooseFromPopupList(TPopupMenu& menu);

}  // namespace tastora

TASTORA_API_END
