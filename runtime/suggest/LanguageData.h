#pragma once
// What one language's suggestions are made from: its hunspell dictionary
// (to tell a word from a typo) and its word model (the dictionary's words
// with the counts of words, pairs and triples where Debian ships them).

#include <memory>
#include <string>

#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/core/Export.h"
#include "tastora/runtime/suggest/SuggestLanguages.h"
#include "tastora/runtime/suggest/WordModel.h"

class Hunspell;

TASTORA_API_BEGIN

namespace tastora {

/// A language whose words cannot be suggested: its message says why.
TASTORA_EXCEPTION(ESuggestError, Exception);

class TRecoder;

/// One language's dictionary and word model, read from Debian's files.
class TLanguageData {
 public:
  /// Reads the language's dictionary and counts, or raises ESuggestError
  /// naming the language and what is missing.
  explicit TLanguageData(const TSuggestLanguage& language);
  ~TLanguageData();
  TLanguageData(const TLanguageData&) = delete;
  TLanguageData& operator=(const TLanguageData&) = delete;

  /// The data of a language by its code, read once and shared while anyone
  /// holds it.
  static std::shared_ptr<const TLanguageData> Of(const std::string& code);

  /// The language the data is of.
  const TSuggestLanguage& Language() const { return FLanguage; }
  /// Its words and their counts, single and in pairs and triples.
  const TWordModel& Model() const { return FModel; }
  /// Whether the dictionary takes the word (UTF-8) as it is written.
  bool Spell(const std::string& word) const;
  /// The letters of the language, most used first (the dictionary's TRY).
  const std::string& Letters() const { return FLetters; }
  /// The files read, for messages: "en_US.dic, database_en.db".
  const std::string& Sources() const { return FSources; }

 private:
  void ReadDictionary(const std::string& aff, const std::string& dic);
  void ReadCounts(const std::string& file);

  TSuggestLanguage FLanguage;
  TWordModel FModel;
  std::unique_ptr<Hunspell> FSpeller;
  std::unique_ptr<TRecoder> FToDictionary;
  std::string FLetters;
  std::string FSources;
};

}  // namespace tastora

TASTORA_API_END
