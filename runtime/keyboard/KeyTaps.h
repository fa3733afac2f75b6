#pragma once
// Tapping a keyboard's keys as a finger does: a press and release at the
// key's centre through the input dispatch, so that the keyboard types into
// its linked control exactly as on a touch screen. The keyboard must be
// shown on a form (or be a shown root itself).
//
//   TapKey(*keyboard, "Shift"); TapKey(*keyboard, "g"); TapKey(*keyboard, "ü");

#include <string>

#include "tastora/platform/core/Export.h"
#include "tastora/runtime/keyboard/Tastora.h"

TASTORA_API_BEGIN

namespace tastora {

/// The key whose caption at level is caption (UTF-8); nil when none has it.
TKey* FindKeyByCaption(const TTastora& keyboard, const std::string& caption, TKeyLevel level = klNormal);
/// Taps the key whose normal-level caption is caption (UTF-8). Raises
/// Exception when no key has that caption or its control cannot take the
/// press (hidden, disabled or covered).
void TapKey(TTastora& keyboard, const std::string& caption);

}  // namespace tastora

TASTORA_API_END
