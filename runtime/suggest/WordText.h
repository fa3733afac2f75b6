#pragma once
// Words in UTF-8: their letters, their case, and text in the encodings that
// dictionaries are written in. The suggestion engine keeps every word in
// UTF-8; code-page text is converted where it comes in and goes out.

#include <cstdint>
#include <string>
#include <vector>

#include "tastora/platform/core/Export.h"

TASTORA_API_BEGIN

namespace tastora {

/// The Unicode characters of UTF-8 text; a byte that starts no valid
/// character stands for itself (as U+0080..U+00FF would).
std::vector<uint32_t> Utf8Chars(const std::string& utf8);
/// The UTF-8 of the characters.
std::string CharsToUtf8(const std::vector<uint32_t>& chars);
/// Whether the bytes are UTF-8 throughout, without control characters.
bool IsWordFileText(const std::string& utf8);

/// A letter of any script, or an apostrophe between letters (don't, l'eau).
bool IsWordLetter(uint32_t ch);
/// ' and the typographic apostrophe U+2019.
bool IsApostrophe(uint32_t ch);
///@{
/// Letters of any script in lower or upper case, and tests of them.
std::string LowerWord(const std::string& utf8);
std::string UpperWord(const std::string& utf8);
///@}
/// The first letter in upper case, the rest as it stands.
std::string CapitaliseWord(const std::string& utf8);
/// Whether the first character is an upper-case letter.
bool StartsUpper(const std::string& utf8);
/// Two or more letters, all in upper case (a shouted word: "NASA").
bool AllUpper(const std::string& utf8);

/// How a word that the user began is written: suggestions take that case.
enum TTypedCase : uint8_t {
  tcAsStored,     ///< as the dictionary writes the word
  tcCapitalised,  ///< with its first letter in upper case
  tcUpper         ///< all in upper case
};
/// The case of a word begun: tcUpper for two or more letters all in upper
/// case, tcCapitalised for a first letter in upper case, else tcAsStored.
TTypedCase CaseOfTyped(const std::string& typed);
/// word (UTF-8) written in typedCase.
std::string ApplyCase(const std::string& word, TTypedCase typedCase);

/// Text from one encoding to another (names as iconv knows them); a
/// character that the target lacks is left out. Raises EConvertError for an
/// encoding that iconv does not know.
class TRecoder {
 public:
  /// A converter from the encoding from to to ("UTF-8", "ISO-8859-1").
  TRecoder(const std::string& from, const std::string& to);
  ~TRecoder();
  TRecoder(const TRecoder&) = delete;
  TRecoder& operator=(const TRecoder&) = delete;
  /// text converted; characters the target lacks are left out.
  std::string operator()(const std::string& text) const;

 private:
  void* FHandle;
};

}  // namespace tastora

TASTORA_API_END
