#include "tastora/runtime/keyboard/PressTracker.h"

#include <algorithm>

#include "tastora/platform/forms/Timer.h"
#include "tastora/runtime/keyboard/Alternates.h"
#include "tastora/runtime/keyboard/AlternatesPopup.h"
#include "tastora/platform/input/Screen.h"
#include "tastora/runtime/keyboard/Tastora.h"
#include "tastora/runtime/keys/KeyControl.h"
#include "tastora/runtime/keys/KeyKinds.h"

namespace tastora {

namespace {

bool Inside(const TControl& control, TPoint screen) {
  TPoint origin = BoundsOriginOnScreen(control);
  return screen.x >= origin.x && screen.y >= origin.y && screen.x < origin.x + control.Width() &&
         screen.y < origin.y + control.Height();
}

}  // namespace

const char* PressPhaseName(TPressPhase phase) {
  switch (phase) {
    case ppPress: return "ppPress";
    case ppHold: return "ppHold";
    case ppRelease: return "ppRelease";
    case ppCancel: return "ppCancel";
  }
  return "";
}

struct TPressTracker::TPress {
  TPointerId Pointer = kMousePointer;
  TTracked<TKeyControl> Control;
  TTracked<TKey> Key;
  TKeyType Kind = ktNormal;
  /// The hold's delay has passed.
  bool Held = false;
  /// Its output is made already (a repeat, or a later press typed it):
  /// the lift types nothing more.
  bool Typed = false;
  /// It slid off or was taken over: it types nothing and reports no release.
  bool Cancelled = false;
  /// A modifier held while another key was pressed: it stays on while it
  /// is held, and its lift turns it off instead of latching.
  bool Chorded = false;
  /// The hold's timer counts repeats (else it opens the alternates).
  bool Repeats = false;
  std::unique_ptr<TTimer> Timer;
  /// The alternates that took the press over.
  std::unique_ptr<TAlternatesPopup> Popup;
  /// When it came down, on the timers' clock.
  int64_t Down = 0;
};

TPressTracker::TPressTracker(TTastora& keyboard) : FKeyboard(keyboard) {}

TPressTracker::~TPressTracker() = default;

bool TPressTracker::KeyRepeats(const TKey& key) const {
  return KindRepeats(key.KeyType(), key.GetKeyValue(klNormal), FKeyboard.RepeatCharacters());
}

bool TPressTracker::KindChords(TKeyType kind) { return kind == ktShift || kind == ktAltGr || kind == ktCtrl; }

TPressTracker::TPress* TPressTracker::Find(TPointerId pointer) const {
  for (const auto& press : FPresses)
    if (press->Pointer == pointer) return press.get();
  return nullptr;
}

void TPressTracker::Remove(TPress* press) {
  auto it = std::find_if(FPresses.begin(), FPresses.end(), [&](const auto& p) { return p.get() == press; });
  if (it != FPresses.end()) FPresses.erase(it);
}

TAlternatesPopup* TPressTracker::Popup() const {
  for (const auto& press : FPresses)
    if (press->Popup) return press->Popup.get();
  return nullptr;
}

TKey* TPressTracker::PressedKey(int index) const { return FPresses.at(static_cast<size_t>(index))->Key; }

void TPressTracker::Phase(TPress& press, TPressPhase phase) {
  TKeyPhaseEvent handler = FKeyboard.OnKeyPhase;
  handler(&FKeyboard, press.Key, phase);
}

bool TPressTracker::SwallowsClick(const TKeyControl* control) {
  if (control == nullptr || FSwallowClick.Get() != control) return false;
  FSwallowClick = nullptr;
  return true;
}

void TPressTracker::Press(TPointerId pointer, TKeyControl& control) {
  FSwallowClick = nullptr;
  if (TPress* old = Find(pointer)) Remove(old);
  if (!control.Key) return;
  auto press = std::make_unique<TPress>();
  press->Pointer = pointer;
  press->Control = &control;
  press->Key = control.Key.Get();
  press->Kind = control.Key->KeyType();
  press->Down = TTimer::Now();
  // A bounce of the key just typed is no press at all: its lift and its
  // click type nothing.
  press->Cancelled = Bounces(*press->Key);
  TPress& added = *press;
  FPresses.push_back(std::move(press));
  if (added.Cancelled) return;
  // The handlers below may free the keyboard, and with it this tracker,
  // or end the press: each step looks again.
  TTracked<TTastora> self(&FKeyboard);
  TypeEarlierPresses(added);
  if (!self || Find(pointer) == nullptr) return;
  if (!KindChords(Find(pointer)->Kind)) ApplyHeldModifiers(*Find(pointer));
  if (!self || Find(pointer) == nullptr) return;
  Phase(*Find(pointer), ppPress);
  if (!self || Find(pointer) == nullptr) return;
  StartHoldTimer(*Find(pointer));
}

void TPressTracker::TypeEarlierPresses(TPress& latest) {
  // Keys still held when another comes down are typed now, in the order of
  // their presses; a held modifier stays held for a chord.
  std::vector<TPointerId> earlier;
  std::vector<TPointerId> popups;
  for (const auto& press : FPresses)
    if (press.get() != &latest && press->Popup) popups.push_back(press->Pointer);
  // Alternates open under another finger close without typing.
  for (TPointerId pointer : popups) Cancel(pointer);
  for (const auto& press : FPresses)
    if (press.get() != &latest && !press->Typed && !press->Cancelled && !KindChords(press->Kind))
      earlier.push_back(press->Pointer);
  TTracked<TTastora> self(&FKeyboard);
  for (TPointerId pointer : earlier) {
    TPress* press = Find(pointer);
    if (press == nullptr) continue;
    if (TooShort(*press)) {
      // Under slow keys a key not held long enough was a brush.
      Cancel(pointer);
      if (!self) return;
      continue;
    }
    press->Typed = true;
    press->Timer.reset();
    TTracked<TKeyControl> control = press->Control;
    if (control) FKeyboard.KeyClick(control);
    if (!self) return;
  }
}

void TPressTracker::ApplyHeldModifiers(TPress& except) {
  std::vector<TPointerId> held;
  for (const auto& press : FPresses)
    if (press.get() != &except && KindChords(press->Kind) && !press->Cancelled) held.push_back(press->Pointer);
  TTracked<TTastora> self(&FKeyboard);
  for (TPointerId pointer : held) {
    TPress* press = Find(pointer);
    if (press == nullptr) continue;
    press->Chorded = true;
    if (press->Kind == ktShift && !FKeyboard.ShiftState()) FKeyboard.SetShiftState();
    else if (press->Kind == ktAltGr && !FKeyboard.AltGrState()) FKeyboard.ToggleAltGrState();
    else if (press->Kind == ktCtrl && !FKeyboard.CtrlState()) FKeyboard.ToggleCtrlState();
    if (!self) return;
  }
}

void TPressTracker::LiftModifier(TPress& press) {
  // The modifier goes off with the finger that held it (Caps Lock stays).
  if (!press.Chorded) return;
  press.Chorded = false;
  if (press.Kind == ktShift && FKeyboard.ShiftState() && !FKeyboard.CapsState()) FKeyboard.ClearShiftState();
  else if (press.Kind == ktAltGr && FKeyboard.AltGrState()) FKeyboard.ToggleAltGrState();
  else if (press.Kind == ktCtrl && FKeyboard.CtrlState()) FKeyboard.ToggleCtrlState();
}

bool TPressTracker::HoldsModifier(TKeyType kind) const {
  for (const auto& press : FPresses)
    if (press->Kind == kind && press->Chorded && !press->Cancelled) return true;
  return false;
}

void TPressTracker::StartHoldTimer(TPress& press) {
  press.Repeats = KeyRepeats(*press.Key);
  uint32_t delay = press.Repeats ? FKeyboard.RepeatDelay() : press.Kind == ktNormal ? FKeyboard.LongPressDelay() : 0;
  if (delay == 0) return;
  // Under slow keys the hold counts from when the key is taken.
  delay += FKeyboard.SlowKeysDelay();
  press.Timer = std::make_unique<TTimer>(nullptr);
  press.Timer->SetInterval(delay);
  TPointerId pointer = press.Pointer;
  press.Timer->OnTimer = TNotifyEvent::Function([this, pointer](TObject*) {
    if (TPress* p = Find(pointer)) HoldTimer(*p);
  });
}

void TPressTracker::HoldTimer(TPress& press) {
  TPointerId pointer = press.Pointer;
  TTracked<TTastora> self(&FKeyboard);
  if (!press.Repeats) {
    OpenAlternates(press);
    return;
  }
  if (!press.Held) {
    press.Held = true;
    // From here on the timer counts the repeats.
    press.Timer->SetInterval(FKeyboard.RepeatInterval());
    Phase(press, ppHold);
    if (!self || Find(pointer) == nullptr) return;
  }
  Repeat(*Find(pointer));
}

void TPressTracker::OpenAlternates(TPress& press) {
  TPointerId pointer = press.Pointer;
  press.Timer.reset();
  if (!press.Control || !press.Key) return;
  std::vector<std::string> alternates = KeyAlternates(*press.Key, FKeyboard.GetKeyLevel(), FKeyboard.Language());
  // A key without alternates goes on as a plain press.
  if (alternates.empty()) return;
  TTracked<TTastora> self(&FKeyboard);
  press.Held = true;
  Phase(press, ppHold);
  TPress* p = Find(pointer);
  if (!self || p == nullptr || !p->Control) return;
  // The alternates take the press over: the key's press is cancelled, and
  // the lift types the alternate under the finger, if any.
  p->Popup = std::make_unique<TAlternatesPopup>(*p->Control, alternates);
  FKeyboard.UpdatePreview();
  p->Control->SetDown(false);
  p->Typed = true;
  Phase(*p, ppCancel);
}

void TPressTracker::Repeat(TPress& press) {
  // Each repeat is an output of its own: the key's click, with a modifier
  // that another finger holds applied again.
  TPointerId pointer = press.Pointer;
  press.Typed = true;
  TTracked<TTastora> self(&FKeyboard);
  ApplyHeldModifiers(press);
  if (!self) return;
  TPress* p = Find(pointer);
  if (p == nullptr || !p->Control || p->Cancelled) return;
  TTracked<TKeyControl> control = p->Control;
  FKeyboard.KeyClick(control);
}

void TPressTracker::Move(TPointerId pointer, TPoint screen) {
  TPress* press = Find(pointer);
  if (press == nullptr || press->Cancelled || !press->Control) return;
  if (press->Popup) press->Popup->Follow(screen);
  else if (!Inside(*press->Control, screen)) Cancel(pointer);
}

void TPressTracker::Cancel(TPointerId pointer) {
  TPress* press = Find(pointer);
  if (press == nullptr || press->Cancelled) return;
  // The record stays until the pointer lifts, so that a lift back on the
  // key types nothing either.
  press->Cancelled = true;
  press->Timer.reset();
  // The key shows up again at once, not when the finger lifts elsewhere.
  if (press->Control) press->Control->SetDown(false);
  // A press that the alternates took over was reported cancelled then.
  bool reported = press->Popup != nullptr;
  press->Popup.reset();
  TTracked<TTastora> self(&FKeyboard);
  if (KindChords(press->Kind)) LiftModifier(*press);
  if (!self || (press = Find(pointer)) == nullptr || reported) return;
  Phase(*press, ppCancel);
}

void TPressTracker::Release(TPointerId pointer, TPoint screen) {
  TPress* press = Find(pointer);
  if (press == nullptr) return;
  TTracked<TTastora> self(&FKeyboard);
  if (press->Popup) {
    press->Popup->Follow(screen);
    int selected = press->Popup->Selected();
    std::string alternate = selected >= 0 ? press->Popup->Alternate(selected) : std::string();
    TTracked<TKey> key = press->Key;
    FSwallowClick = press->Control.Get();
    Remove(press);
    if (selected >= 0 && key) FKeyboard.TypeAlternate(key, alternate);
    return;
  }
  bool inside = press->Control && Inside(*press->Control, screen);
  if (!press->Cancelled && !press->Typed && !press->Chorded && TooShort(*press)) {
    Cancel(pointer);
    if (!self) return;
    press = Find(pointer);
    if (press == nullptr) return;
  }
  if (!press->Cancelled && !inside) {
    Cancel(pointer);
    if (!self) return;
  }
  press = Find(pointer);
  if (press == nullptr) return;
  press->Timer.reset();
  if (press->Cancelled) {
    FSwallowClick = press->Control.Get();
    Remove(press);
    return;
  }
  Phase(*press, ppRelease);
  if (!self || (press = Find(pointer)) == nullptr) return;
  FLastTyped = press->Key;
  FLastTypedUp = TTimer::Now();
  bool typesOnClick = !press->Typed && !press->Chorded;
  if (!typesOnClick) FSwallowClick = press->Control.Get();
  if (press->Chorded) {
    LiftModifier(*press);
    if (!self || (press = Find(pointer)) == nullptr) return;
  } else if (typesOnClick) {
    ApplyHeldModifiers(*press);
    if (!self || (press = Find(pointer)) == nullptr) return;
  }
  Remove(press);
}

bool TPressTracker::TooShort(const TPress& press) const {
  uint32_t slow = FKeyboard.SlowKeysDelay();
  return slow > 0 && TTimer::Now() - press.Down < slow;
}

bool TPressTracker::Bounces(const TKey& key) const {
  uint32_t bounce = FKeyboard.BounceKeysDelay();
  return bounce > 0 && FLastTyped.Get() == &key && TTimer::Now() - FLastTypedUp < bounce;
}

void TPressTracker::CancelAll() {
  FPresses.clear();
  FSwallowClick = nullptr;
}

}  // namespace tastora
