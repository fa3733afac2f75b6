#pragma once
// Key presses typed into the focused window of an X11 display.

#include <memory>
#include <string>

#include "tastora/platform/core/Export.h"
#include "tastora/runtime/desktop/DesktopOutput.h"

TASTORA_API_BEGIN

namespace tastora {

/// Types each stroke into the window that has the focus on the X display
/// that the program's windows are on ($DISPLAY), as key events made by the
/// XTest extension. Characters go to the keys of the server's current
/// keymap, with the Shift, Alt Gr or other modifiers that their level
/// needs; a character that the keymap lacks is bound to a spare keycode for
/// the moment and the keycode is cleared again a little later (clients read
/// the keymap only after the key event reaches them). The modifiers held on
/// the on-screen keyboard (Ctrl) are pressed around the key.
///
/// Every key that goes down comes up again in the same write to the
/// display, so nothing stays pressed when the program ends, is killed or
/// loses its display.
class TXTestOutput : public TKeyOutput {
  TASTORA_CLASS(TXTestOutput, TKeyOutput)
 public:
  /// Connects to $DISPLAY. Raises EDesktopOutput saying why when keys
  /// cannot be typed there: no display, no XTEST or XKB extension, a
  /// display that is not this user's own.
  TXTestOutput();
  /// Clears the keycodes that are still bound.
  ~TXTestOutput() override;

  void Send(TTastora& keyboard, const TKeyStroke& stroke) override;
  /// Types stroke; Send without a keyboard.
  void Type(const TKeyStroke& stroke);
  /// Clears every spare keycode bound so far, at once.
  void RestoreSpareKeys();
  /// Spare keycodes bound to characters now.
  int BoundSpareKeys() const;
  /// The display's name, as messages show it.
  std::string DisplayName() const;

 private:
  struct TImpl;
  std::unique_ptr<TImpl> F;
};

}  // namespace tastora

TASTORA_API_END
