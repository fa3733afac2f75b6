#pragma once
// A broken connection to the X server. Xlib would end the process (after
// printing "X connection to :1 broken"); watched, it only notes the loss,
// so that the event loop can see it and the program end as on a close.

#include <SDL.h>

#include <string>

#include "tastora/platform/core/Export.h"

TASTORA_API_BEGIN

namespace tastora {

/// Watches the connection of window's display, when it is an X server.
/// Returns whether there was a connection to watch.
bool WatchForLostDisplay(SDL_Window* window);
/// The name of the display that was lost (":1"), empty while none was.
const std::string& LostDisplayName();
/// Forgets a loss, for a new connection.
void ForgetLostDisplay();

}  // namespace tastora

TASTORA_API_END
