#pragma once
// Where a keyboard's key presses go: the linked control of the host form, or
// an output of the application's choice (the desktop's focused window).

#include <string>

#include "tastora/platform/controls/ControlTypes.h"
#include "tastora/platform/core/Export.h"
#include "tastora/platform/core/Object.h"
#include "tastora/runtime/keys/KeyTypes.h"

TASTORA_API_BEGIN

namespace tastora {

class TTastora;

/// What one press of a key that is not a modifier types.
struct TKeyStroke {
  /// The kind of the key pressed.
  TKeyType Kind = ktNormal;
  /// ktNormal: the key's value at the key level in force, exactly as stored
  /// (code-page bytes, no case conversion), one character per byte. Empty
  /// for the other kinds.
  std::string Text;
  /// The other kinds: the key they press (VK_RETURN, VK_TAB, VK_BACK,
  /// VK_ESCAPE, VK_INSERT ... VK_DOWN); 0 for keys that send nothing (the
  /// modifiers and ktFunction, which the application handles in OnKey).
  int VirtualKey = 0;
  /// The modifiers held on the keyboard while the key was pressed: ssShift
  /// for a latched Shift (not Caps Lock, which shifts only characters) and
  /// ssCtrl for a held Ctrl. The characters of Text already carry their
  /// level; an output applies ssShift to them only where the target needs
  /// it to make that character.
  TShiftState Modifiers;

  /// Equal when every field is.
  bool operator==(const TKeyStroke&) const = default;
};

/// Receives a keyboard's key presses. A keyboard hands each press of a key
/// that is not a modifier to one output, after OnKey and before a latched
/// Shift or Alt Gr is released; the application chooses it with
/// TTastora::SetOutput. The default is the linked control.
class TKeyOutput : public TObject {
  TASTORA_CLASS(TKeyOutput, TObject)
 public:
  /// Types stroke. keyboard is the one that was pressed; a handler that
  /// runs inside (a linked control's) may free it.
  virtual void Send(TTastora& keyboard, const TKeyStroke& stroke) = 0;
};

/// The output to the keyboard's linked control, as a physical keyboard would
/// have typed into it: one WM_CHAR per character of the value (ktNormal),
/// WM_CHAR 13, 9 and 8 for Enter, Tab and Backspace, a WM_KEYDOWN of the
/// virtual key for the others, each with lParam 0. Nothing without a linked
/// control.
class TLinkedControlOutput : public TKeyOutput {
  TASTORA_CLASS(TLinkedControlOutput, TKeyOutput)
 public:
  void Send(TTastora& keyboard, const TKeyStroke& stroke) override;
  /// The one instance that every keyboard without an output of its own uses.
  static TLinkedControlOutput& Shared();
};

/// The key that a kind presses, as TKeyStroke::VirtualKey gives it.
int VirtualKeyOf(TKeyType kind);

}  // namespace tastora

TASTORA_API_END
