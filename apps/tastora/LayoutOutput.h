#pragma once
// Where the layout commands write: a layout file, or its text or JSON form
// when the name ends in .txt or .json; and the code page they work in.

#include <CLI/CLI.hpp>

#include <memory>
#include <string>

namespace tastora::tool {

// Adds "--codepage NAME" to a command; the code page named becomes the
// active one before the command runs (an unknown name is an error).
void AddCodePageOption(CLI::App& command);

// Writes the layout (its stream bytes) to file in the form its name asks
// for; the old file stays when writing fails. "-" writes the layout file's
// bytes to standard output.
void WriteLayout(const std::string& file, const std::string& bytes);

}  // namespace tastora::tool
