#pragma once
// A layout's text or JSON form, or a file that is no layout at all, given
// where a layout file is wanted.

#include <string>

namespace tastora::tool {

// Raises, with the hint to compile it first, when fileName holds a layout's
// text or JSON form, and says what the file is when it is no layout in any
// form; does nothing otherwise.
void RefuseLayoutText(const std::string& fileName);

// Why content is no layout in any form ("not a layout file: it starts with
// the PNG signature"); empty when it is a layout file or looks like a
// layout's text or JSON form.
std::string NotALayout(const std::string& content);

}  // namespace tastora::tool
