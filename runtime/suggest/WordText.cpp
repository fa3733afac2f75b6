/*
 * Turns UTF-8 into code points and back, and builds on that the letter tests, case changes and
 * encoding conversion that words need. The case functions decode a word, map its characters
 * through one shared locale and encode the result again. CaseOfTyped reads the case of what was
 * typed, and ApplyCase puts it on another word. Malformed UTF-8 raises no error here: decoding
 * passes a bad byte on as a character, and IsWordFileText is the test that refuses such text.
 */
#include "tastora/runtime/suggest/WordText.h"

#include <iconv.h>
#include <locale.h>
#include <wctype.h>

#include <cerrno>

#include "tastora/platform/core/CodePage.h"
#include "tastora/platform/core/Exceptions.h"

namespace tastora {

namespace {

// Case and letter tests of every script, without touching the program's
// own locale.
locale_t UnicodeLocale() {
  // Made once, on first use, and kept for the life of the process. Where C.UTF-8 is not installed,
  // the plain C locale still handles ASCII.
  static locale_t locale = [] {
    locale_t made = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    return made != nullptr ? made : newlocale(LC_CTYPE_MASK, "C", static_cast<locale_t>(nullptr));
  }();
  return locale;
}

uint32_t Lower(uint32_t ch) { return static_cast<uint32_t>(towlower_l(static_cast<wint_t>(ch), UnicodeLocale())); }
uint32_t Upper(uint32_t ch) { return static_cast<uint32_t>(towupper_l(static_cast<wint_t>(ch), UnicodeLocale())); }
bool IsUpper(uint32_t ch) { return iswupper_l(static_cast<wint_t>(ch), UnicodeLocale()) != 0; }

}  // namespace

std::vector<uint32_t> Utf8Chars(const std::string& utf8) {
  std::vector<uint32_t> chars;
  chars.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    auto lead = static_cast<unsigned char>(utf8[i]);
    int extra = lead >= 0xF0 && lead < 0xF5 ? 3 : lead >= 0xE0 && lead < 0xF0 ? 2 : lead >= 0xC2 && lead < 0xE0 ? 1 : 0;
    // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three further
    // bytes. E2 80 99 starts as 2, becomes 0x80, then 0x2019.
    uint32_t ch = extra == 0 ? lead : lead & (0x3Fu >> extra);
    bool valid = i + static_cast<size_t>(extra) < utf8.size();
    for (int k = 1; valid && k <= extra; ++k) {
      auto next = static_cast<unsigned char>(utf8[i + static_cast<size_t>(k)]);
      if ((next & 0xC0) != 0x80) valid = false;
      else ch = (ch << 6) | (next & 0x3F);
    }
    // Only the lead is consumed, so the bytes after it are decoded afresh: C3 41 gives 0xC3 and
    // then 'A'.
    if (!valid) {
      chars.push_back(lead);
      ++i;
      continue;
    }
    chars.push_back(ch);
    i += static_cast<size_t>(extra) + 1;
  }
  return chars;
}

std::string CharsToUtf8(const std::vector<uint32_t>& chars) {
  std::string out;
  out.reserve(chars.size());
  for (uint32_t ch : chars) AppendUtf8(out, ch);
  return out;
}

bool IsWordFileText(const std::string& utf8) {
  std::vector<uint32_t> chars = Utf8Chars(utf8);
  for (uint32_t ch : chars)
    if (ch < 0x20 || ch == 0x7F) return false;
  // A stray byte such as FF was decoded as U+00FF, which encodes to two bytes, so malformed text
  // does not come back equal.
  return CharsToUtf8(chars) == utf8;
}

bool IsApostrophe(uint32_t ch) { return ch == '\'' || ch == 0x2019; }

bool IsWordLetter(uint32_t ch) {
  if (ch < 0x80) return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
  return iswalpha_l(static_cast<wint_t>(ch), UnicodeLocale()) != 0;
}

std::string LowerWord(const std::string& utf8) {
  bool ascii = true;
  for (char c : utf8) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  if (ascii) {
    std::string out = utf8;
    for (char& c : out)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
  }
  std::vector<uint32_t> chars = Utf8Chars(utf8);
  for (uint32_t& ch : chars) ch = Lower(ch);
  return CharsToUtf8(chars);
}

// Maps one character to one, so "ß" does not grow into "SS".
std::string UpperWord(const std::string& utf8) {
  std::vector<uint32_t> chars = Utf8Chars(utf8);
  for (uint32_t& ch : chars) ch = Upper(ch);
  return CharsToUtf8(chars);
}

std::string CapitaliseWord(const std::string& utf8) {
  std::vector<uint32_t> chars = Utf8Chars(utf8);
  if (!chars.empty()) chars[0] = Upper(chars[0]);
  return CharsToUtf8(chars);
}

bool StartsUpper(const std::string& utf8) {
  std::vector<uint32_t> chars = Utf8Chars(utf8);
  return !chars.empty() && IsUpper(chars[0]);
}

bool AllUpper(const std::string& utf8) {
  int letters = 0;
  for (uint32_t ch : Utf8Chars(utf8)) {
    if (!IsWordLetter(ch)) continue;
    if (!IsUpper(ch)) return false;
    ++letters;
  }
  // A single capital, as in "I" or "A", may just begin a word, so CaseOfTyped takes it as
  // capitalised.
  return letters >= 2;
}

TTypedCase CaseOfTyped(const std::string& typed) {
  // Must come before StartsUpper, which is true of "LONDON" as well.
  if (AllUpper(typed)) return tcUpper;
  if (StartsUpper(typed)) return tcCapitalised;
  return tcAsStored;
}

std::string ApplyCase(const std::string& word, TTypedCase typedCase) {
  switch (typedCase) {
    case tcUpper: return UpperWord(word);
    case tcCapitalised: return CapitaliseWord(word);
    default: return word;
  }
}

TRecoder::TRecoder(const std::string& from, const std::string& to)
    : FHandle(iconv_open((to + "//IGNORE").c_str(), from.c_str())) {
  // Throwing here means the destructor never runs, so iconv_close is not given the failed handle.
  if (FHandle == reinterpret_cast<void*>(-1))
    throw EConvertError("The encoding " + from + " cannot be converted to " + to);
}

TRecoder::~TRecoder() { iconv_close(static_cast<iconv_t>(FHandle)); }

std::string TRecoder::operator()(const std::string& text) const {
  std::string out(text.size() * 4 + 8, '\0');
  char* in = const_cast<char*>(text.data());
  size_t inLeft = text.size();
  char* at = out.data();
  size_t outLeft = out.size();
  auto handle = static_cast<iconv_t>(FHandle);
  // The handle keeps its shift state between calls; this puts it back to the start before new
  // text.
  iconv(handle, nullptr, nullptr, nullptr, nullptr);
  while (inLeft > 0) {
    if (iconv(handle, &in, &inLeft, &at, &outLeft) != static_cast<size_t>(-1)) break;
    if (errno == EILSEQ || errno == EINVAL) {
      // A byte the source encoding does not know is skipped.
      ++in;
      --inLeft;
    } else {
      break;
    }
  }
  out.resize(out.size() - outLeft);
  return out;
}

}  // namespace tastora
