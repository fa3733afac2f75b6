#pragma once
// The system's 8-bit code page. Strings are bytes in that code page; the
// platform takes it to be Windows-1252, the code page of the stored layout
// and form files (so that their letters show as they were written), unless
// SetAnsiCodePage (or the setting TASTORA_CODEPAGE in the environment)
// names another code page that iconv knows. UTF-8 is a code page too: then a character may take several
// bytes, and the edit controls step over whole characters.

#include <cstdint>
#include <string>
#include <vector>

#include "tastora/platform/core/Export.h"

TASTORA_API_BEGIN

namespace tastora {

/// The active code page. The first call reads TASTORA_CODEPAGE and raises
/// EConvertError when it names a code page that is not known.
const std::string& AnsiCodePage();
/// Makes name the active code page; an unknown name raises EConvertError and
/// keeps the code page that was active.
void SetAnsiCodePage(const std::string& name);
/// True when iconv can convert between name and UTF-8.
bool IsKnownCodePage(const std::string& name);
/// True when the active code page is UTF-8.
bool IsUtf8CodePage();

/// Appends the UTF-8 bytes of the Unicode character cp.
void AppendUtf8(std::string& out, uint32_t cp);

/// Bytes of the code page to UTF-8 (for drawing), and back (for text that
/// arrives as Unicode). A character that the code page lacks becomes '?'.
std::string AnsiToUtf8(const std::string& ansi);
std::string Utf8ToAnsi(const std::string& utf8);
/// UTF-16 code units (surrogate pairs joined) to UTF-8 and to the code page;
/// a lone surrogate becomes U+FFFD.
std::string Utf16ToUtf8(const std::u16string& utf16);
std::string Utf16ToAnsi(const std::u16string& utf16);

/// The characters of utf8 (each as UTF-8) that the active code page cannot
/// hold, each named once, in the order they first appear; empty when all fit.
std::vector<std::string> MissingInCodePage(const std::string& utf8);
/// Whether text is UTF-8 as the standard has it: no overlong forms, no
/// UTF-16 surrogates, nothing past U+10FFFF, no stray or cut-off bytes. If
/// not, why says where and what.
bool IsValidUtf8(const std::string& text, std::string* why = nullptr);
/// As Utf8ToAnsi, but text that is not valid UTF-8 and a character that the
/// code page cannot hold raise
/// EConvertError naming every such character, instead of becoming '?'.
std::string Utf8ToAnsiStrict(const std::string& utf8);
/// True when the bytes are text of the active code page that converts to
/// UTF-8 and back unchanged (no byte that names no character).
bool IsCodePageText(const std::string& ansi);

/// Bytes taken by the character that starts at pos, and by the character
/// that ends just before pos: 1 in a single-byte code page, 1 to 4 in UTF-8
/// (a stray byte counts alone); 0 at the ends of the text.
int CharLengthAt(const std::string& text, int pos);
int CharLengthBefore(const std::string& text, int pos);

}  // namespace tastora

TASTORA_API_END
