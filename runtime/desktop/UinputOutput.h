#pragma once
// Key presses typed through a virtual input device of the kernel (uinput):
// for kiosks and the Linux console, where no display server takes them.

#include <cstdint>
#include <memory>
#include <string>

#include "tastora/platform/core/Export.h"
#include "tastora/runtime/desktop/DesktopOutput.h"

TASTORA_API_BEGIN

namespace tastora {

/// Where a TUinputOutput's key events go: the kernel's device that it made,
/// or another that takes the same events (a recorder in the tests).
class TKeyEventSink {
 public:
  virtual ~TKeyEventSink() = default;
  /// The key of the kernel's code (KEY_A, KEY_LEFTSHIFT) went down or up;
  /// each event is a report of its own.
  virtual void Key(uint32_t code, bool down) = 0;
};

/// Types each stroke as key events of a keyboard device of its own, made
/// through uinput (libevdev), which the session in front (a console, a
/// compositor, an X server) reads like any other keyboard. Characters go
/// to the keys of the session's keymap as libxkbcommon takes it from the
/// environment (XKB_DEFAULT_LAYOUT and the others, else its default);
/// characters that the keymap lacks cannot be typed this way and are left
/// out. Removing the device releases whatever it held, so nothing stays
/// pressed when the program dies.
class TUinputOutput : public TKeyOutput {
  TASTORA_CLASS(TUinputOutput, TKeyOutput)
 public:
  /// Makes the device through device (normally /dev/uinput). Raises
  /// EDesktopOutput saying why when it cannot be written, or when the
  /// session in front is not this user's.
  explicit TUinputOutput(const std::string& device = "/dev/uinput");
  /// Types into events instead of a device of its own, with the keymap
  /// taken as above.
  explicit TUinputOutput(std::unique_ptr<TKeyEventSink> events);
  ~TUinputOutput() override;

  void Send(TTastora& keyboard, const TKeyStroke& stroke) override;
  /// Types stroke; Send without a keyboard.
  void Type(const TKeyStroke& stroke);
  /// The device node that the kernel made (/dev/input/eventN); empty when
  /// it types into a sink of the application's.
  std::string DeviceNode() const;

 private:
  struct TImpl;
  std::unique_ptr<TImpl> F;
};

}  // namespace tastora

TASTORA_API_END
