#pragma once

#include <SDL.h>

#include <chrono>

#include "tastora/platform/core/Export.h"

TASTORA_API_BEGIN

namespace tastora {

/// Waits until the X server has something for the program, or until a
/// moment given to the microsecond. SDL waits in whole milliseconds from
/// when it is called, which ends a timer's wait up to a millisecond late;
/// this wait ends on the moment itself. Returns false where the display is
/// not X11, and the caller waits through SDL instead.
bool WaitForDisplayInput(SDL_Window* window, std::chrono::steady_clock::time_point until);

}  // namespace tastora

TASTORA_API_END
