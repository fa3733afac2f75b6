#pragma once
// The data files that the run-time package carries inside itself (form
// descriptions, bitmaps), found by their file name.

#include <string_view>

#include "tastora/platform/core/Export.h"

TASTORA_API_BEGIN

namespace tastora {

/// The bytes of the resource file called name ("KeyPropertiesF.form"), or
/// an empty view when the package holds none of that name.
std::string_view RunResource(std::string_view name);

}  // namespace tastora

TASTORA_API_END
