#pragma once
// The letters that a long press on a character key offers: the key's own
// list where its layout gives one, else the letters made of the key's
// letter and a mark (and those named after it: æ under a, ß under s), from
// a table made at build time from Unicode's character data, with the
// letters of the keyboard's language first (CLDR's exemplar characters).

#include <string>
#include <vector>

#include "tastora/platform/core/Export.h"
#include "tastora/runtime/keys/KeyTypes.h"

TASTORA_API_BEGIN

namespace tastora {

class TKey;

/// At most this many alternates open over a key.
constexpr int kMaxAlternates = 8;

/// The table's letters for letter (one character, UTF-8), in UTF-8: those
/// of language (a CLDR language code such as "fr"; "" for none) first, then
/// the others in the order of their code points. Empty for a letter the
/// table does not know.
std::vector<std::string> LetterAlternates(const std::string& letter, const std::string& language);
/// What a long press on key offers at level: its own Alternates, or the
/// table's for its one-character value, each that the code page can hold
/// (code-page strings), at most kMaxAlternates. Empty for keys of other
/// kinds than ktNormal.
std::vector<std::string> KeyAlternates(const TKey& key, TKeyLevel level, const std::string& language);
/// Whether the table has letters of language.
bool IsAlternatesLanguage(const std::string& language);

}  // namespace tastora

TASTORA_API_END
