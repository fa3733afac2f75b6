#pragma once
// Where the layout commands write: a layout file, or its text or JSON form
// when the name ends in .txt or .json.

#include <string>
#include <vector>

namespace tastora::tool {

// Takes "--codepage NAME" from the arguments of a command and makes it the
// active code page.
void ApplyCodePageOption(std::vector<std::string>& args);

// Writes the layout (its stream bytes) to file in the form its name asks
// for; the old file stays when writing fails.
void WriteLayout(const std::string& file, const std::string& bytes);

}  // namespace tastora::tool
