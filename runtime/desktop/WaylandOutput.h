#pragma once
// Key presses typed through a Wayland compositor's virtual keyboard.

#include <memory>
#include <string>

#include "tastora/platform/core/Export.h"
#include "tastora/runtime/desktop/DesktopOutput.h"

TASTORA_API_BEGIN

namespace tastora {

/// Types each stroke into the focused surface of the Wayland compositor
/// ($WAYLAND_DISPLAY) through a virtual keyboard of its own
/// (zwp_virtual_keyboard_v1, which wlroots compositors and phosh offer). Its
/// keymap is the one libxkbcommon takes from the environment
/// (XKB_DEFAULT_LAYOUT and the others, else its default), uploaded to the
/// compositor; characters go to its keys with the modifiers their level
/// needs, and the modifiers held on the on-screen keyboard (Ctrl) go with
/// them. A character that the keymap lacks goes on a spare key (one that
/// types nothing) of a keymap of the output's own, which is uploaded before
/// the key; when every spare key is taken, the one taken longest ago is
/// taken again. Every key that goes down comes up in the same flush.
class TWaylandOutput : public TKeyOutput {
  TASTORA_CLASS(TWaylandOutput, TKeyOutput)
 public:
  /// Connects to $WAYLAND_DISPLAY. Raises EDesktopOutput saying why when
  /// keys cannot be typed there: no compositor, one of another user, one
  /// that offers no virtual keyboard or refuses this client one.
  TWaylandOutput();
  ~TWaylandOutput() override;

  void Send(TTastora& keyboard, const TKeyStroke& stroke) override;
  /// Types stroke; Send without a keyboard.
  void Type(const TKeyStroke& stroke);

 private:
  struct TImpl;
  std::unique_ptr<TImpl> F;
};

}  // namespace tastora

TASTORA_API_END
