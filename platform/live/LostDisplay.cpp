#include "tastora/platform/live/LostDisplay.h"

#include <SDL_syswm.h>

namespace tastora {

namespace {
// Xlib's handlers take no object of ours: one display is watched at a time.
std::string gLostName;

// Called first: notes the display instead of printing Xlib's message.
int NoteLostDisplay(Display* display) {
  if (gLostName.empty()) gLostName = DisplayString(display) != nullptr ? DisplayString(display) : "";
  return 0;
}

// Called in place of exit(): Xlib answers nothing more on the connection.
// No SDL call may follow (SDL's wake-up of its wait goes through a second
// connection, whose loss would end the process).
void KeepOnLostDisplay(Display* display, void*) { NoteLostDisplay(display); }
}  // namespace

bool WatchForLostDisplay(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return false;
  XSetIOErrorHandler(NoteLostDisplay);
  XSetIOErrorExitHandler(info.info.x11.display, KeepOnLostDisplay, nullptr);
  return true;
}

const std::string& LostDisplayName() { return gLostName; }

void ForgetLostDisplay() { gLostName.clear(); }

}  // namespace tastora
