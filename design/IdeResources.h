#pragma once
// The design-time package's resources (its form descriptions), embedded by
// the build and found by file name.

#include <string_view>

#include "tastora/platform/core/Export.h"

TASTORA_API_BEGIN

namespace tastora {

/// The bytes of the resource of that name, or an empty view.
std::string_view IdeResource(std::string_view name);

}  // namespace tastora

TASTORA_API_END
