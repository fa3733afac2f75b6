#pragma once
// What one language's suggestions are made from: its hunspell dictionary
// (to tell a word from a typo) and its word model (the dictionary's words
// with the counts of words, pairs and triples where Debian ships them).
//
// The model is built once from those files and kept in the user's cache
// (WordCacheFolder); later starts map it and read only what they look at.
// The hunspell dictionary is read when it is first asked, or a moment
// before (PrepareSpeller).

#include <future>
#include <memory>
#include <mutex>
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
  /// Maps the language's model from the cache, or builds it from the
  /// dictionary and counts (and caches it where the cache can be written);
  /// raises ESuggestError naming the language and what is missing.
  explicit TLanguageData(const TSuggestLanguage& language) : TLanguageData(language, true) {}
  ~TLanguageData();
  TLanguageData(const TLanguageData&) = delete;
  TLanguageData& operator=(const TLanguageData&) = delete;

  /// The data of a language by its code, read once and shared while anyone
  /// holds it.
  static std::shared_ptr<const TLanguageData> Of(const std::string& code);
  /// The same when it needs no building: the data held already, or mapped
  /// from a cache that is up to date; nil where it would be built. Raises
  /// ESuggestError as Of does.
  static std::shared_ptr<const TLanguageData> OfCached(const std::string& code);

  /// The language the data is of.
  const TSuggestLanguage& Language() const { return FLanguage; }
  /// Its words and their counts, single and in pairs and triples.
  const TWordModel& Model() const { return FModel; }
  /// Whether the dictionary takes the word (UTF-8) as it is written; the
  /// first call reads the dictionary (or waits for PrepareSpeller's read).
  bool Spell(const std::string& word) const;
  /// Starts reading the hunspell dictionary on a thread of its own, so that
  /// the first Spell does not wait for all of it; once is enough, later
  /// calls do nothing. Call it from the thread that calls Spell.
  void PrepareSpeller() const;
  /// The cache file of the language's model: "words-en.model" in
  /// WordCacheFolder().
  static std::string CacheFile(const std::string& code);
  /// The letters of the language, most used first (the dictionary's TRY).
  const std::string& Letters() const { return FLetters; }
  /// The files read, for messages: "en_US.dic, database_en.db".
  const std::string& Sources() const { return FSources; }
  /// Whether the model was mapped from the cache rather than built.
  bool FromCache() const { return FModel.Mapped(); }

 private:
  // build false leaves the model empty where the cache does not hold it.
  TLanguageData(const TSuggestLanguage& language, bool build);
  static std::shared_ptr<const TLanguageData> Shared(const std::string& code, bool build);
  void ReadAffixes();
  void ReadDictionaryWords();
  void ReadCounts(const std::string& file);
  void ReadCommonWords(const std::string& file);
  void LoadSpeller() const;
  std::string Stamp(const std::string& counts, const std::string& commonWords) const;

  TSuggestLanguage FLanguage;
  TWordModel FModel;
  std::string FAffFile, FDicFile;
  std::string FEncoding;
  mutable std::once_flag FSpellerOnce;
  mutable std::unique_ptr<Hunspell> FSpeller;
  mutable std::future<void> FSpellerRead;
  std::unique_ptr<TRecoder> FToDictionary;
  std::string FLetters;
  std::string FSources;
};

}  // namespace tastora

TASTORA_API_END
