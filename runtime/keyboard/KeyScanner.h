#pragma once
// Switch scanning, for users who type with one or two switches instead of
// pointing: the keyboard's rows are highlighted in turn, a switch picks the
// row, its keys are then highlighted in turn and a switch types the one
// that is lit. After a row's last key the whole row is lit once more: a
// switch then goes back out to the rows.
//
//   row-column  one switch; the highlight moves on by itself every
//               ScanInterval. It stops after ScanCycles rounds without a
//               choice (of the rows; of a row's keys it goes back out).
//   step        two switches: one moves the highlight a step, the other
//               picks; nothing moves by itself.
//
// Rows are found from the keys' positions, so that any layout scans in the
// order it reads. The timer is the platform's, on its replaceable clock.
//
// Entered from the scanning of its window's controls (Enter), the keyboard
// is lit as a whole after its last row: a switch then goes back out to the
// window's controls, as the rounds running out do.
//
// A keyboard with a scan bar (TTastora::ScanBar, a suggestion bar) scans
// the bar's items as a row before the keys' first while it shows any: a
// switch picks the bar, then one of its words.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "tastora/platform/core/Export.h"
#include "tastora/platform/core/Tracked.h"
#include "tastora/platform/forms/ScanTimer.h"
#include "tastora/platform/forms/SwitchScanner.h"

TASTORA_API_BEGIN

namespace tastora {

class TKey;
class TKeyCollection;
class TTastora;

/// The rows of keys that scanning visits: the visible, enabled keys, top to
/// bottom, each row left to right. A key joins the row above while its top
/// lies in the upper half of that row's first key.
std::vector<std::vector<TKey*>> ScanRows(const TKeyCollection& keys);

/// The scanning of one keyboard; the keyboard owns it and draws what it
/// highlights.
class TKeyScanner : public TSwitchScope {
 public:
  /// The scanning of keyboard's keys, idle; the keyboard makes its own.
  explicit TKeyScanner(TTastora& keyboard);
  ~TKeyScanner() override;
  TKeyScanner(const TKeyScanner&) = delete;
  TKeyScanner& operator=(const TKeyScanner&) = delete;

  /// A switch went down. The first one starts the scanning at the first
  /// row; while it pauses after a choice, switches do nothing.
  void Switch(TScanSwitch which);
  /// Ends the scanning; the next switch starts it again. Entered from a
  /// window's scanning, the keyboard calls back that it went out.
  void Stop();
  /// Starts the scanning entered from the window's: after the last row
  /// comes the way back out, and going out calls left.
  void EnterScan(std::function<void()> left) override;
  /// A switch handed on by the window's scanning; both pick in row-column
  /// scanning, as the keys do.
  void ScanSwitch(TScanSwitch which) override;
  /// Ends the scanning entered from the window's without calling back.
  void LeaveScan() override;
  /// Whether the scanning was entered from the window's, and goes back out
  /// to it.
  bool Entered() const { return static_cast<bool>(FLeft); }
  /// The keys changed (a layout, a page): the scanning starts over.
  void KeysChanged();

  /// Whether a scan is under way (a switch started it and it has not
  /// stopped).
  bool Scanning() const { return FStage != ssIdle; }
  /// Whether key is lit: in the lit row, or the lit key itself.
  bool Highlights(const TKey* key) const;
  ///@{
  /// The lit row of keys and its lit key: -1 where none is (a row lit as a
  /// whole has key -1, and neither is lit while the bar is). Row is the row
  /// count while the whole keyboard is lit as the way out.
  int Row() const { return FStage == ssIdle || FRow < FLead ? -1 : FRow - FLead; }
  int Column() const { return (FStage == ssKeys || FStage == ssPaused) && FRow >= FLead ? FColumn : -1; }
  ///@}
  /// Whether the scan bar's row is lit, as a whole or one of its items.
  bool BarLit() const { return FStage != ssIdle && FRow < FLead; }
  /// The bar's lit item: -1 while the bar is lit as a whole or not at all;
  /// the item count for the bar lit once more as the way back out.
  int BarItem() const { return BarLit() && (FStage == ssKeys || FStage == ssPaused) ? FColumn : -1; }

 private:
  enum TStage : uint8_t { ssIdle, ssRows, ssKeys, ssPaused };
  void Start();
  void Step();
  void Select();
  void Resume();
  void SetLit(TStage stage, int row, int column);
  /// The rows that the highlight steps through: the keys' rows, and the
  /// way out when entered.
  int RowStops() const { return FLead + static_cast<int>(FRows.size()) + (FLeft ? 1 : 0); }
  /// The items of the keyboard's scan bar, while it shows; nil otherwise.
  TSwitchItems* BarItems() const;
  /// The keys of a row, or the bar's items.
  int RowLength(int row) const;
  void ShowBarHighlight();
  /// The keys lit now, by address.
  std::vector<TKey*> LitKeys() const;
  void InvalidateLit();
  bool Timed() const;

  TTastora& FKeyboard;
  std::vector<std::vector<TTracked<TKey>>> FRows;
  /// 1 while the bar's items are the first row (the rows of keys follow),
  /// else 0.
  int FLead = 0;
  TStage FStage = ssIdle;
  int FRow = 0;
  /// The lit key of the row, or the row's length for the row lit once more
  /// as the way back out.
  int FColumn = 0;
  uint32_t FRounds = 0;
  TScanTimer FTimer;
  std::function<void()> FLeft;
};

}  // namespace tastora

TASTORA_API_END
