/*
 * Converts text between the active code page, UTF-8 and UTF-16, with UTF-8 as the form in the
 * middle. The active name picks one of three ways: UTF-8 is only checked and patched, Windows-1252
 * uses a built-in table, and other names go to iconv. That name is shared by the whole process and
 * read afresh on each conversion to or from the code page, so changing it changes how strings
 * already held are read. The lenient and the strict functions rest on the same UTF-8 decoder,
 * which reports what is wrong with a sequence.
 */
#include "tastora/platform/core/CodePage.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <unordered_map>

#include "tastora/platform/core/Exceptions.h"

namespace tastora {

namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F; its five unused
// codes map to the control characters of the same number, so that every
// byte converts and converts back.
constexpr std::array<uint16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Only these exact spellings use the built-in table; another one, such as cp1252, is left to
// iconv.
bool IsCp1252(const std::string& name) { return name == "CP1252" || name == "1252" || name == "WINDOWS-1252"; }

bool IsUtf8Name(const std::string& name) { return name == "UTF-8" || name == "UTF8" || name == "utf-8" || name == "utf8"; }

void CheckKnown(const std::string& name, const std::string& where) {
  if (!IsKnownCodePage(name))
    throw EConvertError(where + "names the code page '" + name +
                        "', which is not known (for example CP1252, CP1251, ISO-8859-7 or UTF-8)");
}

std::string& CodePageName() {
  // Runs on first use. If CheckKnown throws, the static stays uninitialised and the next call
  // tries again. An empty setting counts as none.
  static std::string name = [] {
    const char* setting = std::getenv("TASTORA_CODEPAGE");
    std::string chosen = setting != nullptr && *setting != '\0' ? setting : "CP1252";
    CheckKnown(chosen, "TASTORA_CODEPAGE ");
    return chosen;
  }();
  return name;
}

// Byte 0x80 gives 0x20AC from the table, while 0xE9 is its own code point.
uint32_t Cp1252ToUnicode(unsigned char c) { return (c >= 0x80 && c < 0xA0) ? kCp1252High[c - 0x80] : c; }

// What makes a UTF-8 sequence invalid, or nullptr when it is not.
const char* Utf8Fault(const std::string& text, size_t& i, uint32_t& cp) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  // Needs i inside the text. The lead byte is consumed whatever follows, so a caller's loop always
  // advances; a byte that fails as a continuation is left for the next call.
  unsigned char lead = byte(i++);
  // The top bits of the lead give the count of bytes to follow: 0xC3 >> 5 is 6, so one; 0xE2 >> 4
  // is 14, so two; 0xF0 >> 3 is 30, so three.
  int extra = lead < 0x80 ? 0 : (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : -1;
  // Set before the checks, so that each fault leaves U+FFFD in cp; only a sequence that passes
  // them all replaces it.
  cp = 0xFFFD;
  if (extra < 0) return (lead & 0xC0) == 0x80 ? "a continuation byte without its lead byte" : "a byte that starts no character";
  // The mask keeps the lead's payload bits. For E2 82 AC it leaves 2, and the loop makes 0x82 and
  // then 0x20AC of it.
  uint32_t value = extra == 0 ? lead : lead & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    if (i >= text.size() || (byte(i) & 0xC0) != 0x80) return "a character cut short";
    value = (value << 6) | (byte(i++) & 0x3F);
  }
  // The standard allows one form per character: the shortest, and no
  // UTF-16 surrogate halves.
  static constexpr uint32_t kShortest[] = {0, 0x80, 0x800, 0x10000};
  // C0 80 decodes to 0, below the 0x80 that two bytes must reach, and is refused here.
  if (value < kShortest[extra]) return "an overlong form";
  if (value >= 0xD800 && value < 0xE000) return "a UTF-16 surrogate";
  if (value > 0x10FFFF) return "a code point past U+10FFFF";
  cp = value;
  return nullptr;
}

// Decodes one UTF-8 sequence at text[i]; an invalid one reads as U+FFFD.
uint32_t NextCodePoint(const std::string& text, size_t& i) {
  uint32_t cp = 0;
  Utf8Fault(text, i, cp);
  return cp;
}

std::string Convert(const std::string& in, const char* to, const char* from) {
  iconv_t cd = iconv_open(to, from);
  // Without a converter the text comes back unchanged.
  if (cd == reinterpret_cast<iconv_t>(-1)) return in;
  std::string out;
  char buffer[256];
  char* src = const_cast<char*>(in.data());
  size_t left = in.size();
  // iconv itself advances src and lowers left. E2BIG only means that the buffer is full, so the
  // next pass goes on with the rest.
  while (left > 0) {
    char* dst = buffer;
    size_t room = sizeof buffer;
    size_t r = iconv(cd, &src, &left, &dst, &room);
    // Appended before the error check, so that what was converted ahead of a bad byte stays in
    // front of its '?'.
    out.append(buffer, static_cast<size_t>(dst - buffer));
    if (r == static_cast<size_t>(-1) && errno != E2BIG) {
      out += '?';  // a byte the other side cannot show
      ++src;
      --left;
    }
  }
  iconv_close(cd);
  return out;
}

// UTF-8 kept as it is, each byte that starts no valid sequence as '?'.
std::string ValidUtf8(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    size_t start = i;
    uint32_t cp = NextCodePoint(text, i);
    // U+FFFD may be a fault or a character really in the text; comparing the bytes tells them
    // apart.
    if (cp == 0xFFFD && text.compare(start, i - start, "\xEF\xBF\xBD") != 0) {
      out += '?';
      i = start + 1;
    } else {
      out.append(text, start, i - start);
    }
  }
  return out;
}

}  // namespace

// Picks the shortest form by range and does not check cp. U+00E9 gives C3 A9: 0xC0 | 3, then 0x80
// | 0x29.
void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

const std::string& AnsiCodePage() { return CodePageName(); }

void SetAnsiCodePage(const std::string& name) {
  CheckKnown(name, "");
  // A first call here also reads TASTORA_CODEPAGE, so an unknown name there raises even when name
  // is good.
  CodePageName() = name;
}

bool IsKnownCodePage(const std::string& name) {
  if (name.empty()) return false;
  // These names are served by the table, so iconv need not know them.
  if (IsCp1252(name)) return true;
  iconv_t cd = iconv_open(name.c_str(), "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  iconv_close(cd);
  return true;
}

bool IsUtf8CodePage() { return IsUtf8Name(CodePageName()); }

std::string AnsiToUtf8(const std::string& ansi) {
  if (IsUtf8CodePage()) return ValidUtf8(ansi);
  if (!IsCp1252(CodePageName())) return Convert(ansi, "UTF-8", CodePageName().c_str());
  std::string out;
  out.reserve(ansi.size());
  for (unsigned char c : ansi) AppendUtf8(out, Cp1252ToUnicode(c));
  return out;
}

std::string Utf8ToAnsi(const std::string& utf8) {
  if (IsUtf8CodePage()) return ValidUtf8(utf8);
  if (!IsCp1252(CodePageName())) return Convert(utf8, CodePageName().c_str(), "UTF-8");
  // Built once and kept across changes of code page, as it depends only on the fixed table. The
  // 256 codes are all different, so no byte overwrites another.
  static const std::unordered_map<uint32_t, char> reverse = [] {
    std::unordered_map<uint32_t, char> map;
    for (int c = 0; c < 256; ++c) map[Cp1252ToUnicode(static_cast<unsigned char>(c))] = static_cast<char>(c);
    return map;
  }();
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    // An invalid sequence reads as U+FFFD, which the map lacks, and so ends as '?' too.
    auto it = reverse.find(NextCodePoint(utf8, i));
    out += it == reverse.end() ? '?' : it->second;
  }
  return out;
}

std::string Utf16ToUtf8(const std::u16string& utf16) {
  std::string out;
  out.reserve(utf16.size());
  for (size_t i = 0; i < utf16.size(); ++i) {
    uint32_t u = utf16[i];
    if (u >= 0xD800 && u < 0xDC00 && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] < 0xE000) {
      // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The low
      // half is then skipped.
      u = 0x10000 + ((u - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
      ++i;
    } else if (u >= 0xD800 && u < 0xE000) {
      u = 0xFFFD;
    }
    AppendUtf8(out, u);
  }
  return out;
}

std::string Utf16ToAnsi(const std::u16string& utf16) { return Utf8ToAnsi(Utf16ToUtf8(utf16)); }

std::vector<std::string> MissingInCodePage(const std::string& utf8) {
  std::vector<std::string> missing;
  for (size_t i = 0; i < utf8.size();) {
    size_t start = i;
    uint32_t cp = NextCodePoint(utf8, i);
    std::string one = utf8.substr(start, i - start);
    // Bytes that do not decode count as missing; a real U+FFFD goes on to the test below.
    bool fits = cp != 0xFFFD || one == "\xEF\xBF\xBD";
    if (fits) {
      std::string back = Utf8ToAnsi(one);
      // A substituted '?' does not convert back to the original character, whereas a real '?' does
      // and so fits.
      fits = AnsiToUtf8(back) == one;
    }
    if (!fits && std::find(missing.begin(), missing.end(), one) == missing.end()) missing.push_back(one);
  }
  return missing;
}

bool IsValidUtf8(const std::string& text, std::string* why) {
  for (size_t i = 0; i < text.size();) {
    size_t start = i;
    uint32_t cp = 0;
    // Stops at the first fault. The offset counts from 0 and names the sequence's first byte; why
    // is left alone when the text is valid.
    if (const char* fault = Utf8Fault(text, i, cp)) {
      if (why != nullptr) *why = "not valid UTF-8 at byte " + std::to_string(start) + ": " + fault;
      return false;
    }
  }
  return true;
}

std::string Utf8ToAnsiStrict(const std::string& utf8) {
  // Plain ASCII is the same text in UTF-8 and Windows-1252: most of a
  // layout's captions and values, converted without a look at a table.
  if ((IsUtf8CodePage() || IsCp1252(CodePageName())) &&
      std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    return utf8;
  // Checked first, so that the list of missing characters below holds whole characters and no
  // broken bytes.
  if (std::string why; !IsValidUtf8(utf8, &why)) throw EConvertError(why);
  std::vector<std::string> missing = MissingInCodePage(utf8);
  if (!missing.empty()) {
    std::string list;
    for (const std::string& c : missing) list += (list.empty() ? "'" : ", '") + c + "'";
    throw EConvertError("the code page " + CodePageName() + " has no " +
                        (missing.size() == 1 ? "character " : "characters ") + list);
  }
  return Utf8ToAnsi(utf8);
}

bool IsCodePageText(const std::string& ansi) {
  std::string utf8 = AnsiToUtf8(ansi);
  // A byte that turned into '?' fails the comparison. The search is needed as well, because under
  // UTF-8 a U+FFFD in the text survives the round trip.
  return Utf8ToAnsi(utf8) == ansi && utf8.find("\xEF\xBF\xBD") == std::string::npos;
}

int CharLengthAt(const std::string& text, int pos) {
  int size = static_cast<int>(text.size());
  if (pos < 0 || pos >= size) return 0;
  if (!IsUtf8CodePage()) return 1;
  auto lead = static_cast<unsigned char>(text[static_cast<size_t>(pos)]);
  // A continuation byte, or one from 0xF8 up, counts as a character of its own.
  int length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF8 ? 4 : 1;
  // A sequence cut short by the end of the text or by another character also counts as 1, so that
  // the caller steps over the lead byte alone.
  for (int k = 1; k < length; ++k)
    if (pos + k >= size || (static_cast<unsigned char>(text[static_cast<size_t>(pos + k)]) & 0xC0) != 0x80) return 1;
  return length;
}

int CharLengthBefore(const std::string& text, int pos) {
  if (pos <= 0 || pos > static_cast<int>(text.size())) return 0;
  if (!IsUtf8CodePage()) return 1;
  // Back over at most three continuation bytes to a lead byte whose
  // character ends exactly at pos.
  for (int length = 2; length <= 4 && pos - length >= 0; ++length) {
    if ((static_cast<unsigned char>(text[static_cast<size_t>(pos - length + 1)]) & 0xC0) != 0x80) break;
    // For E2 82 AC with pos 3, length 2 lands on 82, which counts 1 and does not match; length 3
    // lands on E2, which counts 3 and is returned.
    if (CharLengthAt(text, pos - length) == length) return length;
  }
  // Reached for ASCII and for stray bytes, which are stepped over singly.
  return 1;
}

}  // namespace tastora
