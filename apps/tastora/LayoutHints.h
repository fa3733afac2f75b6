#pragma once
// A layout's text or JSON form given where a layout file is wanted.

#include <string>

namespace tastora::tool {

// Raises, with the hint to compile it first, when fileName holds a layout's
// text or JSON form; does nothing otherwise.
void RefuseLayoutText(const std::string& fileName);

}  // namespace tastora::tool
