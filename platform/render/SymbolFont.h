#pragma once
// Symbol fonts: a caption in "Wingdings" holds glyph codes, not letters.
// Drawing turns each code into the Unicode symbol it stands for, so that a
// font of this machine that has the symbol can show it.

#include <string>

#include "tastora/platform/core/Export.h"

TASTORA_API_BEGIN

namespace tastora {

/// Whether text in a font of that name holds glyph codes of a symbol font
/// that the drawing translates (the name compares without case).
bool IsSymbolFont(const std::string& fontName);

/// The Wingdings glyph codes as UTF-8. A code with no Unicode counterpart
/// known here is drawn as the character of the code page it is.
std::string WingdingsToUtf8(const std::string& codes);

}  // namespace tastora

TASTORA_API_END
