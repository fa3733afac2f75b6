/*
 * Forwards both conversions to the code page routines, the strict one for text entering keys.
 */
#include "tastora/runtime/keys/KeyText.h"

#include "tastora/platform/core/CodePage.h"

namespace tastora {

std::string KeyTextToUtf8(const std::string& keyText) { return AnsiToUtf8(keyText); }

std::string KeyTextFromUtf8(const std::string& utf8) { return Utf8ToAnsiStrict(utf8); }

}  // namespace tastora
