/*
 * Collects words, pairs and triples with their counts, then packs them into one read-only block of
 * bytes in which words are found by binary search. The adding methods fill temporary lists, and
 * Finish sorts these, gives the words their final ids and lays out the block. Save writes that
 * block to a file with a stamp, and Map later uses such a file in place, without building
 * anything. Lookups go through the TImage of the current TStore, so they work alike on a built
 * block and a mapped file. Words must be added before the pairs and triples that name them, and
 * nothing added is found until Finish has run.
 */
#include "tastora/runtime/suggest/WordModel.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <numeric>

#include "tastora/platform/streaming/SafeSave.h"
#include "tastora/runtime/suggest/WordText.h"

namespace tastora {

namespace {

constexpr size_t kCommonWords = 64;
// "TSTWORDS", and the form of the arrays: a file of another form is built
// again rather than read.
constexpr uint64_t kMagic = 0x5344524f57545354ULL;
// Lay accepts this number only, so a change to THeader, TWordRecord or the order of the arrays
// needs a new one; otherwise old files would be read in the new form.
constexpr uint32_t kVersion = 1;

// Equal counts are ordered by the lower id, so the result of a sort does not depend on the order
// in which entries were added.
bool MoreFrequent(const TWordModel::TFollower& a, const TWordModel::TFollower& b) {
  return a.Count != b.Count ? a.Count > b.Count : a.Word < b.Word;
}

// Orders pairs by first word, then by second: ids 2 and 5 give 0x0000000200000005. The inner casts
// to 32 bits keep a negative id from spreading its sign over the other half.
uint64_t PairKey(TWordModel::TWordId first, TWordModel::TWordId second) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(first)) << 32) | static_cast<uint32_t>(second);
}

// The start of a file or a block: what follows it and how big each part is.
struct THeader {
  uint64_t Magic;
  uint32_t Version;
  // Zero in a block made by Finish; Save sets it in the copy of the header that it writes.
  uint32_t StampBytes;
  // Unused fills the four bytes before Total, so that the header has no padding of undefined
  // content when it is written out.
  uint32_t Words, Pairs, Triples, Common, StringBytes, Unused;
  uint64_t Total;
};

// One word: where its key and form are among the letters, and its count.
struct TWordRecord {
  // Offsets into the string part, not into the file. Both are the same when the form equals the
  // key, whose letters are then stored once.
  uint32_t KeyAt, FormAt;
  uint16_t KeyLength, FormLength;
  uint32_t Count;
};

static_assert(sizeof(THeader) % 8 == 0 && sizeof(TWordRecord) == 16);

// Longer entries are no words anyone types (and their lengths would not fit
// a record).
constexpr size_t kLongestWord = 255;

// Rounds up to a multiple of 8, so that each array starts where 64-bit values may be read: 13
// becomes 16, and 16 stays 16.
size_t Aligned(size_t bytes) { return (bytes + 7) & ~size_t{7}; }

}  // namespace

// Where each array of a finished model is, checked to lie inside its bytes.
struct TWordModel::TImage {
  const TWordRecord* Records = nullptr;
  const uint32_t* PairStart = nullptr;
  const uint32_t* PairTotals = nullptr;
  const TFollower* Pairs = nullptr;
  const uint64_t* TripleKeys = nullptr;
  const TFollower* TripleFollowers = nullptr;
  const TWordId* Common = nullptr;
  const char* Strings = nullptr;
  THeader Header{};

  // The bytes the arrays take after the header and its stamp.
  static size_t Bytes(const THeader& h) {
    // The parts must be the ones Lay takes, with the same lengths. PairStart has one entry more
    // than there are words: 3 words need 48 bytes of records, 16 of PairStart and 12, padded to
    // 16, of PairTotals.
    return Aligned(sizeof(TWordRecord) * h.Words) + Aligned(4 * (uint64_t{h.Words} + 1)) + Aligned(4 * uint64_t{h.Words}) +
           Aligned(sizeof(TFollower) * uint64_t{h.Pairs}) + Aligned(8 * uint64_t{h.Triples}) +
           Aligned(sizeof(TFollower) * uint64_t{h.Triples}) + Aligned(4 * uint64_t{h.Common}) + Aligned(h.StringBytes);
  }
  // Lays the arrays over bytes, which begin with a header; false when they
  // do not fill size exactly.
  bool Lay(const char* bytes, size_t size) {
    if (size < sizeof(THeader)) return false;
    std::memcpy(&Header, bytes, sizeof(THeader));
    if (Header.Magic != kMagic || Header.Version != kVersion) return false;
    size_t at = sizeof(THeader) + Aligned(Header.StampBytes);
    // The first test keeps size - at from wrapping below zero. The second demands an exact fit, so
    // a file cut short or with bytes added is refused before a pointer is set.
    if (at > size || Bytes(Header) != size - at) return false;
    // Returns the start of the next part and moves past it and its padding, so the order of the
    // calls below is the layout of the file.
    auto take = [&](size_t length) {
      const char* part = bytes + at;
      at += Aligned(length);
      return part;
    };
    Records = reinterpret_cast<const TWordRecord*>(take(sizeof(TWordRecord) * Header.Words));
    PairStart = reinterpret_cast<const uint32_t*>(take(4 * (size_t{Header.Words} + 1)));
    PairTotals = reinterpret_cast<const uint32_t*>(take(4 * size_t{Header.Words}));
    Pairs = reinterpret_cast<const TFollower*>(take(sizeof(TFollower) * Header.Pairs));
    TripleKeys = reinterpret_cast<const uint64_t*>(take(8 * size_t{Header.Triples}));
    TripleFollowers = reinterpret_cast<const TFollower*>(take(sizeof(TFollower) * Header.Triples));
    Common = reinterpret_cast<const TWordId*>(take(4 * size_t{Header.Common}));
    Strings = take(Header.StringBytes);
    return true;
  }
  bool Has(TWordId word) const { return word >= 0 && static_cast<uint32_t>(word) < Header.Words; }
  // A word's letters; a record that points outside them (a damaged file)
  // reads as no letters rather than past them.
  std::string_view Text(uint32_t at, uint16_t length) const {
    if (uint64_t{at} + length > Header.StringBytes) return {};
    return {Strings + at, length};
  }
};

// The bytes of a finished model: a block of its own, or a mapped file.
struct TWordModel::TStore {
  // Made of 64-bit units so that the arrays laid over it are aligned; it must not grow once Image
  // points into it.
  std::vector<uint64_t> Block;
  void* Mapping = nullptr;
  size_t MappingSize = 0;
  TImage Image;

  ~TStore() {
    if (Mapping != nullptr) munmap(Mapping, MappingSize);
  }
  const char* Bytes() const {
    return Mapping != nullptr ? static_cast<const char*>(Mapping) : reinterpret_cast<const char*>(Block.data());
  }
  size_t Size() const { return Mapping != nullptr ? MappingSize : Block.size() * 8; }
};

// Finishing with no words gives a valid empty model, so the lookups need no test for a missing
// image.
TWordModel::TWordModel() { Finish(); }

// Defined here because destroying the store needs the complete TStore.
TWordModel::~TWordModel() = default;

// The former store is freed or unmapped here, so views and spans handed out earlier are no longer
// valid.
void TWordModel::Use(std::unique_ptr<TStore> store) {
  FStore = std::move(store);
  FImage = &FStore->Image;
}

// Entries that differ only in case share one key: their counts are added up, and the first form
// stays unless the rule at the end replaces it. "Polish" with 10 and then "polish" with 0 gives
// the form "polish" with 10.
void TWordModel::AddWord(const std::string& form, uint32_t count) {
  if (form.size() > kLongestWord) return;
  std::string key = LowerWord(form);
  // The id is provisional, the place in FWords; Finish replaces it with the place in key order.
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

// Searches the words being collected, not the finished model as Find does; Finish and Map empty
// this index.
TWordModel::TWordId TWordModel::Resolve(const std::string& word) const {
  auto at = FIndex.find(LowerWord(word));
  return at == FIndex.end() ? kNoWord : at->second;
}

// Dropped silently when either word has not been added yet. Equal pairs are not merged, so the
// same pair added twice becomes two followers.
void TWordModel::AddPair(const std::string& first, const std::string& second, uint32_t count) {
  TWordId a = Resolve(first), b = Resolve(second);
  if (a != kNoWord && b != kNoWord) FPending.push_back({a, b, kNoWord, count});
}

// All three words must be known; a Third of kNoWord is what marks a pending entry as a pair.
void TWordModel::AddTriple(const std::string& first, const std::string& second, const std::string& third,
                           uint32_t count) {
  TWordId a = Resolve(first), b = Resolve(second), c = Resolve(third);
  if (a != kNoWord && b != kNoWord && c != kNoWord) FPending.push_back({a, b, c, count});
}

// Builds from what was added since the last Finish or Map only, and replaces the model held
// before. Ids from before the call do not carry over.
void TWordModel::Finish() {
  // Sort the words by key; pairs and triples follow the new ids.
  std::vector<TWordId> order(FWords.size());
  // order maps new ids to old ones and newId is its inverse. Adding "to", "a", "me" gives order
  // {1, 2, 0} and newId {2, 0, 1}.
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [this](TWordId a, TWordId b) {
    return FWords[static_cast<size_t>(a)].Key < FWords[static_cast<size_t>(b)].Key;
  });
  std::vector<TWordId> newId(FWords.size());
  for (size_t i = 0; i < order.size(); ++i) newId[static_cast<size_t>(order[i])] = static_cast<TWordId>(i);

  // Each word's followers, most frequent first; triples by the pair they
  // follow, so that a pair's followers are one run.
  std::vector<std::vector<TFollower>> pairs(FWords.size());
  std::vector<std::pair<uint64_t, TFollower>> triples;
  for (const TPending& p : FPending) {
    TWordId first = newId[static_cast<size_t>(p.First)], second = newId[static_cast<size_t>(p.Second)];
    if (p.Third == kNoWord) pairs[static_cast<size_t>(first)].push_back({second, p.Count});
    else triples.push_back({PairKey(first, second), {newId[static_cast<size_t>(p.Third)], p.Count}});
  }
  FPending.clear();
  FPending.shrink_to_fit();
  for (auto& followers : pairs) std::sort(followers.begin(), followers.end(), MoreFrequent);
  // Followers(first, second) searches the keys by halves and so depends on this order.
  std::sort(triples.begin(), triples.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first < b.first : MoreFrequent(a.second, b.second);
  });

  THeader header{kMagic, kVersion, 0, static_cast<uint32_t>(FWords.size()), 0, static_cast<uint32_t>(triples.size()),
                 0, 0, 0, 0};
  std::vector<TFollower> common;
  for (size_t i = 0; i < order.size(); ++i) {
    const TEntry& entry = FWords[static_cast<size_t>(order[i])];
    header.Pairs += static_cast<uint32_t>(pairs[i].size());
    header.StringBytes += static_cast<uint32_t>(entry.Key.size() + (entry.Form != entry.Key ? entry.Form.size() : 0));
    header.Total += entry.Count;
    // Words with a count of zero can be found but are never listed as common.
    if (entry.Count > 0) common.push_back({static_cast<TWordId>(i), entry.Count});
  }
  std::sort(common.begin(), common.end(), MoreFrequent);
  common.resize(std::min(common.size(), kCommonWords));
  header.Common = static_cast<uint32_t>(common.size());

  // The block, laid out as a file is.
  auto store = std::make_unique<TStore>();
  // The zeros matter: PairTotals is summed up in place, and the padding between arrays gets a
  // fixed content.
  store->Block.assign((sizeof(THeader) + TImage::Bytes(header)) / 8, 0);
  char* bytes = reinterpret_cast<char*>(store->Block.data());
  std::memcpy(bytes, &header, sizeof(THeader));
  // The header must be in the block already, as Lay reads the sizes from there.
  store->Image.Lay(bytes, store->Size());
  const TImage& image = store->Image;
  // TImage points to const data because it also serves files mapped for reading only; this block
  // is the model's own and may be written.
  auto* records = const_cast<TWordRecord*>(image.Records);
  auto* pairStart = const_cast<uint32_t*>(image.PairStart);
  auto* pairTotals = const_cast<uint32_t*>(image.PairTotals);
  auto* strings = const_cast<char*>(image.Strings);
  uint32_t stringAt = 0, pairAt = 0;
  // Appends text to the string part and returns the offset at which it starts.
  auto place = [&](const std::string& text) {
    std::memcpy(strings + stringAt, text.data(), text.size());
    stringAt += static_cast<uint32_t>(text.size());
    return stringAt - static_cast<uint32_t>(text.size());
  };
  for (size_t i = 0; i < order.size(); ++i) {
    const TEntry& entry = FWords[static_cast<size_t>(order[i])];
    TWordRecord& record = records[i];
    record.KeyAt = place(entry.Key);
    record.FormAt = entry.Form != entry.Key ? place(entry.Form) : record.KeyAt;
    record.KeyLength = static_cast<uint16_t>(entry.Key.size());
    record.FormLength = static_cast<uint16_t>(entry.Form.size());
    record.Count = entry.Count;
    // Followers of word i run from PairStart[i] up to PairStart[i + 1]. Words with 2, 0 and 1
    // followers give 0, 2, 2, 3, the last being the closing entry set after the loop.
    pairStart[i] = pairAt;
    for (const TFollower& follower : pairs[i]) {
      const_cast<TFollower*>(image.Pairs)[pairAt++] = follower;
      pairTotals[i] += follower.Count;
    }
  }
  pairStart[order.size()] = pairAt;
  for (size_t i = 0; i < triples.size(); ++i) {
    const_cast<uint64_t*>(image.TripleKeys)[i] = triples[i].first;
    const_cast<TFollower*>(image.TripleFollowers)[i] = triples[i].second;
  }
  for (size_t i = 0; i < common.size(); ++i) const_cast<TWordId*>(image.Common)[i] = common[i].Word;

  FWords.clear();
  FWords.shrink_to_fit();
  FIndex.clear();
  Use(std::move(store));
}

// The stamp goes between header and arrays, padded to a multiple of 8: one of 10 bytes takes 16.
// Its true length is kept in the header for Map to compare.
void TWordModel::Save(const std::string& file, const std::string& stamp) const {
  THeader header = FImage->Header;
  header.StampBytes = static_cast<uint32_t>(stamp.size());
  std::string bytes(reinterpret_cast<const char*>(&header), sizeof(THeader));
  bytes += stamp;
  bytes.resize(sizeof(THeader) + Aligned(stamp.size()), '\0');
  bytes.append(FStore->Bytes() + sizeof(THeader), FStore->Size() - sizeof(THeader));
  SaveBytesWhole(file, bytes);
}

// Returns false and leaves the current model as it was when the file cannot be opened or mapped,
// has another form, or carries another stamp. The mapping outlives the closed descriptor.
bool TWordModel::Map(const std::string& file, const std::string& stamp) {
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat status {};
  void* mapping = MAP_FAILED;
  if (::fstat(fd, &status) == 0 && status.st_size >= static_cast<off_t>(sizeof(THeader)))
    mapping = ::mmap(nullptr, static_cast<size_t>(status.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
  ::close(fd);
  if (mapping == MAP_FAILED) return false;
  auto store = std::make_unique<TStore>();
  store->Mapping = mapping;
  store->MappingSize = static_cast<size_t>(status.st_size);
  const char* bytes = store->Bytes();
  // The order of the tests matters: Lay has made sure that the stamp lies inside the file, and the
  // lengths are equal, before the bytes are compared. On failure the store unmaps the file as it
  // goes.
  if (!store->Image.Lay(bytes, store->Size()) || store->Image.Header.StampBytes != stamp.size() ||
      std::memcmp(bytes + sizeof(THeader), stamp.data(), stamp.size()) != 0)
    return false;
  FWords.clear();
  FIndex.clear();
  FPending.clear();
  Use(std::move(store));
  return true;
}

bool TWordModel::Mapped() const { return FStore->Mapping != nullptr; }

// A key equal to the prefix sorts before all longer keys that start with it, so only the first of
// the range needs a look. The key must be in small letters already.
TWordModel::TWordId TWordModel::Find(std::string_view lowerKey) const {
  auto [first, last] = PrefixRange(lowerKey);
  return first < last && Key(first) == lowerKey ? first : kNoWord;
}

// Returns the first id and the one past the last. With the keys "a", "car", "cart", "dog", the
// prefix "car" gives {1, 3}; an empty prefix gives all words, and one that matches nothing gives
// two equal ids.
std::pair<TWordModel::TWordId, TWordModel::TWordId> TWordModel::PrefixRange(std::string_view lowerPrefix) const {
  // Binary searches over the ids, by key.
  auto lowerBound = [this](TWordId from, TWordId to, auto below) {
    while (from < to) {
      TWordId middle = from + (to - from) / 2;
      if (below(Key(middle))) from = middle + 1;
      else to = middle;
    }
    return from;
  };
  TWordId first = lowerBound(0, WordCount(), [&](std::string_view key) { return key < lowerPrefix; });
  // The keys that start with the prefix follow it in one run.
  TWordId last = lowerBound(first, WordCount(), [&](std::string_view key) {
    return key.substr(0, lowerPrefix.size()) == lowerPrefix;
  });
  return {first, last};
}

// The view points into the store and lasts until the next Finish or Map; an unknown id gives an
// empty one.
std::string_view TWordModel::Key(TWordId word) const {
  if (!FImage->Has(word)) return {};
  const TWordRecord& record = FImage->Records[word];
  return FImage->Text(record.KeyAt, record.KeyLength);
}

std::string_view TWordModel::Form(TWordId word) const {
  if (!FImage->Has(word)) return {};
  const TWordRecord& record = FImage->Records[word];
  return FImage->Text(record.FormAt, record.FormLength);
}

uint32_t TWordModel::Count(TWordId word) const { return FImage->Has(word) ? FImage->Records[word].Count : 0; }

int TWordModel::WordCount() const { return static_cast<int>(FImage->Header.Words); }

uint64_t TWordModel::TotalCount() const { return FImage->Header.Total; }

std::span<const TWordModel::TFollower> TWordModel::Followers(TWordId word) const {
  if (!FImage->Has(word)) return {};
  uint32_t from = FImage->PairStart[word], to = FImage->PairStart[word + 1];
  // Offsets come straight from the file, whose contents Lay does not check, so a damaged run reads
  // as no followers.
  if (from > to || to > FImage->Header.Pairs) return {};
  return {FImage->Pairs + from, to - from};
}

std::span<const TWordModel::TFollower> TWordModel::Followers(TWordId first, TWordId second) const {
  if (first == kNoWord || second == kNoWord) return {};
  const uint64_t* keys = FImage->TripleKeys;
  // TripleKeys and TripleFollowers run in parallel, so the range found among the keys gives the
  // followers at the same places.
  auto [from, to] = std::equal_range(keys, keys + FImage->Header.Triples, PairKey(first, second));
  return {FImage->TripleFollowers + (from - keys), static_cast<size_t>(to - from)};
}

uint32_t TWordModel::FollowerTotal(TWordId word) const { return FImage->Has(word) ? FImage->PairTotals[word] : 0; }

// Summed anew on each call, since totals are stored for single words only.
uint32_t TWordModel::FollowerTotal(TWordId first, TWordId second) const {
  uint32_t total = 0;
  for (const TFollower& follower : Followers(first, second)) total += follower.Count;
  return total;
}

std::span<const TWordModel::TWordId> TWordModel::CommonWords() const {
  return {FImage->Common, FImage->Header.Common};
}

}  // namespace tastora
