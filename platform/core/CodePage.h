#pragma once
// The system's 8-bit code page. Strings are bytes in that code page; the
// platform takes it to be Windows-1252, so that layouts written on the
// original platform show their letters, unless SetAnsiCodePage (or the
// setting TASTORA_CODEPAGE in the environment) names another code page that
// iconv knows.

#include <string>

namespace tastora {

const std::string& AnsiCodePage();
void SetAnsiCodePage(const std::string& name);

// Bytes of the code page to UTF-8 (for drawing), and back (for text that
// arrives as Unicode). A character that the code page lacks becomes '?'.
std::string AnsiToUtf8(const std::string& ansi);
std::string Utf8ToAnsi(const std::string& utf8);
// UTF-16 code units (surrogate pairs joined) to UTF-8 and to the code page;
// a lone surrogate becomes U+FFFD.
std::string Utf16ToUtf8(const std::u16string& utf16);
std::string Utf16ToAnsi(const std::u16string& utf16);

}  // namespace tastora
