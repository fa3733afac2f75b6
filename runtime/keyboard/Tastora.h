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

/// OnKey: a key that types was pressed (sender is the keyboard). key is the
/// key, level the key level in force, and value what it types: its value at
/// that level (code-page bytes) after CharCase, or the alternate chosen.
/// It fires before the output gets the key, once for each repeat of a held
/// key, and not for the modifier and page keys. The handler may free the
/// keyboard, the key or the form; the keyboard then stops.
using TKeyEvent = TMethod<TObject*, TKey*, TKeyLevel, std::string>;
/// OnShiftStateChange: Shift was latched (true) or released (false), also
/// when Caps Lock turns the shifted level on or off.
using TShiftStateChange = TMethod<TObject*, bool>;
/// OnCapsStateChange: Caps Lock went on (true) or off (false).
using TCapsStateChange = TMethod<TObject*, bool>;
/// OnAltGrStateChange: Alt Gr was latched (true) or released (false).
using TAltGrStateChange = TMethod<TObject*, bool>;
/// OnCtrlStateChange: Ctrl was latched (true) or released (false).
using TCtrlStateChange = TMethod<TObject*, bool>;
/// A press on a key went into phase (see PressTracker.h).
using TKeyPhaseEvent = TMethod<TObject*, TKey*, TPressPhase>;

/// The on-screen keyboard: a panel that owns a key collection, shows one key
/// control per key scaled to its client area, keeps Shift, Caps Lock and
/// Alt Gr, and types into a linked control.
class TTastora : public TCustomPanel {
  TASTORA_CLASS(TTastora, TCustomPanel)
 public:
  /// A keyboard of 400 x 80 pixels, with no bevels, holding an empty key
  /// collection; owner frees it. Load a layout with LoadKeyLayout (or
  /// LoadShippedLayout) and give it a LinkedControl to type into.
  explicit TTastora(TComponent* owner);
  /// Frees the collection and its keys first; the base then frees the key
  /// controls with the other owned components.
  ~TTastora() override;

  // Published state.
  /// Whether Shift is latched for the next key, or Caps Lock holds the
  /// shifted level (CapsState is true then too). Off at first.
  bool ShiftState() const { return FShiftState; }
  /// Whether Caps Lock is on. Off at first.
  bool CapsState() const { return FCapsState; }
  /// Whether Alt Gr is latched for the next key. Off at first.
  bool AltGrState() const { return FAltGrState; }
  /// Ctrl is latched for the next key (a tapped Ctrl key), or held by a
  /// finger; the key's output carries it.
  bool CtrlState() const { return FCtrlState; }
  /// The level the keys type at now: klShift while Shift or Caps Lock is on,
  /// else klAltGr while Alt Gr is, else klNormal.
  TKeyLevel KeyLevel() const { return GetKeyLevel(); }
  /// The keys shown (a page's while one is shown); never nil until the
  /// application sets nil. The same as Keys().
  TKeyCollection* GetKeys() const { return FKeys; }
  /// The keys shown; see GetKeys().
  TKeyCollection* Keys() const { return FKeys; }
  /// Takes the collection itself (no copy) and rebuilds and rescales the key
  /// controls. Setting another collection hands it to the keyboard; the one
  /// held before goes back to whoever set the new one.
  void SetKeys(TKeyCollection* value);
  ///@{
  /// The edit box or memo the keys type into (nil, the default: none). The
  /// keyboard drops the link by itself when the control is freed; linking
  /// the keyboard to itself sets nil.
  TWinControl* LinkedControl() const { return FLinkedControl; }
  void SetLinkedControl(TWinControl* value);
  ///@}
  ///@{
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
  ///@}
  ///@{
  /// The case every typed value is converted to before OnKey and the output
  /// (ecNormal, the default: as the key holds it; ecUpperCase; ecLowerCase).
  TEditCharCase CharCase() const { return FCharCase; }
  void SetCharCase(TEditCharCase value) { FCharCase = value; }
  ///@}
  ///@{
  /// Whether every key click beeps (off by default).
  bool BeepOnKeyPressed() const { return FBeepOnKeyPressed; }
  void SetBeepOnKeyPressed(bool value) { FBeepOnKeyPressed = value; }
  ///@}
  ///@{
  /// The caption colour of a latched Shift, Caps Lock, Alt Gr or Ctrl key
  /// in the classic look (clRed by default); the key's own font colour comes
  /// back when the modifier is released. Applies from the next change of a
  /// modifier.
  TColor HighlightColor() const { return FHighlightColor; }
  void SetHighlightColor(TColor value) { FHighlightColor = value; }
  ///@}
  ///@{
  /// Milliseconds a repeating key is held before it types again (0: keys
  /// never repeat), and between its repeats.
  /// RepeatDelay is 500 ms by default.
  uint32_t RepeatDelay() const { return FRepeatDelay; }
  void SetRepeatDelay(uint32_t value) { FRepeatDelay = value; }
  ///@}
  ///@{
  /// Milliseconds between two repeats of a held key (50 by default).
  uint32_t RepeatInterval() const { return FRepeatInterval; }
  void SetRepeatInterval(uint32_t value) { FRepeatInterval = value; }
  ///@}
  ///@{
  /// Milliseconds a character key with alternates is held before they open
  /// (0: never).
  /// 400 ms by default.
  uint32_t LongPressDelay() const { return FLongPressDelay; }
  void SetLongPressDelay(uint32_t value) { FLongPressDelay = value; }
  ///@}
  ///@{
  /// The language the layout types (a CLDR code: "fr", "de"; "" for none):
  /// its letters come first among a key's alternates.
  const std::string& Language() const { return FLanguage; }
  void SetLanguage(const std::string& value) { FLanguage = value; }
  ///@}
  ///@{
  /// Whether character keys repeat too (the space bar always does).
  /// Off by default.
  bool RepeatCharacters() const { return FRepeatCharacters; }
  void SetRepeatCharacters(bool value) { FRepeatCharacters = value; }
  ///@}

  /// The presses of the pointers that hold keys: their phases, holds,
  /// repeats and chords.
  TPressTracker& Presses() { return *FPresses; }

  // Access for users who cannot tap precisely.
  ///@{
  /// Switch scanning (smNone: off, the default). While it scans, a press
  /// anywhere on the keyboard is a switch and types no key of its own.
  /// Setting another mode stops a scan under way.
  TScanMode ScanMode() const { return FScanMode; }
  void SetScanMode(TScanMode value);
  ///@}
  ///@{
  /// Milliseconds between two steps of row-column scanning.
  /// 1000 by default; 0 is taken as 1.
  uint32_t ScanInterval() const { return FScanInterval; }
  void SetScanInterval(uint32_t value) { FScanInterval = value == 0 ? 1 : value; }
  ///@}
  ///@{
  /// Rounds over the rows without a choice before row-column scanning stops
  /// (over a row's keys, before it goes back out to the rows).
  /// 3 by default; 0 is taken as 1.
  uint32_t ScanCycles() const { return FScanCycles; }
  void SetScanCycles(uint32_t value) { FScanCycles = value == 0 ? 1 : value; }
  ///@}
  ///@{
  /// Milliseconds the chosen key stays lit, switches ignored, before the
  /// scanning goes on at the first row.
  /// 500 by default.
  uint32_t ScanPause() const { return FScanPause; }
  void SetScanPause(uint32_t value) { FScanPause = value; }
  ///@}
  ///@{
  /// The physical keys that are the switches (virtual keys): in row-column
  /// scanning both pick; in step scanning ScanMoveKey moves the highlight.
  /// ScanSelectKey is VK_RETURN by default.
  uint16_t ScanSelectKey() const { return FScanSelectKey; }
  void SetScanSelectKey(uint16_t value) { FScanSelectKey = value; }
  ///@}
  ///@{
  /// The switch that moves the highlight a step in step scanning, and picks
  /// like ScanSelectKey in row-column scanning (VK_SPACE by default).
  uint16_t ScanMoveKey() const { return FScanMoveKey; }
  void SetScanMoveKey(uint16_t value) { FScanMoveKey = value; }
  ///@}
  /// A physical key went down (for a form's OnKeyDown with KeyPreview): true
  /// when it is a switch of the scanning, which took it.
  bool ScanKeyDown(uint16_t key);
  /// The scanning itself: which row and key are lit (Row, Column).
  TKeyScanner& Scanner() { return *FScanner; }
  /// The scanning itself, read-only.
  const TKeyScanner& Scanner() const { return *FScanner; }
  /// The scanning of the window's controls enters the keyboard's: its keys
  /// are then scanned, with the way back out after the last row.
  TSwitchScope* SwitchScope() override { return FScanner.get(); }
  ///@{
  /// A control beside the keys whose items (TWinControl::SwitchItems) the
  /// scanning lights as a row before the keys' first, while it shows any: a
  /// suggestion bar's words. Nil (the default): none. Not owned.
  TWinControl* ScanBar() const { return FScanBar; }
  void SetScanBar(TWinControl* value) { FScanBar = value; }
  ///@}
  ///@{
  /// Dwell clicking: a pointer resting on a key for DwellTime milliseconds
  /// types it.
  /// Off by default; switching it forgets the key the pointer rests on.
  bool DwellClicking() const { return FDwellClicking; }
  void SetDwellClicking(bool value);
  ///@}
  ///@{
  /// Milliseconds a pointer rests on a key before dwell clicking types it
  /// (800 by default).
  uint32_t DwellTime() const { return FDwellTime; }
  void SetDwellTime(uint32_t value) { FDwellTime = value; }
  ///@}
  /// The dwell clicking itself: how far the dwell on a key has run.
  const TDwellClicker& Dwell() const { return *FDwell; }
  ///@{
  /// Slow keys: a key types only when held this many milliseconds (0: off);
  /// its repeat and its alternates count from then.
  uint32_t SlowKeysDelay() const { return FSlowKeysDelay; }
  void SetSlowKeysDelay(uint32_t value) { FSlowKeysDelay = value; }
  ///@}
  ///@{
  /// Bounce keys: a press of the key last typed, within this many
  /// milliseconds of its release, is ignored (0: off).
  uint32_t BounceKeysDelay() const { return FBounceKeysDelay; }
  void SetBounceKeysDelay(uint32_t value) { FBounceKeysDelay = value; }
  ///@}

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
  ///@{
  /// Captions drawn at a size that follows each key (a share of its
  /// height, shrunk to fit its width) and symbols on the arrow, Enter,
  /// Backspace, Tab, Shift, Caps Lock and page keys; off, each caption
  /// keeps the size of its key's font.
  /// Off by default.
  bool CaptionScaling() const { return FCaptionScaling; }
  void SetCaptionScaling(bool value);
  ///@}
  ///@{
  /// A pressed character key shows its caption enlarged in a bubble above
  /// it, where the theme draws one.
  /// On by default; themes without a bubble (the classic look) show none.
  bool KeyPreview() const { return FKeyPreview; }
  void SetKeyPreview(bool value);
  ///@}
  /// The bubble while it shows, else nil.
  const TKeyPreview* Preview() const;
  /// Whether control is drawn pressed for the theme's flash: for FlashMs
  /// after its key was typed, so that a tap too quick for a frame is seen.
  bool Flashing(const TKeyControl& control) const { return FFlashed.Get() == &control; }

  /// A key that types was pressed; see TKeyEvent for when and with what.
  TKeyEvent OnKey;
  /// Shift was latched or released; see TShiftStateChange.
  TShiftStateChange OnShiftStateChange;
  /// Caps Lock went on or off; see TCapsStateChange.
  TCapsStateChange OnCapsStateChange;
  /// Alt Gr was latched or released; see TAltGrStateChange.
  TAltGrStateChange OnAltGrStateChange;
  /// Ctrl was latched or released; see TCtrlStateChange.
  TCtrlStateChange OnCtrlStateChange;
  /// A press on a key went into a phase: press, hold, release or cancel,
  /// one event per pointer and phase, before what the phase does.
  TKeyPhaseEvent OnKeyPhase;
  /// The scanning's highlight moved (Scanner() tells where), or ended.
  TNotifyEvent OnScanChange;
  /// Told after the linked control or a modifier's state changes, before
  /// the events: for helpers that follow the keyboard (a suggestion bar).
  TWatchers& Watchers() { return FWatchers; }

  // Key controls.
  /// Makes a key control for every key of Keys(), unfitted (ResizeKeyboard
  /// fits them), and starts scanning and dwell over. After keys were added or
  /// removed by hand, ReCreateControls is the call to make.
  void CreateControls();
  /// Frees every key control; presses held on them end without typing.
  void FreeAllControls();
  /// FreeAllControls, then CreateControls.
  void ReCreateControls();
  /// The same as ReCreateControls.
  void ReCreateKeys();

  /// Fits every key control to the client area.
  void ResizeKeyboard();

  // Key presses and the modifier states.
  /// The click handler of every key control: types the key of sender, a
  /// TKeyControl (anything else raises EInvalidCast "Invalid class
  /// typecast"). Shift, Caps Lock, Alt Gr and Ctrl latch or toggle, a page
  /// key shows its page; any other key beeps when BeepOnKeyPressed, fires
  /// OnKey, goes to the output, and releases a latched Shift, Alt Gr and Ctrl
  /// that no finger holds. A click that a held press already typed, or one
  /// on a key whose key was freed, does nothing.
  void KeyClick(TObject* sender);
  /// Latches Shift, as a tap on a Shift key does: releases Alt Gr first,
  /// shows the shifted captions, lights the Shift keys and fires
  /// OnShiftStateChange(true). While Shift is latched it releases it instead.
  void SetShiftState();
  /// Releases Shift and Caps Lock: the normal captions, the modifier keys
  /// unlit, then OnShiftStateChange(false).
  void ClearShiftState();
  /// Turns Caps Lock on (the shifted captions, OnShiftStateChange(true)), or,
  /// while Shift or Caps Lock is on, both off; then fires OnCapsStateChange
  /// with the new state.
  void ToggleCapsState();
  /// Latches or releases Alt Gr: a latched Shift or Caps Lock is released
  /// first (with its events), the keys show their Alt Gr or normal
  /// captions, and OnAltGrStateChange fires with the new state.
  void ToggleAltGrState();
  /// Switches Ctrl, lights the Ctrl keys while it is on, and raises
  /// OnCtrlStateChange.
  void ToggleCtrlState();
  /// The level the keys type at now, as KeyLevel() reads it.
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
  /// The first key whose caption at level is caption, or nil.
  TKey* SearchKey(const std::string& caption, TKeyLevel level) const;
  /// The first key whose value at level is value, or nil.
  TKey* SearchKey(TKeyLevel level, const std::string& value) const;
  /// The first key of kind whose caption at level is caption (any caption
  /// when it is ""), or nil.
  TKey* SearchKey(TKeyType kind, const std::string& caption, TKeyLevel level) const;
  /// Replaces the keys by those of the layout file, which becomes the
  /// layout that pages are looked for beside.
  /// fileName is a compiled layout (.kly) or a JSON layout (a file that
  /// starts with '{'), whose keys may list alternates of their own. The keys
  /// change only once the whole file has been read: on an error they stay
  /// as they were, and it raises Exception "File NAME not found!" when there
  /// is no such file, EFOpenError naming the file and the system's reason
  /// when it cannot be opened, EReadError naming the key and the value that
  /// are damaged, or EParserError naming the line and key of bad JSON. The
  /// new keys are not fitted: call ResizeKeyboard (LoadShippedLayout does).
  void LoadKeyLayout(const std::string& fileName);
  /// Writes the keys shown to fileName as a compiled layout (.kly). The file
  /// is replaced only once the whole layout is written; when it cannot be,
  /// it raises EFCreateError naming the file and the reason, and the old
  /// file stays.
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
  TTracked<TWinControl> FScanBar;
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
