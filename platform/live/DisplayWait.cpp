#include "tastora/platform/live/DisplayWait.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <poll.h>

namespace tastora {

bool WaitForDisplayInput(SDL_Window* window, std::chrono::steady_clock::time_point until) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
    return false;
  Display* display = info.info.x11.display;
  // Events that Xlib has read already (with a reply to a request) are not
  // on the connection any more: they would not wake the poll.
  if (XPending(display) > 0) return true;
  auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(until - std::chrono::steady_clock::now());
  if (left.count() <= 0) return true;
  timespec timeout{static_cast<time_t>(left.count() / 1000000000), static_cast<long>(left.count() % 1000000000)};
  pollfd connection{ConnectionNumber(display), POLLIN, 0};
  ppoll(&connection, 1, &timeout, nullptr);
  return true;
}

}  // namespace tastora
