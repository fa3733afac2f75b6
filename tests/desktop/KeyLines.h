#pragma once
// How the desktop tests' target clients write down a key typed into them
// ("key Return", "key a 'a' ctrl"), whether X or Wayland delivered it, so
// that the same expected lines serve both.

#include <cstdint>
#include <string>
#include <vector>

namespace tastora::testing {

class TKeyLines {
 public:
  /// Adds the line of a key that typed keysym, with Ctrl held or not; the
  /// modifier keys themselves show only in the state of the keys they
  /// modify and add nothing.
  void Add(uint32_t keysym, bool ctrl);
  const std::vector<std::string>& Lines() const { return FLines; }
  /// The text the keys typed, in UTF-8 (Return as '\n', Ctrl+key nothing,
  /// a Backspace takes the last character back).
  const std::string& Typed() const { return FTyped; }

 private:
  std::vector<std::string> FLines;
  std::string FTyped;
};

}  // namespace tastora::testing
