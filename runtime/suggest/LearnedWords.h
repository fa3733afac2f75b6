#pragma once
// The words and word pairs one user typed in one language, and the words
// the user asked to forget: kept in a file of the user's own, so that the
// suggestions learn across runs.

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "tastora/platform/core/Export.h"

TASTORA_API_BEGIN

namespace tastora {

/// What one user taught the suggestions of one language, and its file.
class TLearnedWords {
 public:
  // All words are UTF-8 and kept by their lower-case key.
  /// Counts word once more, in the form typed; a forgotten word is offered
  /// again.
  void Learn(const std::string& word);
  /// Counts second once more after first.
  void LearnPair(const std::string& first, const std::string& second);
  /// The word is no longer offered: its counts and pairs go, and a word of
  /// the dictionary is held back until it is learned again.
  void Forget(const std::string& word);
  /// Forgets everything learned and forgotten.
  void Clear();

  /// How often the word of that key was learned; 0 for none.
  uint32_t Count(const std::string& lowerKey) const;
  /// How often secondKey followed firstKey.
  uint32_t PairCount(const std::string& firstKey, const std::string& secondKey) const;
  /// How often anything followed the word.
  uint32_t FollowerTotal(const std::string& firstKey) const;
  /// All learned word counts added up.
  uint64_t Total() const { return FTotal; }
  /// Whether the word of that key was forgotten and not learned since.
  bool Forgotten(const std::string& lowerKey) const { return FForgotten.count(lowerKey) != 0; }
  /// Learned words by key, with the form the user typed them in.
  struct TWord {
    std::string Form;    ///< as the user last typed it
    uint32_t Count = 0;  ///< how often it was learned
  };
  /// Every learned word, by key.
  const std::map<std::string, TWord>& Words() const { return FWords; }
  /// The words that followed firstKey, by key, with their counts.
  const std::map<std::string, uint32_t>* Followers(const std::string& firstKey) const;
  /// Changed since the last Load or Save.
  bool Modified() const { return FModified; }

  /// Reads the file; a file that does not exist leaves the words empty. A
  /// damaged file is renamed beside itself ("words-en.txt.damaged"), the
  /// log names it, the line and the reason, and the words start empty.
  void Load(const std::string& fileName);
  /// Writes the file whole or not at all, making its folder; a failure is
  /// told in the log and keeps the words for the next save.
  void Save(const std::string& fileName);
  /// The file as Save writes it.
  std::string Text() const;

  /// $XDG_DATA_HOME/tastora/words-LANGUAGE.txt ($HOME/.local/share when
  /// XDG_DATA_HOME is not set).
  static std::string FileOf(const std::string& language);

 private:
  void Parse(const std::string& text);

  std::map<std::string, TWord> FWords;
  std::map<std::string, std::map<std::string, uint32_t>> FPairs;
  std::set<std::string> FForgotten;
  uint64_t FTotal = 0;
  bool FModified = false;
};

}  // namespace tastora

TASTORA_API_END
