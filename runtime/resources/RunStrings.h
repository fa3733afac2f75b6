#pragma once
// The run-time package's string table: every message that the run-time
// package shows or raises.

#include "tastora/platform/core/Export.h"

TASTORA_API_BEGIN

namespace tastora::strings {

inline constexpr const char* SFileNotFound = "File %s not found!";
inline constexpr const char* SInvalidDelta = "A \"Delta\" value of %d is invalid";

}  // namespace tastora::strings

TASTORA_API_END
