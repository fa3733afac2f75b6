#pragma once
// The presses on a keyboard's keys: each pointer (the mouse, every finger)
// that holds a key is a press of its own, which goes through its phases:
//
//   press    the pointer comes down on a key;
//   hold     it stays there for the key's delay: a repeating key starts to
//            repeat, a character key with alternates opens them;
//   release  it lifts on the key, and the key types (a click);
//   cancel   it slides off the key, another press takes it over (the
//            alternates), or the keys are rebuilt: nothing more is typed.
//
// A plain tap is a press and a release: the key control's click, which
// types exactly as a click always did. What a hold does comes on top:
// repeats are outputs of their own, a press taken over by the alternates
// types the alternate it lifts on. Several fingers at once: a finger that
// holds Shift, Alt Gr or Ctrl applies it to every key that another finger
// taps meanwhile (a chord), and a press on any other key first types the
// keys still held before it, so that quick typing with two thumbs keeps
// every tap in the order of the presses.
//
// The timers are the platform's, on its replaceable clock, so that holds
// run headless and exactly.

#include <cstdint>
#include <memory>
#include <vector>

#include "tastora/platform/core/Export.h"
#include "tastora/platform/core/Tracked.h"
#include "tastora/platform/input/Mouse.h"
#include "tastora/runtime/keys/KeyTypes.h"

TASTORA_API_BEGIN

namespace tastora {

class TAlternatesPopup;
class TKey;
class TKeyControl;
class TTastora;
class TTimer;
class TObject;

/// The phases of a press on a key, as OnKeyPhase reports them.
enum TPressPhase : uint8_t {
  ppPress,    ///< The pointer came down on the key.
  ppHold,     ///< It stayed for the key's delay: a repeat starts or the alternates open.
  ppRelease,  ///< It lifted on the key, which types.
  ppCancel    ///< It slid off, was taken over or the keys were rebuilt: nothing more is typed.
};

/// The name of a phase ("ppPress").
const char* PressPhaseName(TPressPhase phase);

/// The presses held on one keyboard's keys, one per pointer, with their
/// timers; the keyboard owns it and feeds it its key controls' pointer
/// events.
class TPressTracker {
 public:
  /// The presses of keyboard's keys; the keyboard makes its own.
  explicit TPressTracker(TTastora& keyboard);
  ~TPressTracker();
  TPressTracker(const TPressTracker&) = delete;
  TPressTracker& operator=(const TPressTracker&) = delete;

  ///@{
  /// What the input dispatch reports for a key control: pointer came down
  /// on control, moved to screen (a screen point) or lifted there.
  void Press(TPointerId pointer, TKeyControl& control);
  void Move(TPointerId pointer, TPoint screen);
  void Release(TPointerId pointer, TPoint screen);
  ///@}
  /// Ends pointer's press without typing anything more.
  void Cancel(TPointerId pointer);
  /// Ends every press without typing (the key controls are rebuilt).
  void CancelAll();

  /// Whether the click that the dispatch gives control after its release
  /// is one the press already typed (or cancelled); the mark is used up.
  bool SwallowsClick(const TKeyControl* control);

  /// The presses that are held, in the order they came down.
  int PressCount() const { return static_cast<int>(FPresses.size()); }
  /// The key that the press at index (0 to PressCount() - 1) holds, nil
  /// once that key is freed; std::out_of_range for an index past them.
  TKey* PressedKey(int index) const;

  /// The alternates that a long press opened, or nil.
  TAlternatesPopup* Popup() const;

  /// Whether key repeats on this keyboard, as the table of kinds says with
  /// the keyboard's RepeatCharacters.
  bool KeyRepeats(const TKey& key) const;
  /// Whether a finger holds a modifier of kind for the keys that others
  /// tap: the keys' clicks leave it on.
  bool HoldsModifier(TKeyType kind) const;
  /// Whether a kind is a modifier that a held finger applies to the taps of
  /// the others.
  static bool KindChords(TKeyType kind);

 private:
  struct TPress;
  TPress* Find(TPointerId pointer) const;
  void Remove(TPress* press);
  void Phase(TPress& press, TPressPhase phase);
  void StartHoldTimer(TPress& press);
  void HoldTimer(TPress& press);
  void Repeat(TPress& press);
  void OpenAlternates(TPress& press);
  void TypeEarlierPresses(TPress& press);
  void ApplyHeldModifiers(TPress& except);
  void LiftModifier(TPress& press);
  /// Slow keys: the press has not been held long enough to count.
  bool TooShort(const TPress& press) const;
  /// Bounce keys: a press of key now is a bounce of its last release.
  bool Bounces(const TKey& key) const;

  TTastora& FKeyboard;
  std::vector<std::unique_ptr<TPress>> FPresses;
  TTracked<TKeyControl> FSwallowClick;
  TTracked<TKey> FLastTyped;
  int64_t FLastTypedUp = 0;
};

}  // namespace tastora

TASTORA_API_END
