#pragma once
// The value types of the key model: key levels, key kinds and key sizes.

#include <array>
#include <cstdint>
#include <string>

#include "tastora/platform/core/Export.h"

TASTORA_API_BEGIN

namespace tastora {

/// The levels a key has a caption and a value at; the keyboard types at the
/// level its modifiers give (TTastora::KeyLevel).
enum TKeyLevel : uint8_t {
  klNormal,  ///< No modifier.
  klShift,   ///< Shift latched, or Caps Lock on.
  klAltGr    ///< Alt Gr latched.
};

/// A key's kind: what a press of it does (KeyKinds.h holds the whole table).
/// The values are stored in layout files as one byte each and never change.
enum TKeyType : uint8_t {
  ktNormal,     ///< Types its value at the key level in force (a character key).
  ktShift,      ///< Latches Shift for the next key; a second tap releases it.
  ktCapsLock,   ///< Turns Caps Lock on or off.
  ktEscape,     ///< Presses VK_ESCAPE.
  ktAltGr,      ///< Latches Alt Gr for the next key.
  ktEnter,      ///< Types a carriage return (character 13).
  KtTab,        ///< Types a tab (character 9).
  ktBackspace,  ///< Types a backspace (character 8), which deletes before the caret; repeats.
  ktInsert,     ///< Presses VK_INSERT.
  ktDelete,     ///< Presses VK_DELETE; repeats.
  ktHome,       ///< Presses VK_HOME.
  ktEnd,        ///< Presses VK_END.
  ktPageUp,     ///< Presses VK_PRIOR.
  ktPageDown,   ///< Presses VK_NEXT.
  ktLeft,       ///< Presses VK_LEFT; repeats.
  ktRight,      ///< Presses VK_RIGHT; repeats.
  ktUp,         ///< Presses VK_UP; repeats.
  ktDown,       ///< Presses VK_DOWN; repeats.
  ktFunction,   ///< Sends nothing: the application handles it in OnKey, by its value.
  ktCtrl,       ///< Latches Ctrl for the next key (Ctrl+C in an edit).
  ktPage        ///< Shows the page its normal value names (TTastora::ShowPage).
};
/// The kinds that name an enumerator, 0..kKeyTypeCount - 1. A stream may
/// hold any byte as a kind; one above these names no kind.
constexpr int kKeyTypeCount = 21;

/// A key's width in layout units (a standard key is kStandardKeyUnits);
/// layout files hold 1 to 255.
using TKeyWidth = uint8_t;
/// A key's height in layout units, as TKeyWidth.
using TKeyHeight = uint8_t;

/// A key's captions, indexed by TKeyLevel (code-page bytes).
using TKeyLevelCaption = std::array<std::string, 3>;
/// A key's values, indexed by TKeyLevel (code-page bytes).
using TKeyLevelValue = std::array<std::string, 3>;

/// Pixels per layout unit in the unscaled view.
constexpr int kPixelsPerUnit = 4;
/// A standard key is 8 by 8 layout units.
constexpr int kStandardKeyUnits = 8;

/// The enumerator's spelling ("ktNormal", "KtTab"); empty for a kind that
/// names no enumerator. What else a kind is and does: KeyKinds.h.
std::string KeyTypeName(TKeyType kind);
/// The label that the key properties dialog shows for the kind.
std::string KeyTypeLabel(TKeyType kind);
/// Sets kind to the kind whose enumerator is spelled name ("ktEnter",
/// "KtTab") and returns true; false, with kind untouched, when none is.
bool KeyTypeFromName(const std::string& name, TKeyType& kind);
/// The enumerator's spelling of a level: "klNormal", "klShift", "klAltGr".
std::string KeyLevelName(TKeyLevel level);

}  // namespace tastora

TASTORA_API_END
