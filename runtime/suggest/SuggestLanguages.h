#pragma once
// The languages that words are suggested in: where their dictionary and
// their word counts are.

#include <functional>
#include <string>
#include <vector>

#include "tastora/platform/core/Export.h"

TASTORA_API_BEGIN

namespace tastora {

/// A language the suggestions know, and where its words come from.
struct TSuggestLanguage {
  std::string Code;                       ///< ISO 639-1: "en"
  std::string Name;                       ///< "English"
  std::vector<std::string> Iso639;        ///< the three-letter codes the desktop's layouts give
  std::vector<std::string> Dictionaries;  ///< hunspell dictionaries, the first found is taken
  std::string Counts;                     ///< the n-gram counts' language, empty when there are none
  /// Lists of the language's common words (in WordListFolder), the first
  /// found is taken; none where there are none.
  std::vector<std::string> CommonWords;
};

/// Every language with a dictionary package of its own.
const std::vector<TSuggestLanguage>& SuggestLanguages();
/// The language of that code (two or three letters), or nil.
const TSuggestLanguage* FindSuggestLanguage(const std::string& code);

///@{
/// The folders of the hunspell dictionaries and of the word counts:
/// TASTORA_DICTIONARY_PATH and TASTORA_WORD_COUNT_PATH when set, else
/// Debian's folders.
std::string DictionaryFolder();
std::string WordCountFolder();
///@}
/// The folder of the lists of common words: TASTORA_WORD_LIST_PATH when
/// set, else Debian's.
std::string WordListFolder();
/// The folder where the languages' models are kept once built:
/// $XDG_CACHE_HOME/tastora, else ~/.cache/tastora; empty when there is no
/// home to keep them in.
std::string WordCacheFolder();

/// Where the suggestions tell what they could not do (a language without a
/// dictionary, a learning file set aside): standard error unless replaced.
using TSuggestLogSink = std::function<void(const std::string&)>;
/// Tells message (one line, no newline) to the sink.
void SuggestLog(const std::string& message);
/// Replaces the sink; returns the old one.
TSuggestLogSink SetSuggestLogSink(TSuggestLogSink sink);

}  // namespace tastora

TASTORA_API_END
