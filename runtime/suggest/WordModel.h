#pragma once
// The word counts of one language: its words (from its dictionary, with
// how often each was seen where counts exist), and how often words follow
// one word and a pair of words. Built once, then only looked up.
//
// A finished model is one block of plain arrays (the words, their followers
// and their letters), so that it can be written to a file as it is and
// mapped back: a program that maps it reads only the pages it looks at,
// and starts without reading the dictionary again.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "tastora/platform/core/Export.h"

TASTORA_API_BEGIN

namespace tastora {

/// Words with their counts, and the counts of the words that follow them.
class TWordModel {
 public:
  /// A word's index in the model, 0 to WordCount() - 1, valid after Finish.
  using TWordId = int32_t;
  /// No word.
  static constexpr TWordId kNoWord = -1;
  /// A word that followed, and how often.
  struct TFollower {
    TWordId Word;    ///< the word that followed
    uint32_t Count;  ///< how often
  };

  /// An empty model, finished.
  TWordModel();
  ~TWordModel();
  TWordModel(const TWordModel&) = delete;
  TWordModel& operator=(const TWordModel&) = delete;

  ///@{
  /// Building: words first, then pairs and triples of words already added
  /// (a pair or triple naming an unknown word is left out); Finish sorts
  /// and indexes, and the model is read-only after it. Words are UTF-8,
  /// pairs name them in any case.
  void AddWord(const std::string& form, uint32_t count);
  void AddPair(const std::string& first, const std::string& second, uint32_t count);
  void AddTriple(const std::string& first, const std::string& second, const std::string& third, uint32_t count);
  void Finish();
  ///@}
  /// While building: whether the word was added already.
  bool Knows(const std::string& word) const { return Resolve(word) != kNoWord; }

  ///@{
  /// A finished model's file: Save writes it whole or not at all, with
  /// stamp (what it was built from) before it, and raises what the file's
  /// writing raises; Map takes the file in place of the model's words when
  /// it holds a model of this build's form with that very stamp, and
  /// returns false, keeping the model as it was, when it does not (no file,
  /// another stamp, a file cut short or damaged).
  void Save(const std::string& file, const std::string& stamp) const;
  bool Map(const std::string& file, const std::string& stamp);
  ///@}
  /// Whether the words are those of a mapped file.
  bool Mapped() const;

  /// The word of that lower-case key, or kNoWord.
  TWordId Find(std::string_view lowerKey) const;
  /// The words whose lower-case key starts with the lower-case prefix: ids
  /// [first, last) in the order of their keys.
  std::pair<TWordId, TWordId> PrefixRange(std::string_view lowerPrefix) const;
  /// The word's lower-case key.
  std::string_view Key(TWordId word) const;
  /// The word as the dictionary writes it ("I", "London", "the").
  std::string_view Form(TWordId word) const;
  /// How often the word was counted.
  uint32_t Count(TWordId word) const;
  /// The number of words.
  int WordCount() const;
  /// All counts added up: the number of words the counts were taken from.
  uint64_t TotalCount() const;

  ///@{
  /// The words seen after word, and after the pair, most often first.
  std::span<const TFollower> Followers(TWordId word) const;
  std::span<const TFollower> Followers(TWordId first, TWordId second) const;
  ///@}
  ///@{
  /// How often word (or the pair) was followed by anything: its followers'
  /// counts added up.
  uint32_t FollowerTotal(TWordId word) const;
  uint32_t FollowerTotal(TWordId first, TWordId second) const;
  ///@}
  /// The most frequent words, for a context that tells nothing.
  std::span<const TWordId> CommonWords() const;

 private:
  struct TImage;
  struct TStore;
  TWordId Resolve(const std::string& word) const;
  void Use(std::unique_ptr<TStore> store);

  // The finished arrays, in memory or mapped.
  std::unique_ptr<TStore> FStore;
  const TImage* FImage = nullptr;

  // While building.
  struct TEntry {
    std::string Key;
    std::string Form;
    uint32_t Count;
  };
  struct TPending {
    TWordId First, Second, Third;
    uint32_t Count;
  };
  std::vector<TEntry> FWords;
  std::unordered_map<std::string, TWordId> FIndex;
  std::vector<TPending> FPending;
};

}  // namespace tastora

TASTORA_API_END
