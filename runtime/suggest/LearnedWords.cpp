/*
 * Counts learned words and word pairs, remembers forgotten words, and keeps them in a
 * tab-separated text file. Words are keyed by their small-letter form, and an entry holds the
 * spelling beside its count. Learn, LearnPair and Forget change the tables and set FModified; Save
 * writes what Text makes, and Load reads it back through Parse. A damaged or unreadable file is
 * logged rather than raised and leaves the object empty.
 */
#include "tastora/runtime/suggest/LearnedWords.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/streaming/SafeSave.h"
#include "tastora/runtime/suggest/SuggestLanguages.h"
#include "tastora/runtime/suggest/WordText.h"

namespace tastora {

namespace {

// Parse compares the whole first line with this, so after a change here files saved earlier count
// as damaged.
constexpr const char* kHeader = "tastora learned words 1";

// A line that cannot be read: its number and why.
struct TDamage {
  int Line;
  std::string Reason;
};

// The last field runs to the end of the line, as substr cuts an overlong length short. An empty
// line still gives one empty field, so Parse may read f[0] unchecked.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  size_t start = 0;
  while (true) {
    size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab - start));
    if (tab == std::string::npos) break;
    start = tab + 1;
  }
  return fields;
}

uint32_t CountField(const std::string& text, int line) {
  // With nine digits at most, 999999999 is the largest count, which fits 32 bits and keeps stoul
  // from raising.
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
    throw TDamage{line, "\"" + text + "\" is no count"};
  return static_cast<uint32_t>(std::stoul(text));
}

const std::string& WordField(const std::string& text, int line) {
  if (text.empty() || !IsWordFileText(text)) throw TDamage{line, "a word is empty or not UTF-8"};
  return text;
}

}  // namespace

void TLearnedWords::Learn(const std::string& word) {
  std::string key = LowerWord(word);
  TWord& entry = FWords[key];
  // The form last typed wins, unless that is only the key in small letters
  // and the word was learned with capitals ("London").
  if (entry.Form.empty() || word != key) entry.Form = word;
  ++entry.Count;
  ++FTotal;
  FForgotten.erase(key);
  FModified = true;
}

void TLearnedWords::LearnPair(const std::string& first, const std::string& second) {
  ++FPairs[LowerWord(first)][LowerWord(second)];
  FModified = true;
}

void TLearnedWords::Forget(const std::string& word) {
  std::string key = LowerWord(word);
  // Count looks in FWords, so this must come before the erase; an unknown word takes off 0.
  FTotal -= Count(key);
  FWords.erase(key);
  FPairs.erase(key);
  // The word goes as a follower too. A first word may keep an empty map, which adds nothing to
  // Text or FollowerTotal.
  for (auto& [first, followers] : FPairs) followers.erase(key);
  FForgotten.insert(key);
  FModified = true;
}

void TLearnedWords::Clear() {
  FWords.clear();
  FPairs.clear();
  FForgotten.clear();
  FModified = true;
}

uint32_t TLearnedWords::Count(const std::string& lowerKey) const {
  auto at = FWords.find(lowerKey);
  return at == FWords.end() ? 0 : at->second.Count;
}

// Both keys must be in small letters already, as LearnPair stores them.
uint32_t TLearnedWords::PairCount(const std::string& firstKey, const std::string& secondKey) const {
  const auto* followers = Followers(firstKey);
  if (followers == nullptr) return 0;
  auto at = followers->find(secondKey);
  return at == followers->end() ? 0 : at->second;
}

uint32_t TLearnedWords::FollowerTotal(const std::string& firstKey) const {
  uint32_t total = 0;
  if (const auto* followers = Followers(firstKey))
    for (const auto& [key, count] : *followers) total += count;
  return total;
}

// The pointer leads into FPairs itself, so forgetting the first word or clearing the tables leaves
// it dangling.
const std::map<std::string, uint32_t>* TLearnedWords::Followers(const std::string& firstKey) const {
  auto at = FPairs.find(firstKey);
  return at == FPairs.end() ? nullptr : &at->second;
}

std::string TLearnedWords::Text() const {
  std::ostringstream out;
  out << kHeader << '\n';
  // The form is written without its key, which Parse gets back by lowering the form.
  for (const auto& [key, word] : FWords) out << "w\t" << word.Count << '\t' << word.Form << '\n';
  for (const auto& [first, followers] : FPairs)
    for (const auto& [second, count] : followers) out << "p\t" << count << '\t' << first << '\t' << second << '\n';
  for (const std::string& key : FForgotten) out << "f\t" << key << '\n';
  return out.str();
}

void TLearnedWords::Parse(const std::string& text) {
  std::istringstream in(text);
  std::string line;
  int number = 1;
  if (!std::getline(in, line) || line != kHeader) throw TDamage{1, "it does not start with \"" + std::string(kHeader) + "\""};
  while (std::getline(in, line)) {
    ++number;
    if (line.empty()) continue;
    std::vector<std::string> f = Fields(line);
    if (f[0] == "w" && f.size() == 3) {
      // Lines with the same key add up: 2 for "London", then 3 for "london", make one entry of 5
      // with the form "london".
      TWord& word = FWords[LowerWord(WordField(f[2], number))];
      word.Form = f[2];
      uint32_t count = CountField(f[1], number);
      word.Count += count;
      FTotal += count;
    } else if (f[0] == "p" && f.size() == 4) {
      FPairs[LowerWord(WordField(f[2], number))][LowerWord(WordField(f[3], number))] += CountField(f[1], number);
    } else if (f[0] == "f" && f.size() == 2) {
      FForgotten.insert(LowerWord(WordField(f[1], number)));
    } else {
      throw TDamage{number, "it is no word, pair or forgotten word"};
    }
  }
}

void TLearnedWords::Load(const std::string& fileName) {
  *this = TLearnedWords();
  std::error_code error;
  if (!std::filesystem::exists(fileName, error)) return;
  try {
    // Parse fills the tables as it goes, so the handlers below must drop the lines read before the
    // damage.
    Parse(LoadBytes(fileName));
  } catch (const TDamage& damage) {
    *this = TLearnedWords();
    std::string aside = fileName + ".damaged";
    // Once renamed, the damaged file is not overwritten by the next Save to this name.
    std::filesystem::rename(fileName, aside, error);
    SuggestLog("The learned words in " + fileName + " are damaged (line " + std::to_string(damage.Line) + ": " +
               damage.Reason + "); " + (error ? "the file could not be set aside (" + error.message() + ")"
                                              : "the file was set aside as " + aside) +
               ", and learning starts afresh");
  } catch (const Exception& failure) {
    *this = TLearnedWords();
    SuggestLog("The learned words could not be read: " + std::string(failure.what()));
  }
  FModified = false;
}

void TLearnedWords::Save(const std::string& fileName) {
  try {
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(fileName).parent_path(), error);
    SaveBytesWhole(fileName, Text());
    // Reached only if the write did not raise, so a failed save leaves the flag as it was.
    FModified = false;
  } catch (const Exception& failure) {
    SuggestLog("The learned words could not be saved: " + std::string(failure.what()));
  }
}

std::string TLearnedWords::FileOf(const std::string& language) {
  const char* data = std::getenv("XDG_DATA_HOME");
  std::string folder;
  // An empty or relative XDG_DATA_HOME is passed over in favour of the folder under HOME.
  if (data != nullptr && *data == '/') {
    folder = data;
  } else {
    const char* home = std::getenv("HOME");
    folder = std::string(home != nullptr ? home : ".") + "/.local/share";
  }
  return folder + "/tastora/words-" + language + ".txt";
}

}  // namespace tastora
