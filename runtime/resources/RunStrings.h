#pragma once
// The run-time package's string table: every message that the run-time
// package shows or raises.

#include "tastora/platform/core/Export.h"

TASTORA_API_BEGIN

namespace tastora::strings {

/// TTastora::LoadKeyLayout for a file that does not exist (%s: its name).
inline constexpr const char* SFileNotFound = "File %s not found!";
/// The layout editor's Move operations for a delta below 1 (%d: the delta).
inline constexpr const char* SInvalidDelta = "A \"Delta\" value of %d is invalid";

}  // namespace tastora::strings

TASTORA_API_END
