#pragma once
// The word counts of one language: its words (from its dictionary, with
// how often each was seen where counts exist), and how often words follow
// one word and a pair of words. Read once, then only looked up.

#include <cstdint>
#include <span>
#include <string>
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

  /// The word of that lower-case key, or kNoWord.
  TWordId Find(const std::string& lowerKey) const;
  /// The words whose lower-case key starts with the lower-case prefix: ids
  /// [first, last) in the order of their keys.
  std::pair<TWordId, TWordId> PrefixRange(const std::string& lowerPrefix) const;
  /// The word's lower-case key.
  const std::string& Key(TWordId word) const { return FWords[static_cast<size_t>(word)].Key; }
  /// The word as the dictionary writes it ("I", "London", "the").
  const std::string& Form(TWordId word) const { return FWords[static_cast<size_t>(word)].Form; }
  /// How often the word was counted.
  uint32_t Count(TWordId word) const { return FWords[static_cast<size_t>(word)].Count; }
  /// The number of words.
  int WordCount() const { return static_cast<int>(FWords.size()); }
  /// All counts added up: the number of words the counts were taken from.
  uint64_t TotalCount() const { return FTotal; }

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
  const std::vector<TWordId>& CommonWords() const { return FCommon; }

 private:
  struct TEntry {
    std::string Key;
    std::string Form;
    uint32_t Count;
  };
  static uint64_t PairKey(TWordId first, TWordId second) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(first)) << 32) | static_cast<uint32_t>(second);
  }
  TWordId Resolve(const std::string& word) const;

  std::vector<TEntry> FWords;
  // While building: the index of each key in FWords.
  std::unordered_map<std::string, TWordId> FIndex;
  std::vector<std::vector<TFollower>> FPairs;
  std::vector<uint32_t> FPairTotals;
  // Triples in one array, by the pair that they follow, then most frequent
  // first: a pair's followers are one run of it.
  struct TTriple {
    uint64_t Pair;
    TFollower Follower;
  };
  std::vector<TTriple> FTriples;
  std::vector<TFollower> FTripleFollowers;
  // Pairs and triples by the ids words had before Finish sorted them.
  struct TPending {
    TWordId First, Second, Third;
    uint32_t Count;
  };
  std::vector<TPending> FPending;
  void Index(const std::vector<TPending>& pending);
  std::vector<TWordId> FCommon;
  uint64_t FTotal = 0;
};

}  // namespace tastora

TASTORA_API_END
