#pragma once
// The value types of the key model: key levels, key kinds and key sizes.

#include <array>
#include <cstdint>
#include <string>

#include "tastora/platform/core/Export.h"

TASTORA_API_BEGIN

namespace tastora {

enum TKeyLevel : uint8_t { klNormal, klShift, klAltGr };

enum TKeyType : uint8_t {
  ktNormal,
  ktShift,
  ktCapsLock,
  ktEscape,
  ktAltGr,
  ktEnter,
  KtTab,
  ktBackspace,
  ktInsert,
  ktDelete,
  ktHome,
  ktEnd,
  ktPageUp,
  ktPageDown,
  ktLeft,
  ktRight,
  ktUp,
  ktDown,
  ktFunction,
  ktCtrl,
  ktPage
};
/// The kinds that name an enumerator, 0..kKeyTypeCount - 1. A stream may
/// hold any byte as a kind; one above these names no kind.
constexpr int kKeyTypeCount = 21;

// A key's width and height in layout units, 1..80.
using TKeyWidth = uint8_t;
using TKeyHeight = uint8_t;

using TKeyLevelCaption = std::array<std::string, 3>;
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
// The kind whose enumerator is spelled so; false when none is.
bool KeyTypeFromName(const std::string& name, TKeyType& kind);
std::string KeyLevelName(TKeyLevel level);

}  // namespace tastora

TASTORA_API_END
