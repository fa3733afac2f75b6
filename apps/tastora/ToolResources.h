#pragma once
// The data files that the tastora tool carries inside itself: the form
// descriptions of its windows, found by file name.

#include <string_view>

namespace tastora::tool {

// The bytes of the resource file called name ("DemoForm.form"), or an
// empty view.
std::string_view ToolResource(std::string_view name);

}  // namespace tastora::tool
