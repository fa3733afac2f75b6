// The output of key presses: the stroke a key makes, and its delivery to the
// linked control.

#include "tastora/runtime/keyboard/KeyOutput.h"

#include "tastora/platform/controls/Messages.h"
#include "tastora/runtime/keyboard/Tastora.h"
#include "tastora/runtime/keys/KeyKinds.h"

namespace tastora {

int VirtualKeyOf(TKeyType kind) {
  const TKeyKind& k = KeyKindOf(kind);
  return k.Output == koCharacter || k.Output == koKeyDown ? k.Code : 0;
}

TLinkedControlOutput& TLinkedControlOutput::Shared() {
  static TLinkedControlOutput output;
  return output;
}

void TLinkedControlOutput::Send(TTastora& keyboard, const TKeyStroke& stroke) {
  if (keyboard.LinkedControl() == nullptr) return;
  const TKindOutput output = KeyKindOf(stroke.Kind).Output;
  if (output == koValue) {
    // Each message goes to the control linked at that moment, and sending
    // stops when none is, or when the control's handling freed the
    // keyboard. The modifiers go with every message, as a physical
    // keyboard's do: Ctrl makes an edit's commands.
    TTracked<TTastora> self(&keyboard);
    for (unsigned char byte : stroke.Text) {
      if (!self || keyboard.LinkedControl() == nullptr) break;
      keyboard.LinkedControl()->Perform(WM_CHAR, byte, 0, stroke.Modifiers);
    }
  } else if (output == koCharacter) {
    // Enter, Tab and Backspace reach an edit as typed characters.
    keyboard.LinkedControl()->Perform(WM_CHAR, stroke.VirtualKey, 0, stroke.Modifiers);
  } else if (output == koKeyDown) {
    keyboard.LinkedControl()->Perform(WM_KEYDOWN, stroke.VirtualKey, 0, stroke.Modifiers);
  }
}

TKeyStroke TTastora::StrokeOf(const TKey& key) const {
  TKeyStroke stroke;
  stroke.Kind = key.KeyType();
  // Taken once, before anything is sent.
  if (KeyKindOf(stroke.Kind).Output == koValue) stroke.Text = key.GetKeyValue(GetKeyLevel());
  stroke.VirtualKey = VirtualKeyOf(stroke.Kind);
  if (FShiftState && !FCapsState) stroke.Modifiers.Include(ssShift);
  if (FCtrlState) stroke.Modifiers.Include(ssCtrl);
  return stroke;
}

void TTastora::SetOutput(TKeyOutput* value) { FOutput = value; }

void TTastora::DoLinkedControlAction(TKey* key) { SendStroke(StrokeOf(*key)); }

void TTastora::SendStroke(const TKeyStroke& stroke) {
  if (FSpeaker) SpeakStroke(*FSpeaker, stroke);
  TKeyOutput& output = FOutput ? *FOutput : TLinkedControlOutput::Shared();
  output.Send(*this, stroke);
}

}  // namespace tastora
