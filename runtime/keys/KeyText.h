#pragma once
// Key texts between the code page and UTF-8. Captions and values are bytes
// of the active code page (that is what layout files hold); an application
// that shows an OnKey value, or sets a caption from its own UTF-8 text,
// converts at that edge.

#include <string>

#include "tastora/platform/core/Export.h"

TASTORA_API_BEGIN

namespace tastora {

/// A caption or value (an OnKey value) as UTF-8.
std::string KeyTextToUtf8(const std::string& keyText);
/// UTF-8 text as a caption or value; a character that the active code page
/// cannot hold raises EConvertError naming it.
std::string KeyTextFromUtf8(const std::string& utf8);

}  // namespace tastora

TASTORA_API_END
