// The published properties of the keyboard, in the order of its type
// information, after those it inherits.

#include "tastora/runtime/keyboard/TastoraTypeInfo.h"

#include "tastora/platform/streaming/ClassRegistry.h"
#include "tastora/platform/streaming/TypeInfo.h"
#include "tastora/runtime/keyboard/Tastora.h"

namespace tastora {

// The list carries names without values, so a name finds its level by position alone: keep the
// order of the level enum. It is built on the first call and the same object is returned after
// that, so callers may keep the reference.
const TEnumNames& KeyLevelNames() {
  static const TEnumNames n{"klNormal", "klShift", "klAltGr"};
  return n;
}

// Matched by position as well: the name of a new mode goes at the place its value has in the enum.
const TEnumNames& ScanModeNames() {
  static const TEnumNames n{"smNone", "smRowColumn", "smStep"};
  return n;
}

// The order of these calls is the order of the properties, so a new one belongs at the end.
// Default only states which value counts as unchanged and is left out of a form; it sets nothing.
// It has to equal the value a new keyboard starts with: if RepeatDelay started at 300, a form
// saved with 500 would omit it and load as 300.
TASTORA_PUBLISHED(TTastora) {
  // A name alone publishes an inherited property with the accessors it already has; the Default
  // given here is the one that holds for the keyboard.
  b.Publish("BevelOuter").Default(bvNone);
  b.Publish("BevelInner").Default(bvNone);
  b.Publish("BevelWidth");
  b.Publish("BorderStyle");
  b.Publish("BorderWidth");
  b.Publish("Color").Default(clBtnFace);
  b.Publish("Enabled");
  b.Enum("CharCase", &TTastora::CharCase, &TTastora::SetCharCase, EditCharCaseNames()).Default(ecNormal);
  b.Boolean("BeepOnKeyPressed", &TTastora::BeepOnKeyPressed, &TTastora::SetBeepOnKeyPressed).Default(false);
  b.Component<TWinControl>("LinkedControl", &TTastora::LinkedControl, &TTastora::SetLinkedControl);
  // Written whatever its value, so a saved form does not depend on the colour a new keyboard
  // starts with.
  b.Color("HighlightColor", &TTastora::HighlightColor, &TTastora::SetHighlightColor).AlwaysStored();
  // The modifier states are read-only: shown, never stored.
  b.Boolean("ShiftState", &TTastora::ShiftState);
  b.Boolean("CapsState", &TTastora::CapsState);
  b.Boolean("AltGrState", &TTastora::AltGrState);
  // The nullptr stands where the setter would, which makes the level read-only like the states
  // above.
  b.Enum("KeyLevel", &TTastora::GetKeyLevel, nullptr, KeyLevelNames());
  // The collection stores its keys as its defined property Items.
  b.Object("Keys", &TTastora::GetKeys, &TTastora::SetKeys, TKeyCollection::StaticClass()).AlwaysStored();
  b.Event("OnKey", &TTastora::OnKey).Signature("TKeyEvent", {"Sender", "Key", "KeyLevel", "KeyValue"});
  b.Event("OnShiftStateChange", &TTastora::OnShiftStateChange).Signature("TShiftStateChange", {"Sender", "ShiftOn"});
  b.Event("OnCapsStateChange", &TTastora::OnCapsStateChange).Signature("TCapsStateChange", {"Sender", "CapsOn"});
  b.Event("OnAltGrStateChange", &TTastora::OnAltGrStateChange).Signature("TAltGrStateChange", {"Sender", "AltGrOn"});
  // The press handling's, after the keyboard's first ones.
  b.Integer("RepeatDelay", &TTastora::RepeatDelay, &TTastora::SetRepeatDelay).Default(500);
  b.Integer("RepeatInterval", &TTastora::RepeatInterval, &TTastora::SetRepeatInterval).Default(50);
  b.Boolean("RepeatCharacters", &TTastora::RepeatCharacters, &TTastora::SetRepeatCharacters).Default(false);
  b.Integer("LongPressDelay", &TTastora::LongPressDelay, &TTastora::SetLongPressDelay).Default(400);
  b.String("Language", &TTastora::Language, &TTastora::SetLanguage);
  b.Boolean("CtrlState", &TTastora::CtrlState);
  b.Event("OnCtrlStateChange", &TTastora::OnCtrlStateChange).Signature("TCtrlStateChange", {"Sender", "CtrlOn"});
  b.Event("OnKeyPhase", &TTastora::OnKeyPhase).Signature("TKeyPhaseEvent", {"Sender", "Key", "Phase"});
  // The look, after everything a keyboard had before it: at their defaults
  // none is written, so forms keep their bytes.
  b.String("Theme", &TTastora::Theme, &TTastora::SetTheme).Stored(+[](const TTastora& k) { return !k.Theme().empty(); });
  b.Boolean("CaptionScaling", &TTastora::CaptionScaling, &TTastora::SetCaptionScaling).Default(false);
  b.Boolean("KeyPreview", &TTastora::KeyPreview, &TTastora::SetKeyPreview).Default(true);
  // Access, after the look: none is written at its default.
  b.Enum("ScanMode", &TTastora::ScanMode, &TTastora::SetScanMode, ScanModeNames()).Default(smNone);
  b.Integer("ScanInterval", &TTastora::ScanInterval, &TTastora::SetScanInterval).Default(1000);
  b.Integer("ScanCycles", &TTastora::ScanCycles, &TTastora::SetScanCycles).Default(3);
  b.Integer("ScanPause", &TTastora::ScanPause, &TTastora::SetScanPause).Default(500);
  // The two scan keys are virtual-key codes kept as plain integers: Enter is 13 and Space is 32,
  // so a form that swaps them stores both numbers.
  b.Integer("ScanSelectKey", &TTastora::ScanSelectKey, &TTastora::SetScanSelectKey).Default(VK_RETURN);
  b.Integer("ScanMoveKey", &TTastora::ScanMoveKey, &TTastora::SetScanMoveKey).Default(VK_SPACE);
  b.Boolean("DwellClicking", &TTastora::DwellClicking, &TTastora::SetDwellClicking).Default(false);
  b.Integer("DwellTime", &TTastora::DwellTime, &TTastora::SetDwellTime).Default(800);
  b.Integer("SlowKeysDelay", &TTastora::SlowKeysDelay, &TTastora::SetSlowKeysDelay).Default(0);
  b.Integer("BounceKeysDelay", &TTastora::BounceKeysDelay, &TTastora::SetBounceKeysDelay).Default(0);
  b.Event("OnScanChange", &TTastora::OnScanChange);
}

// The properties are published before the class is registered; keep this order, so that a class
// found by its name already has them.
void RegisterTastoraClasses() {
  TASTORA_PUBLISH(TTastora);
  TASTORA_REGISTER_CLASS(TTastora);
}

}  // namespace tastora
