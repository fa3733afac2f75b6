// The output of key presses: the stroke a key makes, and its delivery to the
// linked control.

#include "tastora/runtime/keyboard/KeyOutput.h"

#include "tastora/platform/controls/Messages.h"
#include "tastora/runtime/keyboard/Tastora.h"

namespace tastora {

namespace {

// Enter, Tab and Backspace reach an edit as typed characters: their codes
// are the characters' own.
bool TypedAsCharacter(int virtualKey) {
  return virtualKey == VK_RETURN || virtualKey == VK_TAB || virtualKey == VK_BACK;
}

}  // namespace

int VirtualKeyOf(TKeyType kind) {
  switch (kind) {
    case ktEscape: return VK_ESCAPE;
    case ktEnter: return VK_RETURN;
    case KtTab: return VK_TAB;
    case ktBackspace: return VK_BACK;
    case ktInsert: return VK_INSERT;
    case ktDelete: return VK_DELETE;
    case ktHome: return VK_HOME;
    case ktEnd: return VK_END;
    case ktPageUp: return VK_PRIOR;
    case ktPageDown: return VK_NEXT;
    case ktLeft: return VK_LEFT;
    case ktRight: return VK_RIGHT;
    case ktUp: return VK_UP;
    case ktDown: return VK_DOWN;
    default: return 0;
  }
}

TLinkedControlOutput& TLinkedControlOutput::Shared() {
  static TLinkedControlOutput output;
  return output;
}

void TLinkedControlOutput::Send(TTastora& keyboard, const TKeyStroke& stroke) {
  if (keyboard.LinkedControl() == nullptr) return;
  if (stroke.Kind == ktNormal) {
    // Each message goes to the control linked at that moment, and sending
    // stops when none is, or when the control's handling freed the
    // keyboard.
    TTracked<TTastora> self(&keyboard);
    for (unsigned char byte : stroke.Text) {
      if (!self || keyboard.LinkedControl() == nullptr) break;
      keyboard.LinkedControl()->Perform(WM_CHAR, byte, 0);
    }
  } else if (TypedAsCharacter(stroke.VirtualKey)) {
    keyboard.LinkedControl()->Perform(WM_CHAR, stroke.VirtualKey, 0);
  } else if (stroke.VirtualKey != 0) {
    keyboard.LinkedControl()->Perform(WM_KEYDOWN, stroke.VirtualKey, 0);
  }
}

TKeyStroke TTastora::StrokeOf(const TKey& key) const {
  TKeyStroke stroke;
  stroke.Kind = key.KeyType();
  // Taken once, before anything is sent.
  if (stroke.Kind == ktNormal) stroke.Text = key.GetKeyValue(GetKeyLevel());
  stroke.VirtualKey = VirtualKeyOf(stroke.Kind);
  if (FShiftState && !FCapsState) stroke.Modifiers.Include(ssShift);
  return stroke;
}

void TTastora::SetOutput(TKeyOutput* value) { FOutput = value; }

void TTastora::DoLinkedControlAction(TKey* key) {
  TKeyOutput& output = FOutput ? *FOutput : TLinkedControlOutput::Shared();
  output.Send(*this, StrokeOf(*key));
}

}  // namespace tastora
