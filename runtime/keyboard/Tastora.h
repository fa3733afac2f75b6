#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "tastora/platform/controls/Messages.h"
#include "tastora/platform/controls/Panel.h"
#include "tastora/platform/core/Export.h"
#include "tastora/platform/core/Watchers.h"
#include "tastora/runtime/keyboard/DwellClicker.h"
#include "tastora/runtime/keyboard/KeyOutput.h"
#include "tastora/runtime/keyboard/KeyScanner.h"
#include "tastora/runtime/keyboard/KeySpeaker.h"
#include "tastora/runtime/keyboard/PressTracker.h"
#include "tastora/runtime/keys/KeyCollection.h"
#include "tastora/runtime/keys/KeyControl.h"

TASTORA_API_BEGIN

namespace tastora {

struct TKeyTheme;
class TKeyPreview;

using TKeyEvent = TMethod<TObject*, TKey*, TKeyLevel, std::string>;
using TShiftStateChange = TMethod<TObject*, bool>;
using TCapsStateChange = TMethod<TObject*, bool>;
using TAltGrStateChange = TMethod<TObject*, bool>;
using TCtrlStateChange = TMethod<TObject*, bool>;
/// A press on a key went into phase (see PressTracker.h).
using TKeyPhaseEvent = TMethod<TObject*, TKey*, TPressPhase>;

/// The on-screen keyboard: a panel that owns a key collection, shows one key
/// control per key scaled to its client area, keeps Shift, Caps Lock and
/// Alt Gr, and types into a linked control.
class TTastora : public TCustomPanel {
  TASTORA_CLASS(TTastora, TCustomPanel)
 public:
  explicit TTastora(TComponent* owner);
  /// Frees the collection and its keys first; the base then frees the key
  /// controls with the other owned components.
  ~TTastora() override;

  // Published state.
  bool ShiftState() const { return FShiftState; }
  bool CapsState() const { return FCapsState; }
  bool AltGrState() const { return FAltGrState; }
  /// Ctrl is latched for the next key (a tapped Ctrl key), or held by a
  /// finger; the key's output carries it.
  bool CtrlState() const { return FCtrlState; }
  TKeyLevel KeyLevel() const { return GetKeyLevel(); }
  TKeyCollection* GetKeys() const { return FKeys; }
  TKeyCollection* Keys() const { return FKeys; }
  /// Takes the collection itself (no copy) and rebuilds and rescales the key
  /// controls. Setting another collection hands it to the keyboard; the one
  /// held before goes back to whoever set the new one.
  void SetKeys(TKeyCollection* value);
  TWinControl* LinkedControl() const { return FLinkedControl; }
  void SetLinkedControl(TWinControl* value);
  /// Where key presses go: nil (the default) for the linked control, or an
  /// output of the application's (the desktop's focused window). The
  /// keyboard does not own it; freeing it returns to the linked control.
  TKeyOutput* Output() const { return FOutput; }
  /// Spoken feedback: what each key typed, and each modifier a tap
  /// switched, is said by speaker (not owned; nil, the default, for
  /// silence).
  TKeySpeaker* Speaker() const { return FSpeaker; }
  void SetSpeaker(TKeySpeaker* value) { FSpeaker = value; }
  void SetOutput(TKeyOutput* value);
  TEditCharCase CharCase() const { return FCharCase; }
  void SetCharCase(TEditCharCase value) { FCharCase = value; }
  bool BeepOnKeyPressed() const { return FBeepOnKeyPressed; }
  void SetBeepOnKeyPressed(bool value) { FBeepOnKeyPressed = value; }
  TColor HighlightColor() const { return FHighlightColor; }
  void SetHighlightColor(TColor value) { FHighlightColor = value; }
  /// Milliseconds a repeating key is held before it types again (0: keys
  /// never repeat), and between its repeats.
  uint32_t RepeatDelay() const { return FRepeatDelay; }
  void SetRepeatDelay(uint32_t value) { FRepeatDelay = value; }
  uint32_t RepeatInterval() const { return FRepeatInterval; }
  void SetRepeatInterval(uint32_t value) { FRepeatInterval = value; }
  /// Milliseconds a character key with alternates is held before they open
  /// (0: never).
  uint32_t LongPressDelay() const { return FLongPressDelay; }
  void SetLongPressDelay(uint32_t value) { FLongPressDelay = value; }
  /// The language the layout types (a CLDR code: "fr", "de"; "" for none):
  /// its letters come first among a key's alternates.
  const std::string& Language() const { return FLanguage; }
  void SetLanguage(const std::string& value) { FLanguage = value; }
  /// Whether character keys repeat too (the space bar always does).
  bool RepeatCharacters() const { return FRepeatCharacters; }
  void SetRepeatCharacters(bool value) { FRepeatCharacters = value; }

  /// The presses of the pointers that hold keys: their phases, holds,
  /// repeats and chords.
  TPressTracker& Presses() { return *FPresses; }

  // Access for users who cannot tap precisely.
  /// Switch scanning (smNone: off, the default). While it scans, a press
  /// anywhere on the keyboard is a switch and types no key of its own.
  TScanMode ScanMode() const { return FScanMode; }
  void SetScanMode(TScanMode value);
  /// Milliseconds between two steps of row-column scanning.
  uint32_t ScanInterval() const { return FScanInterval; }
  void SetScanInterval(uint32_t value) { FScanInterval = value == 0 ? 1 : value; }
  /// Rounds over the rows without a choice before row-column scanning stops
  /// (over a row's keys, before it goes back out to the rows).
  uint32_t ScanCycles() const { return FScanCycles; }
  void SetScanCycles(uint32_t value) { FScanCycles = value == 0 ? 1 : value; }
  /// Milliseconds the chosen key stays lit, switches ignored, before the
  /// scanning goes on at the first row.
  uint32_t ScanPause() const { return FScanPause; }
  void SetScanPause(uint32_t value) { FScanPause = value; }
  /// The physical keys that are the switches (virtual keys): in row-column
  /// scanning both pick; in step scanning ScanMoveKey moves the highlight.
  uint16_t ScanSelectKey() const { return FScanSelectKey; }
  void SetScanSelectKey(uint16_t value) { FScanSelectKey = value; }
  uint16_t ScanMoveKey() const { return FScanMoveKey; }
  void SetScanMoveKey(uint16_t value) { FScanMoveKey = value; }
  /// A physical key went down (for a form's OnKeyDown with KeyPreview): true
  /// when it is a switch of the scanning, which took it.
  bool ScanKeyDown(uint16_t key);
  TKeyScanner& Scanner() { return *FScanner; }
  const TKeyScanner& Scanner() const { return *FScanner; }
  /// The scanning of the window's controls enters the keyboard's: its keys
  /// are then scanned, with the way back out after the last row.
  TSwitchScope* SwitchScope() override { return FScanner.get(); }
  /// Dwell clicking: a pointer resting on a key for DwellTime milliseconds
  /// types it.
  bool DwellClicking() const { return FDwellClicking; }
  void SetDwellClicking(bool value);
  uint32_t DwellTime() const { return FDwellTime; }
  void SetDwellTime(uint32_t value) { FDwellTime = value; }
  const TDwellClicker& Dwell() const { return *FDwell; }
  /// Slow keys: a key types only when held this many milliseconds (0: off);
  /// its repeat and its alternates count from then.
  uint32_t SlowKeysDelay() const { return FSlowKeysDelay; }
  void SetSlowKeysDelay(uint32_t value) { FSlowKeysDelay = value; }
  /// Bounce keys: a press of the key last typed, within this many
  /// milliseconds of its release, is ignored (0: off).
  uint32_t BounceKeysDelay() const { return FBounceKeysDelay; }
  void SetBounceKeysDelay(uint32_t value) { FBounceKeysDelay = value; }

  // The look of the keys; none of it changes what a key does.
  /// The theme's name as set: a shipped theme ("classic", "light", "dark",
  /// "high-contrast") or a theme file; empty for the classic look, which
  /// is the default.
  const std::string& Theme() const { return FTheme; }
  /// Raises the theme reader's error for a name that is neither, and keeps
  /// the theme in force then.
  void SetTheme(const std::string& value);
  /// The theme in force; never nil.
  const TKeyTheme& KeyTheme() const { return *FKeyTheme; }
  /// A theme made by the application in code; Theme reads empty after it.
  void SetKeyTheme(std::shared_ptr<const TKeyTheme> theme);
  /// Captions drawn at a size that follows each key (a share of its
  /// height, shrunk to fit its width) and symbols on the arrow, Enter,
  /// Backspace, Tab, Shift, Caps Lock and page keys; off, each caption
  /// keeps the size of its key's font.
  bool CaptionScaling() const { return FCaptionScaling; }
  void SetCaptionScaling(bool value);
  /// A pressed character key shows its caption enlarged in a bubble above
  /// it, where the theme draws one.
  bool KeyPreview() const { return FKeyPreview; }
  void SetKeyPreview(bool value);
  /// The bubble while it shows, else nil.
  const TKeyPreview* Preview() const;
  /// Whether control is drawn pressed for the theme's flash: for FlashMs
  /// after its key was typed, so that a tap too quick for a frame is seen.
  bool Flashing(const TKeyControl& control) const { return FFlashed.Get() == &control; }

  TKeyEvent OnKey;
  TShiftStateChange OnShiftStateChange;
  TCapsStateChange OnCapsStateChange;
  TAltGrStateChange OnAltGrStateChange;
  TCtrlStateChange OnCtrlStateChange;
  TKeyPhaseEvent OnKeyPhase;
  /// The scanning's highlight moved (Scanner() tells where), or ended.
  TNotifyEvent OnScanChange;
  /// Told after the linked control or a modifier's state changes, before
  /// the events: for helpers that follow the keyboard (a suggestion bar).
  TWatchers& Watchers() { return FWatchers; }

  // Key controls.
  void CreateControls();
  void FreeAllControls();
  void ReCreateControls();
  void ReCreateKeys();

  /// Fits every key control to the client area.
  void ResizeKeyboard();

  // Key presses and the modifier states.
  void KeyClick(TObject* sender);
  void SetShiftState();
  void ClearShiftState();
  void ToggleCapsState();
  void ToggleAltGrState();
  /// Switches Ctrl, lights the Ctrl keys while it is on, and raises
  /// OnCtrlStateChange.
  void ToggleCtrlState();
  TKeyLevel GetKeyLevel() const;
  /// Hands what key types at the current key level to the output (the
  /// linked control unless SetOutput chose another).
  void DoLinkedControlAction(TKey* key);
  /// Types alternate (code-page bytes) for key, as a click on a key with
  /// that value would: the beep, OnKey, the output with the key's
  /// modifiers, and the release of a latched Shift, Alt Gr or Ctrl.
  void TypeAlternate(TKey* key, const std::string& alternate);
  /// What a press of key types now: its value at the current key level,
  /// the key it presses and the modifiers held.
  TKeyStroke StrokeOf(const TKey& key) const;

  // Key lookup and layout files.
  TKey* SearchKey(const std::string& caption, TKeyLevel level) const;
  TKey* SearchKey(TKeyLevel level, const std::string& value) const;
  TKey* SearchKey(TKeyType kind, const std::string& caption, TKeyLevel level) const;
  /// Replaces the keys by those of the layout file, which becomes the
  /// layout that pages are looked for beside.
  void LoadKeyLayout(const std::string& fileName);
  void SaveKeyLayout(const std::string& fileName);
  /// The layout file last loaded, "" for keys that came otherwise.
  const std::string& LayoutFileName() const { return FLayoutFileName; }

  // Pages: layouts that a page key (ktPage) shows in place of the keys.
  /// Shows the page name: the layout file name.kly beside LayoutFileName, or
  /// else the shipped layout of that name; "" returns to the keys shown
  /// before the first page. While a page is shown, Keys() holds its keys.
  /// The linked control, the modifier states and the keyboard's size stay.
  /// A page that cannot be found or read raises its error and changes
  /// nothing.
  void ShowPage(const std::string& name);
  /// The name of the page shown, "" for the keyboard's own keys.
  const std::string& Page() const { return FPage; }

  void Loaded() override;

 protected:
  void Resize() override;
  /// A press between the keys is a switch while the keyboard scans.
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;

 private:
  // The key controls' pointer events, for the presses.
  void KeyMouseDown(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
  /// A press on the keyboard that is a switch: the window's scanning takes
  /// it when it scans or starts in the keyboard, the keyboard's own
  /// otherwise.
  void PressSwitch(TScanSwitch which);
  /// Says that a tap switched a modifier on or off.
  void SpeakModifier(TKeyType kind, bool on);
  void KeyMouseMove(TObject* sender, TShiftState shift, int x, int y);
  void KeyMouseUp(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
  // A key that is not a modifier types value: its own at the key level in
  // force, or an alternate.
  void TypeKey(TKey* key, const std::string& value, bool alternate);
  void SendStroke(const TKeyStroke& stroke);
  void ShowLevelCaptions(TKeyLevel level);
  /// The bubble follows the latest press that holds a character key, and
  /// gives way to the alternates once they open.
  void UpdatePreview();
  friend class TPressTracker;  // the bubble goes when the alternates open
  /// Every key and the keyboard itself are drawn again.
  void InvalidateKeys();
  /// The theme's flash on a key just typed, and its end.
  void Flash(TKeyControl* control);
  void EndFlash(TObject* sender);
  void SetModifierColor(TKeyType kind, bool highlighted);
  /// Shows keys (the keyboard's own or a page's) with new controls, fitted,
  /// at the key level and modifier highlights in force.
  void ShowKeys(TKeyCollection* keys);
  /// Forgets the page shown: the keyboard's own keys are Keys() again;
  /// their controls are the caller's to build.
  void DropPage();

  bool FShiftState = false;
  bool FCapsState = false;
  bool FAltGrState = false;
  bool FCtrlState = false;
  TKeyCollection* FKeys = nullptr;
  /// While a page is shown: the keyboard's own keys, put aside. The page's
  /// keys (FKeys then) are the keyboard's.
  TKeyCollection* FHomeKeys = nullptr;
  std::string FPage;
  std::string FLayoutFileName;
  TEditCharCase FCharCase = ecNormal;
  bool FBeepOnKeyPressed = false;
  /// Dropped when the control is destroyed, so nothing is ever sent to a
  /// destroyed control.
  TTracked<TWinControl> FLinkedControl;
  TTracked<TKeyOutput> FOutput;
  TTracked<TKeySpeaker> FSpeaker;
  TWatchers FWatchers;
  TColor FHighlightColor = clRed;
  uint32_t FRepeatDelay = 500;
  uint32_t FRepeatInterval = 50;
  bool FRepeatCharacters = false;
  uint32_t FLongPressDelay = 400;
  std::string FLanguage;
  std::unique_ptr<TPressTracker> FPresses;
  TScanMode FScanMode = smNone;
  uint32_t FScanInterval = 1000;
  uint32_t FScanCycles = 3;
  uint32_t FScanPause = 500;
  uint16_t FScanSelectKey = VK_RETURN;
  uint16_t FScanMoveKey = VK_SPACE;
  std::unique_ptr<TKeyScanner> FScanner;
  /// A key control pressed as a switch, whose click types nothing.
  TTracked<TKeyControl> FSwitchPressed;
  bool FDwellClicking = false;
  uint32_t FDwellTime = 800;
  std::unique_ptr<TDwellClicker> FDwell;
  uint32_t FSlowKeysDelay = 0;
  uint32_t FBounceKeysDelay = 0;
  std::string FTheme;
  std::shared_ptr<const TKeyTheme> FKeyTheme;
  bool FCaptionScaling = false;
  bool FKeyPreview = true;
  /// Made at the first press that shows it; a child of the keyboard,
  /// which frees it with its other children.
  TTracked<TKeyPreview> FPreview;
  TTracked<TKeyControl> FFlashed;
  std::unique_ptr<TTimer> FFlashTimer;
};

}  // namespace tastora

TASTORA_API_END
