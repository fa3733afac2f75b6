#pragma once
// Switch access to a whole window: its controls are lit in turn, in tab
// order, and a switch picks the one that is lit. What a pick does depends
// on the control:
//
//   a list, a radio group, a drop-down,  its items are lit in turn (the
//   a control with TSwitchItems          drop-down opens), a switch picks
//                                        one; after the last item the
//                                        control is lit as a whole once
//                                        more, the way back out. A long
//                                        list or drop-down lights blocks
//                                        of its items first; a switch
//                                        picks a block, then one of its
//                                        items, and after the block's last
//                                        the block is lit once more, the
//                                        way back out to the blocks
//   an edit box or a memo                it takes the focus and keeps it,
//                                        the highlight waits there until
//                                        the next switch
//   a control with parts of its own      it scans them (a keyboard its
//   (TWinControl::SwitchScope)           keys) until the user goes back out
//   any other (buttons, check boxes)     it is tapped at its centre, as a
//                                        finger would
//
// Row-column mode moves the highlight by itself every Interval and stops
// after Cycles rounds without a choice; step mode moves it only on the move
// switch. The picture shows the highlight as a thick frame
// (ScanHighlightIn). The timers are the platform's, on its replaceable
// clock.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "tastora/platform/controls/ControlTypes.h"
#include "tastora/platform/controls/Messages.h"
#include "tastora/platform/core/Export.h"
#include "tastora/platform/core/Method.h"
#include "tastora/platform/core/Tracked.h"
#include "tastora/platform/forms/ScanTimer.h"
#include "tastora/platform/graphics/Font.h"  // TNotifyEvent

TASTORA_API_BEGIN

namespace tastora {

class TControl;
class TCustomForm;
class TWinControl;

/// How a window or a keyboard scans.
enum TScanMode : uint8_t {
  smNone,       ///< No scanning: the controls and keys are tapped.
  smRowColumn,  ///< One switch; the highlight moves on by itself.
  smStep        ///< Two switches: one moves the highlight, the other picks.
};

/// The switches of scanning: the one that picks (the only one row-column
/// scanning needs) and the one that moves the highlight in step scanning.
enum TScanSwitch : uint8_t {
  swSelect,  ///< Picks what is lit; the first switch starts the scanning.
  swMove     ///< Moves the highlight a step (step scanning).
};

/// How the windows of the program scan. Keys are virtual keys; in
/// row-column mode both keys pick.
struct TScanSettings {
  TScanMode Mode = smNone;
  uint32_t Interval = 1000;
  uint32_t Cycles = 3;
  uint32_t Pause = 500;
  uint16_t SelectKey = VK_RETURN;
  uint16_t MoveKey = VK_SPACE;
};

/// The settings every form's scanning follows; off until a program sets a
/// mode.
const TScanSettings& ScanSettings();
void SetScanSettings(const TScanSettings& settings);

/// The scanning of a control's parts that a switch user enters once the
/// scanning of its form picks the control (a keyboard's rows and keys;
/// TWinControl::SwitchScope). The form hands it the switches until it
/// calls back that the user went out of it.
class TSwitchScope {
 public:
  virtual ~TSwitchScope() = default;
  /// Its own scanning starts; left is to be called once the user goes
  /// back out (or its scanning ends by itself).
  virtual void EnterScan(std::function<void()> left) = 0;
  virtual void ScanSwitch(TScanSwitch which) = 0;
  /// The form's scanning ends while the control has the switches: it stops
  /// without calling back.
  virtual void LeaveScan() = 0;
};

/// The parts of a control that a switch user picks among, one lit at a
/// time as a list's items are (TWinControl::SwitchItems).
class TSwitchItems {
 public:
  virtual ~TSwitchItems() = default;
  virtual int ScanItemCount() const = 0;
  /// Where item index stands in the control's own picture (its bounds),
  /// brought into sight.
  virtual TRect ScanItemRect(int index) = 0;
  /// A switch picked item index.
  virtual void ScanPickItem(int index) = 0;
};

/// The scanning of one form's controls; the form owns it
/// (TCustomForm::Scanner) and hands it the switch keys.
class TFormScanner {
 public:
  explicit TFormScanner(TCustomForm& form);
  ~TFormScanner();
  TFormScanner(const TFormScanner&) = delete;
  TFormScanner& operator=(const TFormScanner&) = delete;

  /// A switch went down. The first one starts the scanning (in Home, when
  /// there is one); while it pauses after a choice, switches do nothing.
  void Switch(TScanSwitch which);
  /// Ends the scanning; the next switch starts it again.
  void Stop();

  bool Scanning() const { return FStage != ssIdle; }
  /// The control that a scope's scanning or a held edit box has, or nil.
  TWinControl* Inside() const;
  /// The lit control: a control of the form, or a drop-down's open list
  /// while its items are lit; nil while none is.
  TControl* Lit() const;
  /// The lit item of Lit(), or -1 while the control or a block of its
  /// items is lit as a whole.
  int LitItem() const { return FStage == ssItems && FItem < ItemsEnd() ? FItem : -1; }
  /// The lit block of a long list's items (its first item is the block
  /// times kScanBlock), or -1 while none is lit as a whole.
  int LitBlock() const;
  /// The items of a block of a long list; a list of more than two blocks
  /// is scanned by blocks first.
  static constexpr int kScanBlock = 8;
  /// Where the highlight stands, in Lit()'s own coordinates.
  TRect LitRect() const;

  /// The control that the first switch enters at once (the keyboard of a
  /// window made for typing); nil: the scanning starts at the first
  /// control.
  TWinControl* Home() const { return FHome; }
  void SetHome(TWinControl* control) { FHome = control; }

  /// The highlight moved (Lit and LitItem tell where), or ended.
  TNotifyEvent OnScanChange;

 private:
  enum TStage : uint8_t { ssIdle, ssControls, ssBlocks, ssItems, ssInside, ssPaused };
  void Start();
  void Step();
  void Select();
  void PickControl(TWinControl* control);
  void PickItem();
  void PickBlock();
  void BringIntoSight();
  void Enter(TWinControl* control);
  void BackToControls();
  void BackToBlocks();
  void SetLit(TStage stage, int index, int item);
  void InvalidateLit();
  // After a pick: the pause, then the scanning goes on; or it ends with its form.
  void GoOnAfterPick();
  void Restart();
  void CollectStops();
  TWinControl* Current() const;
  int ItemCount() const;
  bool InBlocks(TWinControl* control) const;
  int BlockCount() const;
  /// The first item lit in turn, and the one after the last: the block
  /// picked, or all of them.
  int ItemsBegin() const { return FBlock < 0 ? 0 : FBlock * kScanBlock; }
  int ItemsEnd() const;
  /// Where items first to end - 1 of the lit control stand in its picture.
  TRect ItemsRect(int first, int end) const;
  bool Timed() const;

  TCustomForm& FForm;
  std::vector<TTracked<TWinControl>> FStops;
  TStage FStage = ssIdle;
  int FIndex = 0;
  /// The lit item, or the item count for the control lit once more as the
  /// way back out (ItemsEnd within a block: the block lit once more); the
  /// lit block while blocks are lit.
  int FItem = 0;
  /// The block whose items are lit, or -1 for a list lit item by item.
  int FBlock = -1;
  uint32_t FRounds = 0;
  TTracked<TWinControl> FHome;
  TTracked<TWinControl> FInside;
  TScanTimer FTimer;
  /// Lives as long as the scanner: a scope that calls back later finds it
  /// gone.
  std::shared_ptr<int> FAlive = std::make_shared<int>(0);
};

/// A scope's scanning lights rect (in control's own picture, its bounds) of
/// a control outside its own picture: a keyboard the words of its
/// suggestion bar. A nil control ends it. It is drawn before the highlight
/// of a window's scanning, and goes when control does.
void ShowScopeHighlight(TControl* control, const TRect& rect);

/// Where the highlight of the scanning that lit last stands in a picture of
/// root (root's top-left at the origin); false when its lit control is
/// neither root nor inside it. The renderer draws it over the controls.
bool ScanHighlightIn(const TControl& root, TRect& rect);

}  // namespace tastora

TASTORA_API_END
