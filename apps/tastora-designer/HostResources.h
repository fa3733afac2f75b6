#pragma once
// The data files that the designer host carries inside itself (the form
// description of its window), found by their file name.

#include <string_view>

namespace tastora::designer {

// The bytes of the resource file called name, or an empty view.
std::string_view HostResource(std::string_view name);

}  // namespace tastora::designer
