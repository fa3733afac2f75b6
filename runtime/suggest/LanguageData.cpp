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

TLanguageData::TLanguageData(const TSuggestLanguage& language) : FLanguage(language) {
  const std::string folder = DictionaryFolder();
  for (const std::string& name : language.Dictionaries) {
    std::string aff = folder + "/" + name + ".aff", dic = folder + "/" + name + ".dic";
    if (Exists(aff) && Exists(dic)) {
      ReadDictionary(aff, dic);
      FSources = name + ".dic";
      break;
    }
  }
  if (!FSpeller)
    throw ESuggestError("No dictionary for " + language.Name + ": none of " + Joined(language.Dictionaries, ".dic") +
                        " is in " + folder);
  if (!language.Counts.empty()) {
    std::string counts = WordCountFolder() + "/database_" + language.Counts + ".db";
    if (Exists(counts)) {
      ReadCounts(counts);
      FSources += ", " + std::filesystem::path(counts).filename().string();
    }
  }
  FModel.Finish();
}

TLanguageData::~TLanguageData() = default;

void TLanguageData::ReadDictionary(const std::string& aff, const std::string& dic) {
  FSpeller = std::make_unique<Hunspell>(aff.c_str(), dic.c_str());
  const std::string encoding = FSpeller->get_dict_encoding().empty() ? "ISO8859-1" : FSpeller->get_dict_encoding();
  // Most dictionaries are UTF-8 already: their words need no recoding.
  const bool utf8 = encoding == "UTF-8" || encoding == "utf-8";
  if (!utf8) FToDictionary = std::make_unique<TRecoder>("UTF-8", encoding);
  TRecoder recoder(encoding, "UTF-8");
  auto toUtf8 = [&](const std::string& text) { return utf8 ? text : recoder(text); };

  std::ifstream affFile(aff, std::ios::binary);
  std::string line;
  while (std::getline(affFile, line)) {
    if (line.rfind("TRY ", 0) != 0) continue;
    std::string seen;
    for (uint32_t ch : Utf8Chars(LowerWord(toUtf8(line.substr(4)))))
      if (IsWordLetter(ch) && seen.find(CharsToUtf8({ch})) == std::string::npos) seen += CharsToUtf8({ch});
    FLetters = seen;
    break;
  }

  std::ifstream dicFile(dic, std::ios::binary);
  std::getline(dicFile, line);  // the number of entries
  while (std::getline(dicFile, line)) {
    size_t end = line.find_first_of("/\t \r");
    std::string word = toUtf8(line.substr(0, end));
    if (IsPlainWord(word)) FModel.AddWord(word, 0);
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

bool TLanguageData::Spell(const std::string& word) const {
  return FSpeller->spell(FToDictionary ? (*FToDictionary)(word) : word);
}

std::shared_ptr<const TLanguageData> TLanguageData::Of(const std::string& code) {
  static std::mutex guard;
  static std::map<std::string, std::weak_ptr<const TLanguageData>> loaded;
  const TSuggestLanguage* language = FindSuggestLanguage(code);
  if (language == nullptr) throw ESuggestError("No dictionary for the language \"" + code + "\"");
  std::lock_guard<std::mutex> lock(guard);
  if (auto data = loaded[language->Code].lock()) return data;
  auto data = std::make_shared<const TLanguageData>(*language);
  loaded[language->Code] = data;
  return data;
}

}  // namespace tastora
