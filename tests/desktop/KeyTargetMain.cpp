// key-target: a small X client for the desktop keyboard's tests. It shows
// a window titled "key-target" and prints a line for every key typed into
// it ("key a 'a' ctrl"), then the text typed so far as an edit box holds it
// ("text 'Hello'"), and "focus in" / "focus out"; it ends after
// --seconds. key-target --pressed prints the keycodes that are down on the
// display, one line, and ends.

#include <cstdio>
#include <cstring>
#include <string>

#include "desktop/XKeyTarget.h"

namespace {
// The text on one line, a line break as \n.
std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\n' ? std::string("\\n") : std::string(1, c);
  return quoted + "'";
}
}  // namespace

int main(int argc, char** argv) {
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
  int seconds = argc > 2 && std::strcmp(argv[1], "--seconds") == 0 ? std::stoi(argv[2]) : 60;
  TXKeyTarget target("key-target", false);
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
