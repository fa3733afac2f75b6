#pragma once
// The font families installed on the machine, as fontconfig knows them:
// what a font chooser offers.

#include <string>
#include <vector>

#include "tastora/platform/core/Export.h"

TASTORA_API_BEGIN

namespace tastora {

/// Each family once, by its first (primary) name, sorted without regard to
/// case. Empty when fontconfig cannot be asked.
std::vector<std::string> FontFamilies();

}  // namespace tastora

TASTORA_API_END
