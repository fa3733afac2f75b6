// The word model as built, as written to its cache file and as mapped back;
// a language's data taken from the cache or built again when its files
// change.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/TempDir.h"
#include "tastora/runtime/suggest/LanguageData.h"
#include "tastora/runtime/suggest/SuggestLanguages.h"
#include "tastora/runtime/suggest/WordModel.h"
#include "tastora/runtime/suggest/WordPredictor.h"

namespace tastora {
namespace {

using TWordId = TWordModel::TWordId;

// A few words in mixed case, counted and not, with pairs and triples; some
// name words the model lacks and are left out.
void Fill(TWordModel& model) {
  model.AddWord("the", 50);
  model.AddWord("London", 4);
  model.AddWord("then", 0);
  model.AddWord("there", 7);
  model.AddWord("I", 30);
  model.AddWord("Über", 2);
  model.AddWord("the", 5);  // counted twice: added up
  model.AddPair("the", "there", 3);
  model.AddPair("The", "London", 9);
  model.AddPair("the", "nowhere", 5);
  model.AddPair("I", "then", 1);
  model.AddTriple("I", "the", "London", 2);
  model.AddTriple("I", "the", "there", 6);
  model.AddTriple("I", "zzz", "there", 6);
  model.Finish();
}

std::vector<std::string> Keys(const TWordModel& model, std::span<const TWordModel::TFollower> followers) {
  std::vector<std::string> keys;
  for (const auto& follower : followers) keys.push_back(std::string(model.Key(follower.Word)) + ":" + std::to_string(follower.Count));
  return keys;
}

// What a model answers, as one value to compare.
struct TAnswers {
  std::vector<std::string> Words, Pairs, Triples, Common;
  std::vector<std::pair<int, int>> Ranges;
  uint64_t Total;
  bool operator==(const TAnswers&) const = default;
};

TAnswers Ask(const TWordModel& model) {
  TAnswers a;
  for (TWordId w = 0; w < model.WordCount(); ++w) {
    a.Words.push_back(std::string(model.Key(w)) + "/" + std::string(model.Form(w)) + "/" + std::to_string(model.Count(w)) +
                      "/" + std::to_string(model.FollowerTotal(w)));
    for (const std::string& k : Keys(model, model.Followers(w))) a.Pairs.push_back(std::string(model.Key(w)) + " " + k);
  }
  a.Triples = Keys(model, model.Followers(model.Find("i"), model.Find("the")));
  for (TWordId w : model.CommonWords()) a.Common.push_back(std::string(model.Key(w)));
  for (const char* prefix : {"", "the", "then", "th", "ü", "x", "london"}) a.Ranges.push_back(model.PrefixRange(prefix));
  a.Total = model.TotalCount();
  return a;
}

TEST(WordModel, IsSortedByKeyAndKeepsFollowersMostFrequentFirst) {
  TWordModel model;
  Fill(model);
  TAnswers a = Ask(model);
  EXPECT_EQ(a.Words, (std::vector<std::string>{"i/I/30/1", "london/London/4/0", "the/the/55/12", "then/then/0/0",
                                               "there/there/7/0", "über/Über/2/0"}));
  EXPECT_EQ(a.Pairs, (std::vector<std::string>{"i then:1", "the london:9", "the there:3"}));
  EXPECT_EQ(a.Triples, (std::vector<std::string>{"there:6", "london:2"}));
  EXPECT_EQ(model.FollowerTotal(model.Find("i"), model.Find("the")), 8u);
  EXPECT_EQ(a.Common, (std::vector<std::string>{"the", "i", "there", "london", "über"}));
  EXPECT_EQ(a.Ranges, (std::vector<std::pair<int, int>>{{0, 6}, {2, 5}, {3, 4}, {2, 5}, {5, 6}, {5, 5}, {1, 2}}));
  EXPECT_EQ(a.Total, 98u);
  EXPECT_EQ(model.Find("then"), 3);
  EXPECT_EQ(model.Find("thenx"), TWordModel::kNoWord);
  EXPECT_EQ(model.Find(""), TWordModel::kNoWord);
  EXPECT_FALSE(model.Mapped());
  // Out of range asks nothing of the arrays.
  EXPECT_EQ(model.Key(99), "");
  EXPECT_TRUE(model.Followers(TWordModel::kNoWord).empty());
  EXPECT_TRUE(model.Followers(0, TWordModel::kNoWord).empty());
}

TEST(WordModel, AFileWrittenAndMappedBackAnswersAsTheBuiltModel) {
  test::TTempDir dir;
  TWordModel built;
  Fill(built);
  built.Save(dir.File("en.model"), "stamp 1");
  TWordModel mapped;
  ASSERT_TRUE(mapped.Map(dir.File("en.model"), "stamp 1"));
  EXPECT_TRUE(mapped.Mapped());
  EXPECT_EQ(Ask(mapped), Ask(built));
  // An empty model too.
  TWordModel empty, emptyMapped;
  empty.Save(dir.File("empty.model"), "");
  ASSERT_TRUE(emptyMapped.Map(dir.File("empty.model"), ""));
  EXPECT_EQ(emptyMapped.WordCount(), 0);
  EXPECT_EQ(emptyMapped.PrefixRange("a"), (std::pair<TWordId, TWordId>{0, 0}));
}

TEST(WordModel, AFileOfAnotherStampCutShortOrOfAnotherFormIsNotTaken) {
  test::TTempDir dir;
  TWordModel built;
  Fill(built);
  const std::string file = dir.File("en.model");
  built.Save(file, "stamp 1");
  const std::string bytes = test::ReadFileBytes(file);
  std::string otherForm = bytes;
  otherForm[8] = static_cast<char>(otherForm[8] + 1);  // the version
  std::string grown = bytes + std::string(8, '\0');
  struct TCase {
    const char* Why;
    std::string Bytes;
    const char* Stamp;
  };
  const TCase cases[] = {
      {"another stamp", bytes, "stamp 2"},
      {"a longer stamp", bytes, "stamp 10"},
      {"cut short", bytes.substr(0, bytes.size() - 8), "stamp 1"},
      {"cut in the header", bytes.substr(0, 20), "stamp 1"},
      {"empty", "", "stamp 1"},
      {"longer than its arrays", grown, "stamp 1"},
      {"another form", otherForm, "stamp 1"},
      {"not a model", std::string(bytes.size(), 'x'), "stamp 1"},
  };
  for (const TCase& c : cases) {
    test::WriteFileBytes(file, c.Bytes);
    TWordModel model;
    Fill(model);
    EXPECT_FALSE(model.Map(file, c.Stamp)) << c.Why;
    // The model keeps its own words.
    EXPECT_FALSE(model.Mapped()) << c.Why;
    EXPECT_EQ(Ask(model), Ask(built)) << c.Why;
  }
  TWordModel model;
  EXPECT_FALSE(model.Map(dir.File("missing.model"), "stamp 1"));
}

TEST(WordModel, DamagedRecordsInAMappedFileReadAsNoLettersNotPastThem) {
  test::TTempDir dir;
  TWordModel built;
  Fill(built);
  const std::string file = dir.File("en.model");
  built.Save(file, "");
  // The header is 48 bytes; the word records follow it (16 bytes each), then
  // where each word's followers start.
  std::string bytes = test::ReadFileBytes(file);
  for (size_t i = 48; i < 48 + 16 * 6 + 4 * 7; ++i) bytes[i] = '\xFF';
  test::WriteFileBytes(file, bytes);
  TWordModel mapped;
  ASSERT_TRUE(mapped.Map(file, ""));
  for (TWordId w = 0; w < mapped.WordCount(); ++w) {
    EXPECT_EQ(mapped.Key(w), "");
    EXPECT_EQ(mapped.Form(w), "");
    EXPECT_TRUE(mapped.Followers(w).empty());
  }
  EXPECT_EQ(mapped.Find("the"), TWordModel::kNoWord);
  // The triples still name words, whose letters are gone too.
  ASSERT_EQ(mapped.Followers(0, 2).size(), 2u);
  for (const auto& follower : mapped.Followers(0, 2)) EXPECT_EQ(mapped.Key(follower.Word), "");
}

// The English data from a dictionary folder of the test's own, with the
// cache in another.
class LanguageCache : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* ext : {".aff", ".dic"})
      std::filesystem::copy_file(DictionaryFolder() + "/en_US" + ext, dictionaries.File(std::string("en_US") + ext));
    ::setenv("TASTORA_DICTIONARY_PATH", dictionaries.Path.c_str(), 1);
    ::setenv("XDG_CACHE_HOME", cache.Path.c_str(), 1);
  }
  void TearDown() override {
    ::unsetenv("TASTORA_DICTIONARY_PATH");
    ::unsetenv("XDG_CACHE_HOME");
  }
  static std::vector<std::string> Suggest(const TLanguageData& data, const char* before) {
    std::vector<std::string> words;
    for (const TSuggestion& s : TWordPredictor(std::shared_ptr<const TLanguageData>(&data, [](auto*) {}))
                                    .Suggest(TTypingContext::Of(before), 3))
      words.push_back(s.Word);
    return words;
  }

  test::TTempDir dictionaries, cache;
};

TEST_F(LanguageCache, TheCachedModelSuggestsAsTheBuiltOneAndIsBuiltAgainWhenTheDictionaryChanges) {
  const TSuggestLanguage& english = *FindSuggestLanguage("en");
  const char* contexts[] = {"I would like to meet yo", "teh", "I would like to ", "", "The qu", "zzyzx"};
  TLanguageData built(english);
  EXPECT_FALSE(built.FromCache());
  EXPECT_TRUE(std::filesystem::exists(TLanguageData::CacheFile("en")));
  TLanguageData mapped(english);
  EXPECT_TRUE(mapped.FromCache());
  EXPECT_EQ(mapped.Letters(), built.Letters());
  EXPECT_EQ(mapped.Sources(), built.Sources());
  for (const char* before : contexts) EXPECT_EQ(Suggest(mapped, before), Suggest(built, before)) << before;
  EXPECT_EQ(Suggest(mapped, "I would like to meet yo").front(), "you");
  EXPECT_TRUE(mapped.Spell("hello"));
  EXPECT_FALSE(mapped.Spell("helol"));

  // A word added to the dictionary: the model is built again and has it.
  EXPECT_EQ(mapped.Model().Find("zzyzx"), TWordModel::kNoWord);
  test::WriteFileBytes(dictionaries.File("en_US.dic"), test::ReadFileBytes(dictionaries.File("en_US.dic")) + "zzyzx\n");
  TLanguageData changed(english);
  EXPECT_FALSE(changed.FromCache());
  EXPECT_NE(changed.Model().Find("zzyzx"), TWordModel::kNoWord);
  EXPECT_TRUE(TLanguageData(english).FromCache());

  // A cache that cannot be written costs the next start its time, nothing
  // more.
  ::setenv("XDG_CACHE_HOME", "/proc/no-cache-here", 1);
  TLanguageData uncached(english);
  EXPECT_FALSE(uncached.FromCache());
  EXPECT_EQ(Suggest(uncached, "I would like to meet yo"), Suggest(built, "I would like to meet yo"));
}

TEST_F(LanguageCache, TheSpellerReadInTheBackgroundAnswersAsOneReadWhenAsked) {
  TLanguageData data(*FindSuggestLanguage("en"));
  data.PrepareSpeller();
  data.PrepareSpeller();  // once is enough
  EXPECT_TRUE(data.Spell("hello"));
  EXPECT_FALSE(data.Spell("helol"));
  // Freed while the dictionary is still being read: it waits for it.
  TLanguageData(*FindSuggestLanguage("en")).PrepareSpeller();
}

}  // namespace
}  // namespace tastora
