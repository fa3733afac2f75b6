#pragma once
// Which desktop output a keyboard types through, and why.

#include <memory>
#include <string>

#include "tastora/platform/core/Export.h"
#include "tastora/runtime/keyboard/KeyOutput.h"

TASTORA_API_BEGIN

namespace tastora {

/// An output that was chosen: its name ("x11"), what it types into, and
/// why it was taken over the others.
struct TChosenOutput {
  std::unique_ptr<TKeyOutput> Output;  ///< the output, for TTastora::SetOutput; the caller owns it
  std::string Name;                    ///< "x11", "wayland" or "uinput"
  std::string Why;                     ///< why it was taken, for the user
};

/// Opens the output named wanted ("x11", "wayland", "uinput"), or with
/// "auto" the first that works where the program runs: on a Wayland
/// session the compositor's virtual keyboard, then a uinput device, then
/// the X display (whose XTest reaches only the X applications there); on
/// X11 the X display, then uinput. Every output types only into the user's
/// own session. Raises EDesktopOutput naming, for each one tried, why it
/// cannot work; EConvertError for a name that is no output.
TChosenOutput ChooseDesktopOutput(const std::string& wanted);

}  // namespace tastora

TASTORA_API_END
