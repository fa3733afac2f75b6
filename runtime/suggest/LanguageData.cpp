#include "tastora/runtime/suggest/LanguageData.h"

#include <hunspell/hunspell.hxx>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>

#include "tastora/runtime/suggest/WordText.h"

namespace tastora {

namespace {

bool Exists(const std::string& file) {
  std::error_code error;
  return std::filesystem::is_regular_file(file, error);
}

std::string Joined(const std::vector<std::string>& names, const char* suffix) {
  std::string all;
  for (const std::string& name : names) all += (all.empty() ? "" : ", ") + name + suffix;
  return all;
}

// A dictionary entry is a word of letters (with inner apostrophes and
// hyphens); abbreviations, numbers and symbols are not offered.
bool IsPlainWord(const std::string& utf8) {
  std::vector<uint32_t> chars = Utf8Chars(utf8);
  if (chars.empty() || !IsWordLetter(chars.front()) || !IsWordLetter(chars.back())) return false;
  for (uint32_t ch : chars)
    if (!IsWordLetter(ch) && !IsApostrophe(ch) && ch != '-') return false;
  return true;
}

// The statement's rows, each as its text columns and the count in the last.
template <class Row>
void ForEachRow(sqlite3* db, const char* sql, int words, Row row) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) return;
  std::string text[3];
  while (sqlite3_step(statement) == SQLITE_ROW) {
    for (int i = 0; i < words; ++i) {
      const unsigned char* value = sqlite3_column_text(statement, i);
      text[i] = value != nullptr ? reinterpret_cast<const char*>(value) : "";
    }
    row(text, static_cast<uint32_t>(sqlite3_column_int64(statement, words)));
  }
  sqlite3_finalize(statement);
}

}  // namespace

TLanguageData::TLanguageData(const TSuggestLanguage& language, bool build) : FLanguage(language) {
  const std::string folder = DictionaryFolder();
  for (const std::string& name : language.Dictionaries) {
    std::string aff = folder + "/" + name + ".aff", dic = folder + "/" + name + ".dic";
    if (Exists(aff) && Exists(dic)) {
      FAffFile = aff;
      FDicFile = dic;
      FSources = name + ".dic";
      break;
    }
  }
  if (FAffFile.empty())
    throw ESuggestError("No dictionary for " + language.Name + ": none of " + Joined(language.Dictionaries, ".dic") +
                        " is in " + folder);
  ReadAffixes();
  std::string counts;
  if (!language.Counts.empty()) {
    std::string file = WordCountFolder() + "/database_" + language.Counts + ".db";
    if (Exists(file)) {
      counts = file;
      FSources += ", " + std::filesystem::path(file).filename().string();
    }
  }
  std::string commonWords;
  for (const std::string& name : language.CommonWords) {
    std::string file = WordListFolder() + "/" + name;
    if (Exists(file)) {
      commonWords = file;
      FSources += ", " + name;
      break;
    }
  }
  const std::string cache = CacheFile(language.Code), stamp = Stamp(counts, commonWords);
  if (!cache.empty() && FModel.Map(cache, stamp)) return;
  if (!build) return;
  ReadDictionaryWords();
  if (!commonWords.empty()) ReadCommonWords(commonWords);
  if (!counts.empty()) ReadCounts(counts);
  FModel.Finish();
  if (cache.empty()) return;
  try {
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(cache).parent_path(), error);
    FModel.Save(cache, stamp);
  } catch (const Exception&) {
    // Without a cache the model is built again next time; nothing is lost.
  }
}

TLanguageData::~TLanguageData() {
  if (FSpellerRead.valid()) FSpellerRead.wait();
}

std::string TLanguageData::CacheFile(const std::string& code) {
  std::string folder = WordCacheFolder();
  return folder.empty() ? "" : folder + "/words-" + code + ".model";
}

// What the model was built from: a cached model of other files, or of the
// same files changed since, is built again.
std::string TLanguageData::Stamp(const std::string& counts, const std::string& commonWords) const {
  std::string stamp;
  for (const std::string& file : {FAffFile, FDicFile, counts, commonWords}) {
    if (file.empty()) continue;
    std::error_code error;
    auto size = std::filesystem::file_size(file, error);
    auto time = std::filesystem::last_write_time(file, error).time_since_epoch().count();
    stamp += file + "\t" + std::to_string(size) + "\t" + std::to_string(time) + "\n";
  }
  return stamp;
}

void TLanguageData::ReadAffixes() {
  // The dictionary's encoding (SET, ISO8859-1 where none is given, as
  // hunspell takes it) and its letters, most used first (TRY).
  std::ifstream affFile(FAffFile, std::ios::binary);
  std::string line, letters;
  FEncoding = "ISO8859-1";
  for (bool first = true; std::getline(affFile, line); first = false) {
    if (first && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
    if (line.rfind("SET ", 0) == 0) FEncoding = line.substr(line.find_first_not_of(' ', 4));
    else if (line.rfind("TRY ", 0) == 0 && letters.empty()) letters = line.substr(4);
  }
  // Most dictionaries are UTF-8 already: their words need no recoding.
  const bool utf8 = FEncoding == "UTF-8" || FEncoding == "utf-8";
  if (!utf8) FToDictionary = std::make_unique<TRecoder>("UTF-8", FEncoding);
  if (!utf8) letters = TRecoder(FEncoding, "UTF-8")(letters);
  std::string seen;
  for (uint32_t ch : Utf8Chars(LowerWord(letters)))
    if (IsWordLetter(ch) && seen.find(CharsToUtf8({ch})) == std::string::npos) seen += CharsToUtf8({ch});
  FLetters = seen;
}

void TLanguageData::ReadDictionaryWords() {
  const bool utf8 = !FToDictionary;
  TRecoder recoder(utf8 ? "UTF-8" : FEncoding, "UTF-8");
  std::ifstream dicFile(FDicFile, std::ios::binary);
  std::string line;
  std::getline(dicFile, line);  // the number of entries
  while (std::getline(dicFile, line)) {
    size_t end = line.find_first_of("/\t \r");
    std::string word = line.substr(0, end);
    if (!utf8) word = recoder(word);
    if (IsPlainWord(word)) FModel.AddWord(word, 0);
  }
}

void TLanguageData::ReadCommonWords(const std::string& file) {
  // The counts are taken from a few novels: most words of other prose they
  // never saw. A word of the list of common words counts as one seen once,
  // ahead of the dictionary's rarer words, and its forms (that the
  // dictionary has only as a stem and affixes: "conveying") are words too.
  constexpr uint32_t kCommonWordCount = 1;
  std::ifstream list(file, std::ios::binary);
  std::string word;
  while (std::getline(list, word)) {
    if (!word.empty() && word.back() == '\r') word.pop_back();
    if (IsPlainWord(word) && IsWordFileText(word)) FModel.AddWord(word, kCommonWordCount);
  }
}

void TLanguageData::ReadCounts(const std::string& file) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return;
  }
  ForEachRow(db, "SELECT word, count FROM _1_gram", 1, [this](const std::string* w, uint32_t count) {
    // Counts split words at apostrophes ("don", "t"): a lone letter counts
    // only where the dictionary has it as a word ("a", "I").
    if (!IsPlainWord(w[0])) return;
    if (Utf8Chars(w[0]).size() == 1 && !FModel.Knows(w[0])) return;
    FModel.AddWord(w[0], count);
  });
  ForEachRow(db, "SELECT word_1, word, count FROM _2_gram", 2,
             [this](const std::string* w, uint32_t count) { FModel.AddPair(w[0], w[1], count); });
  ForEachRow(db, "SELECT word_2, word_1, word, count FROM _3_gram", 3,
             [this](const std::string* w, uint32_t count) { FModel.AddTriple(w[0], w[1], w[2], count); });
  sqlite3_close(db);
}

void TLanguageData::LoadSpeller() const {
  std::call_once(FSpellerOnce, [this] { FSpeller = std::make_unique<Hunspell>(FAffFile.c_str(), FDicFile.c_str()); });
}

void TLanguageData::PrepareSpeller() const {
  if (!FSpellerRead.valid()) FSpellerRead = std::async(std::launch::async, [this] { LoadSpeller(); });
}

bool TLanguageData::Spell(const std::string& word) const {
  LoadSpeller();
  return FSpeller->spell(FToDictionary ? (*FToDictionary)(word) : word);
}

std::shared_ptr<const TLanguageData> TLanguageData::Of(const std::string& code) { return Shared(code, true); }

std::shared_ptr<const TLanguageData> TLanguageData::OfCached(const std::string& code) { return Shared(code, false); }

std::shared_ptr<const TLanguageData> TLanguageData::Shared(const std::string& code, bool build) {
  static std::mutex guard;
  static std::map<std::string, std::weak_ptr<const TLanguageData>> loaded;
  const TSuggestLanguage* language = FindSuggestLanguage(code);
  if (language == nullptr) throw ESuggestError("No dictionary for the language \"" + code + "\"");
  std::lock_guard<std::mutex> lock(guard);
  if (auto data = loaded[language->Code].lock()) return data;
  std::shared_ptr<const TLanguageData> data(new TLanguageData(*language, build));
  if (!build && !data->FromCache()) return nullptr;
  loaded[language->Code] = data;
  return data;
}

}  // namespace tastora
