// key-target: a small X client for the desktop keyboard's tests. It shows
// a window titled "key-target" and prints a line for every key typed into
// it ("key a 'a' ctrl"), then the text typed so far as an edit box holds it
// ("text 'Hello'"), and "focus in" / "focus out"; it ends after
// --seconds. key-target --wayland does the same on the Wayland compositor. key-target --pressed prints the keycodes that are down on the
// display, one line, and ends.

#include <cstdio>
#include <cstring>
#include <string>

#include "desktop/WaylandKeyTarget.h"
#include "desktop/XKeyTarget.h"

namespace {
// The text on one line, a line break as \n.
std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\n' ? std::string("\\n") : std::string(1, c);
  return quoted + "'";
}

// Shows the window and writes down what it gets, for seconds.
template <typename TTarget, typename... TArgs>
int Serve(int seconds, TArgs... args) {
  TTarget target("key-target", args...);
  if (!target.Opened()) return 1;
  std::printf("ready\n");
  std::fflush(stdout);
  size_t keys = 0, focus = 0;
  for (int i = 0; i < seconds * 20; ++i) {
    target.Pump(50);
    for (; focus < target.FocusChanges().size(); ++focus) std::printf("%s\n", target.FocusChanges()[focus].c_str());
    for (; keys < target.Lines().size(); ++keys) {
      std::printf("%s\n", target.Lines()[keys].c_str());
      if (keys + 1 == target.Lines().size()) std::printf("text %s\n", Quoted(target.Typed()).c_str());
    }
    std::fflush(stdout);
  }
  return 0;
}
}  // namespace

int main(int argc, char** argv) {
  using tastora::testing::TWaylandKeyTarget;
  using tastora::testing::TXKeyTarget;
  if (argc > 1 && std::strcmp(argv[1], "--pressed") == 0) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return 1;
    std::printf("pressed:");
    for (int code : TXKeyTarget::PressedKeys(display)) std::printf(" %d", code);
    std::printf("\n");
    XCloseDisplay(display);
    return 0;
  }
  // --wayland [--seconds N]: the same window on the Wayland compositor.
  bool wayland = argc > 1 && std::strcmp(argv[1], "--wayland") == 0;
  int at = wayland ? 2 : 1;
  int seconds = argc > at + 1 && std::strcmp(argv[at], "--seconds") == 0 ? std::stoi(argv[at + 1]) : 60;
  return wayland ? Serve<TWaylandKeyTarget>(seconds) : Serve<TXKeyTarget>(seconds, false);
}
