#pragma once
// A small X client for the desktop tests: a window that takes the key
// events typed into it and writes each down as a line
// ("key Return '\r'", "key a 'a' ctrl"), as an application on the desktop
// would see them. Keymap changes are taken as a client takes them, so a
// character typed through a spare keycode reads as that character.

#include <X11/Xlib.h>

#include <string>
#include <vector>

#include "desktop/KeyLines.h"

namespace tastora::testing {

class TXKeyTarget {
 public:
  /// Opens a window on $DISPLAY (its title: title) and shows it; with
  /// focus, gives it the input focus (no window manager does then).
  TXKeyTarget(const std::string& title, bool focus);
  ~TXKeyTarget();
  TXKeyTarget(const TXKeyTarget&) = delete;
  TXKeyTarget& operator=(const TXKeyTarget&) = delete;
  bool Opened() const { return FDisplay != nullptr; }
  Window Handle() const { return FWindow; }

  /// Handles the events that came; for a key press, adds its line.
  /// Waits up to timeoutMs for the first one.
  void Pump(int timeoutMs);
  /// Pumps until count lines were written down, or timeoutMs passed.
  bool WaitForLines(size_t count, int timeoutMs);
  const std::vector<std::string>& Lines() const { return FKeys.Lines(); }
  /// "focus in" and "focus out", as the window got and lost the focus.
  const std::vector<std::string>& FocusChanges() const { return FFocusChanges; }
  /// The text that the key presses typed, in UTF-8 (Return as '\n').
  std::string Typed() const { return FKeys.Typed(); }
  /// Whether the window has the input focus now.
  bool Focused() const;
  /// The keycodes that are down on the display now.
  static std::vector<int> PressedKeys(Display* display);

 private:
  void Handle(XEvent& event);
  Display* FDisplay = nullptr;
  Window FWindow = 0;
  TKeyLines FKeys;
  std::vector<std::string> FFocusChanges;
};

}  // namespace tastora::testing
