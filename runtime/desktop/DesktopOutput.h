#pragma once
// What the outputs that type into the desktop's applications share: their
// error, and the keysyms of what a stroke types.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/core/Export.h"
#include "tastora/runtime/keyboard/KeyOutput.h"

TASTORA_API_BEGIN

namespace tastora {

class TKeymapPlaces;

/// A desktop output that cannot type where it was asked to; the message
/// says why (no display, no protocol, a session of another user).
TASTORA_EXCEPTION(EDesktopOutput, Exception);

/// The keysym (X11 and xkb) of the key that a virtual key presses
/// (VK_RETURN is Return, VK_PRIOR is Prior); 0 for none.
uint32_t KeysymOfVirtualKey(int virtualKey);

/// The keysyms that type the characters of a stroke's text (code-page
/// bytes), one per character; line ends, tabs and backspaces are the keys
/// of those names. A character without a keysym is left out.
std::vector<uint32_t> KeysymsOfText(const std::string& text);

/// Calls type for each keysym that stroke types, in order, with the real
/// modifiers of places' keymap that are held around it: Ctrl and Alt held
/// on the keyboard, and a latched Shift with a key that is no character
/// (a character's level already says whether it is shifted).
void ForEachKeysymOfStroke(const TKeyStroke& stroke, const TKeymapPlaces& places,
                           const std::function<void(uint32_t keysym, uint32_t held)>& type);

}  // namespace tastora

TASTORA_API_END
