#pragma once
// The data files that the platform library carries inside itself (the
// form descriptions of its own dialogs), found by their file name.

#include <string_view>

#include "tastora/platform/core/Export.h"

TASTORA_API_BEGIN

namespace tastora {

/// The bytes of the resource file called name, or an empty view when the
/// library holds none of that name.
std::string_view PlatformResource(std::string_view name);

}  // namespace tastora

TASTORA_API_END
