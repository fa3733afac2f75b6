/*
 * Finds the letters that a long press offers. KeyAlternates takes the key's own list or, for a
 * one-character value, passes it as UTF-8 to LetterAlternates and converts back the letters that
 * the code page holds. The lookups search the included tables by halving, so their rows must stay
 * sorted by key in strcmp order.
 */
#include "tastora/runtime/keyboard/Alternates.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "tastora/platform/core/CodePage.h"
#include "tastora/runtime/keys/Key.h"

namespace tastora {

namespace {

struct TAlternatesRow {
  const char* Key;
  const char* Letters;
};

#include "AlternatesTable.inc"

// The row of a table sorted by key, or nil.
template <size_t N>
const TAlternatesRow* FindRow(const TAlternatesRow (&table)[N], const std::string& key) {
  auto it = std::lower_bound(std::begin(table), std::end(table), key,
                             [](const TAlternatesRow& row, const std::string& k) { return std::strcmp(row.Key, k.c_str()) < 0; });
  // The search stops at the first row not below key, which may be another key's, hence the
  // comparison.
  return it != std::end(table) && key == it->Key ? it : nullptr;
}

// The terminator ends a word as a space does, and doubled spaces make no empty words: "a  b" gives
// "a" and "b".
std::vector<std::string> Split(const char* letters) {
  std::vector<std::string> out;
  const char* start = letters;
  for (const char* p = letters;; ++p)
    if (*p == ' ' || *p == '\0') {
      if (p > start) out.emplace_back(start, p);
      if (*p == '\0') break;
      start = p + 1;
    }
  return out;
}

}  // namespace

bool IsAlternatesLanguage(const std::string& language) { return FindRow(kLanguageLetters, language) != nullptr; }


// With "à á â" for the letter and "â à x" for the language, the result is "â à á": x is no
// alternate of the letter.
std::vector<std::string> LetterAlternates(const std::string& letter, const std::string& language) {
  const TAlternatesRow* row = FindRow(kLetterAlternates, letter);
  if (row == nullptr) return {};
  std::vector<std::string> all = Split(row->Letters);
  std::vector<std::string> out;
  if (const TAlternatesRow* own = FindRow(kLanguageLetters, language))
    for (const std::string& l : Split(own->Letters))
      if (std::find(all.begin(), all.end(), l) != all.end()) out.push_back(l);
  for (const std::string& l : all)
    if (std::find(out.begin(), out.end(), l) == out.end()) out.push_back(l);
  return out;
}

std::vector<std::string> KeyAlternates(const TKey& key, TKeyLevel level, const std::string& language) {
  if (key.KeyType() != ktNormal) return {};
  std::vector<std::string> out;
  if (!key.Alternates().empty()) {
    out = key.Alternates();
  } else {
    const std::string& value = key.GetKeyValue(level);
    // A value of several characters, such as "ab", offers nothing.
    if (value.empty() || CharLengthAt(value, 0) != static_cast<int>(value.size())) return {};
    // The letters travel as UTF-8 and come back only where the code page
    // has them.
    for (const std::string& letter : LetterAlternates(AnsiToUtf8(value), language))
      if (MissingInCodePage(letter).empty()) out.push_back(Utf8ToAnsi(letter));
  }
  // The limit cuts a key's own list too.
  if (out.size() > static_cast<size_t>(kMaxAlternates)) out.resize(kMaxAlternates);
  return out;
}

}  // namespace tastora
