// Key presses and the modifier state machine; the output of the keys
// pressed is KeyOutput.cpp.

#include "tastora/platform/core/SysUtils.h"
#include "tastora/runtime/keyboard/Tastora.h"
#include "tastora/runtime/keys/KeyKinds.h"

namespace tastora {

void TTastora::KeyClick(TObject* sender) {
  auto* control = As<TKeyControl>(sender);
  if (control == nullptr) RaiseInvalidCast();
  // The click after a press that typed already (a repeat, a later press,
  // a chord) or was cancelled.
  if (FPresses->SwallowsClick(control)) return;
  // A press that was a switch of the scanning.
  if (FSwitchPressed.Get() == control) {
    FSwitchPressed = nullptr;
    return;
  }
  // A control whose key was freed has nothing to type.
  TTracked<TKey> key = control->Key;
  if (!key) return;
  // A handler may free the keyboard (or the form that owns it), the key or
  // its control: after each one the click goes on only with what is left.
  TTracked<TTastora> self(this);
  if (FBeepOnKeyPressed) Beep();
  Flash(control);

  switch (key->KeyType()) {
    case ktCapsLock:
      ToggleCapsState();
      if (self) SpeakModifier(ktCapsLock, FCapsState);
      return;
    case ktShift:
      if (FCapsState) ToggleCapsState();
      else SetShiftState();
      if (self) SpeakModifier(ktShift, FShiftState || FCapsState);
      return;
    case ktAltGr:
      ToggleAltGrState();
      if (self) SpeakModifier(ktAltGr, FAltGrState);
      return;
    case ktCtrl:
      ToggleCtrlState();
      if (self) SpeakModifier(ktCtrl, FCtrlState);
      return;
    case ktPage:
      // The page takes the keys' place; the modifiers stay as they are.
      ShowPage(key->GetKeyValue(klNormal));
      return;
    default:
      break;
  }

  TypeKey(key, key->GetKeyValue(GetKeyLevel()), false);
}

void TTastora::TypeAlternate(TKey* key, const std::string& alternate) {
  if (key == nullptr) return;
  if (FBeepOnKeyPressed) Beep();
  TypeKey(key, alternate, true);
}

void TTastora::TypeKey(TKey* typed, const std::string& keyValue, bool alternate) {
  TTracked<TKey> key = typed;
  TTracked<TTastora> self(this);
  std::string value = keyValue;
  if (FCharCase == ecUpperCase) value = UpperCase(value);
  else if (FCharCase == ecLowerCase) value = LowerCase(value);

  TKeyEvent onKey = OnKey;
  onKey(this, key, GetKeyLevel(), value);
  if (!self) return;
  // The output goes as long as the key lives: also when the handler rebuilt
  // the key controls, and for a control of the application's own. It reads
  // the key's value again, uncased; an alternate goes as it is.
  if (key) {
    TKeyStroke stroke = StrokeOf(*key);
    if (alternate) stroke.Text = keyValue;
    SendStroke(stroke);
  }
  if (!self) return;
  // A modifier that a finger holds stays on for the next key.
  if (FShiftState && !FCapsState && !FPresses->HoldsModifier(ktShift)) ClearShiftState();
  if (!self) return;
  if (FAltGrState && !FPresses->HoldsModifier(ktAltGr)) ToggleAltGrState();
  if (!self) return;
  if (FCtrlState && !FPresses->HoldsModifier(ktCtrl)) ToggleCtrlState();
}

void TTastora::SpeakModifier(TKeyType kind, bool on) {
  if (FSpeaker) FSpeaker->SpeakText(std::string(KeyKindOf(kind).Label) + (on ? " on" : " off"));
}

void TTastora::ShowLevelCaptions(TKeyLevel level) {
  for (const TKey* key : *FKeys)
    if (key->KeyType() == ktNormal && key->Control != nullptr) key->Control->SetText(key->GetKeyCaption(level));
}

void TTastora::SetModifierColor(TKeyType kind, bool highlighted) {
  for (const TKey* key : *FKeys)
    if (key->KeyType() == kind && key->Control != nullptr)
      key->Control->Font().SetColor(highlighted ? FHighlightColor : key->Font().Color());
}

void TTastora::SetShiftState() {
  TTracked<TTastora> self(this);
  if (FAltGrState) ToggleAltGrState();
  if (!self) return;
  if (FShiftState) {
    ClearShiftState();
    return;
  }
  for (const TKey* key : *FKeys) {
    TKeyControl* control = key->Control;
    if (control == nullptr) continue;
    if (key->KeyType() == ktNormal) control->SetText(key->GetKeyCaption(klShift));
    if (key->KeyType() == ktShift && !FCapsState) control->Font().SetColor(FHighlightColor);
    if (key->KeyType() == ktCapsLock && FCapsState) control->Font().SetColor(FHighlightColor);
  }
  FShiftState = true;
  FWatchers.Notify();
  TShiftStateChange handler = OnShiftStateChange;
  handler(this, true);
}

void TTastora::ClearShiftState() {
  for (const TKey* key : *FKeys) {
    TKeyControl* control = key->Control;
    if (control == nullptr) continue;
    if (key->KeyType() == ktNormal) control->SetText(key->GetKeyCaption(klNormal));
    if (key->KeyType() == ktShift || key->KeyType() == ktCapsLock) control->Font().SetColor(key->Font().Color());
  }
  FShiftState = false;
  FCapsState = false;
  FWatchers.Notify();
  TShiftStateChange handler = OnShiftStateChange;
  handler(this, false);
}

void TTastora::ToggleCapsState() {
  TTracked<TTastora> self(this);
  if (FShiftState) {
    ClearShiftState();
  } else {
    FCapsState = true;
    SetShiftState();
  }
  if (!self) return;
  TCapsStateChange handler = OnCapsStateChange;
  handler(this, FCapsState);
}

void TTastora::ToggleAltGrState() {
  TTracked<TTastora> self(this);
  if (FShiftState) {
    bool wasCaps = FCapsState;
    ClearShiftState();
    if (!self) return;
    if (wasCaps) {
      TCapsStateChange handler = OnCapsStateChange;
      handler(this, false);
      if (!self) return;
    }
  }
  bool beginning = !FAltGrState;
  ShowLevelCaptions(beginning ? klAltGr : klNormal);
  SetModifierColor(ktAltGr, beginning);
  FAltGrState = !FAltGrState;
  FWatchers.Notify();
  TAltGrStateChange handler = OnAltGrStateChange;
  handler(this, FAltGrState);
}

void TTastora::ToggleCtrlState() {
  FCtrlState = !FCtrlState;
  SetModifierColor(ktCtrl, FCtrlState);
  FWatchers.Notify();
  TCtrlStateChange handler = OnCtrlStateChange;
  handler(this, FCtrlState);
}

TKeyLevel TTastora::GetKeyLevel() const {
  if (FShiftState || FCapsState) return klShift;
  if (FAltGrState) return klAltGr;
  return klNormal;
}

}  // namespace tastora
