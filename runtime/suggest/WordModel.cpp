#include "tastora/runtime/suggest/WordModel.h"

#include <algorithm>
#include <numeric>

#include "tastora/runtime/suggest/WordText.h"

namespace tastora {

namespace {
constexpr size_t kCommonWords = 64;

bool MoreFrequent(const TWordModel::TFollower& a, const TWordModel::TFollower& b) {
  return a.Count != b.Count ? a.Count > b.Count : a.Word < b.Word;
}
}  // namespace

void TWordModel::AddWord(const std::string& form, uint32_t count) {
  std::string key = LowerWord(form);
  auto [at, added] = FIndex.emplace(key, static_cast<TWordId>(FWords.size()));
  if (added) {
    FWords.push_back({std::move(key), form, count});
    return;
  }
  TEntry& entry = FWords[static_cast<size_t>(at->second)];
  entry.Count += count;
  // A word that the dictionary has in small letters too is written so
  // ("polish" beside "Polish").
  if (count == 0 && form == entry.Key) entry.Form = form;
}

TWordModel::TWordId TWordModel::Resolve(const std::string& word) const {
  auto at = FIndex.find(LowerWord(word));
  return at == FIndex.end() ? kNoWord : at->second;
}

void TWordModel::AddPair(const std::string& first, const std::string& second, uint32_t count) {
  TWordId a = Resolve(first), b = Resolve(second);
  if (a != kNoWord && b != kNoWord) FPending.push_back({a, b, kNoWord, count});
}

void TWordModel::AddTriple(const std::string& first, const std::string& second, const std::string& third,
                           uint32_t count) {
  TWordId a = Resolve(first), b = Resolve(second), c = Resolve(third);
  if (a != kNoWord && b != kNoWord && c != kNoWord) FPending.push_back({a, b, c, count});
}

void TWordModel::Finish() {
  // Sort the words by key; pairs and triples follow the new ids.
  std::vector<TWordId> order(FWords.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [this](TWordId a, TWordId b) {
    return FWords[static_cast<size_t>(a)].Key < FWords[static_cast<size_t>(b)].Key;
  });
  std::vector<TWordId> newId(FWords.size());
  std::vector<TEntry> sorted;
  sorted.reserve(FWords.size());
  for (size_t i = 0; i < order.size(); ++i) {
    newId[static_cast<size_t>(order[i])] = static_cast<TWordId>(i);
    sorted.push_back(std::move(FWords[static_cast<size_t>(order[i])]));
  }
  FWords = std::move(sorted);
  FIndex.clear();
  for (TPending& p : FPending) {
    p.First = newId[static_cast<size_t>(p.First)];
    p.Second = newId[static_cast<size_t>(p.Second)];
    if (p.Third != kNoWord) p.Third = newId[static_cast<size_t>(p.Third)];
  }
  Index(FPending);
  FPending.clear();
  FPending.shrink_to_fit();

  FTotal = 0;
  for (const TEntry& entry : FWords) FTotal += entry.Count;
  std::vector<TFollower> common;
  for (size_t i = 0; i < FWords.size(); ++i)
    if (FWords[i].Count > 0) common.push_back({static_cast<TWordId>(i), FWords[i].Count});
  std::sort(common.begin(), common.end(), MoreFrequent);
  FCommon.clear();
  for (size_t i = 0; i < common.size() && i < kCommonWords; ++i) FCommon.push_back(common[i].Word);
}

void TWordModel::Index(const std::vector<TPending>& pending) {
  FPairs.assign(FWords.size(), {});
  FPairTotals.assign(FWords.size(), 0);
  FTriples.clear();
  for (const TPending& p : pending) {
    if (p.Third == kNoWord) {
      FPairs[static_cast<size_t>(p.First)].push_back({p.Second, p.Count});
      FPairTotals[static_cast<size_t>(p.First)] += p.Count;
    } else {
      FTriples.push_back({PairKey(p.First, p.Second), {p.Third, p.Count}});
    }
  }
  for (auto& followers : FPairs) std::sort(followers.begin(), followers.end(), MoreFrequent);
  std::sort(FTriples.begin(), FTriples.end(), [](const TTriple& a, const TTriple& b) {
    return a.Pair != b.Pair ? a.Pair < b.Pair : MoreFrequent(a.Follower, b.Follower);
  });
  FTripleFollowers.clear();
  FTripleFollowers.reserve(FTriples.size());
  for (const TTriple& triple : FTriples) FTripleFollowers.push_back(triple.Follower);
}

TWordModel::TWordId TWordModel::Find(const std::string& lowerKey) const {
  auto at = std::lower_bound(FWords.begin(), FWords.end(), lowerKey,
                             [](const TEntry& entry, const std::string& key) { return entry.Key < key; });
  if (at == FWords.end() || at->Key != lowerKey) return kNoWord;
  return static_cast<TWordId>(at - FWords.begin());
}

std::pair<TWordModel::TWordId, TWordModel::TWordId> TWordModel::PrefixRange(const std::string& lowerPrefix) const {
  auto first = std::lower_bound(FWords.begin(), FWords.end(), lowerPrefix,
                                [](const TEntry& entry, const std::string& key) { return entry.Key < key; });
  // No byte of UTF-8 is 0xFF: every key that starts with the prefix sorts
  // below the prefix followed by it.
  auto last = std::lower_bound(first, FWords.end(), lowerPrefix + '\xFF',
                               [](const TEntry& entry, const std::string& key) { return entry.Key < key; });
  return {static_cast<TWordId>(first - FWords.begin()), static_cast<TWordId>(last - FWords.begin())};
}

std::span<const TWordModel::TFollower> TWordModel::Followers(TWordId word) const {
  if (word == kNoWord || static_cast<size_t>(word) >= FPairs.size()) return {};
  return FPairs[static_cast<size_t>(word)];
}

std::span<const TWordModel::TFollower> TWordModel::Followers(TWordId first, TWordId second) const {
  if (first == kNoWord || second == kNoWord) return {};
  uint64_t key = PairKey(first, second);
  auto [from, to] = std::equal_range(FTriples.begin(), FTriples.end(), TTriple{key, {}},
                                     [](const TTriple& a, const TTriple& b) { return a.Pair < b.Pair; });
  return {FTripleFollowers.data() + (from - FTriples.begin()), static_cast<size_t>(to - from)};
}

uint32_t TWordModel::FollowerTotal(TWordId word) const {
  if (word == kNoWord || static_cast<size_t>(word) >= FPairTotals.size()) return 0;
  return FPairTotals[static_cast<size_t>(word)];
}

uint32_t TWordModel::FollowerTotal(TWordId first, TWordId second) const {
  uint32_t total = 0;
  for (const TFollower& follower : Followers(first, second)) total += follower.Count;
  return total;
}

}  // namespace tastora
