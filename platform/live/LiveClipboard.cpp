/*
 * Reads and writes desktop text straight through SDL, caching nothing.
 */
#include "tastora/platform/live/LiveClipboard.h"

#include <SDL.h>

namespace tastora {

// SDL's buffer is copied, then freed with SDL_free.
std::string TLiveClipboard::Text() const {
  char* text = SDL_GetClipboardText();
  if (text == nullptr) return {};
  std::string result(text);
  SDL_free(text);
  return result;
}

void TLiveClipboard::SetText(const std::string& utf8) { SDL_SetClipboardText(utf8.c_str()); }

}  // namespace tastora
