#pragma once
// Layouts of web keyboards: the layout files of the simple-keyboard layouts
// package (a JavaScript module or JSON with layout.default and
// layout.shift, each a list of rows of keys separated by blanks, special
// keys in braces: {bksp}, {tab}, {lock}, {enter}, {shift}, {space}, ...).
// The rows stay rows; the keys of a row stand side by side, the last key of
// a row that has one (Backspace, Enter, Shift) and the space bar stretched
// to the width of the widest row.

#include <string>
#include <vector>

#include "tastora/platform/core/Export.h"
#include "tastora/runtime/keys/KeyCollection.h"

TASTORA_API_BEGIN

namespace tastora {

/// Appends the keys of the layout in source. Text that holds no such layout
/// raises EParserError with the line; characters that the active code page
/// cannot hold raise EConvertError naming every such key (with leftOut
/// given, those of the Shift level are left out and named there). Keys in
/// braces that name no key of this keyboard ({alt}, {//}, ...) are left out
/// and named in skipped.
void ImportSimpleKeyboardLayout(const std::string& source, TKeyCollection& keys,
                                std::vector<std::string>* skipped = nullptr,
                                std::vector<std::string>* leftOut = nullptr);

}  // namespace tastora

TASTORA_API_END
