#pragma once
// The row of alternates that a long press on a character key opens above
// the key: a floating window with one cell per letter. The finger that
// opened it stays on the key's press; the keyboard hands its moves here,
// and the cell under it is the one its lift types.

#include <string>
#include <vector>

#include "tastora/platform/controls/Panel.h"
#include "tastora/platform/controls/SpeedButton.h"
#include "tastora/platform/core/Export.h"

TASTORA_API_BEGIN

namespace tastora {

class TKeyControl;

/// A row of alternates over a key, shown as a floating window from its
/// construction to its destruction.
class TAlternatesPopup : public TCustomPanel {
  TASTORA_CLASS(TAlternatesPopup, TCustomPanel)
 public:
  /// Cells of the key's size and font, one per alternate (code-page
  /// strings), the first above the key, kept on the screen.
  TAlternatesPopup(const TKeyControl& over, const std::vector<std::string>& alternates);
  ~TAlternatesPopup() override;

  /// The number of alternates, one cell each.
  int Count() const { return static_cast<int>(FCells.size()); }
  /// The alternate at index, 0 to Count() - 1 (std::out_of_range past it).
  const std::string& Alternate(int index) const { return FAlternates.at(static_cast<size_t>(index)); }
  /// The cell that shows the alternate at index (std::out_of_range past it).
  TSpeedButton& Cell(int index) const { return *FCells.at(static_cast<size_t>(index)); }
  /// The alternate that a lift types now, or -1 for none.
  int Selected() const { return FSelected; }
  /// Selects the cell under a screen point: a finger over the row (or a
  /// little above or below it) picks its cell, anywhere else none.
  void Follow(TPoint screen);
  /// The key it was opened over; nil once that is freed. A keyboard with a
  /// theme draws the row in the theme's bubble (the cells then only hold
  /// the places and captions); the classic look shows the cells as buttons.
  const TKeyControl* Over() const { return FOver.Get(); }
  /// Whether the row is drawn in the keyboard's theme (a theme other than
  /// the classic look was in force when it opened).
  bool Themed() const { return FThemed; }

 private:
  void Select(int index);

  std::vector<std::string> FAlternates;
  std::vector<TSpeedButton*> FCells;
  int FSelected = -1;
  TColor FFontColor;
  TTracked<TKeyControl> FOver;
  bool FThemed = false;
};

}  // namespace tastora

TASTORA_API_END
