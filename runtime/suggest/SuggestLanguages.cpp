/*
 * Keeps the table of known languages, finds a row by its code, works out the data folders from the
 * environment and passes log lines to a replaceable sink. The table is built on the first call and
 * lives until the program ends, so the pointers handed out by the lookup stay valid. The folders
 * are worked out afresh at each call.
 */
#include "tastora/runtime/suggest/SuggestLanguages.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "tastora/runtime/suggest/WordText.h"

namespace tastora {

const std::vector<TSuggestLanguage>& SuggestLanguages() {
  static const std::vector<TSuggestLanguage> languages{
      {"en", "English", {"eng"}, {"en_US", "en_GB", "en_AU", "en_CA"}, "en", {"american-english-small"}},
      {"de", "German", {"deu", "ger"}, {"de_DE", "de_AT", "de_CH"}, "", {}},
      {"fr", "French", {"fra", "fre"}, {"fr_FR", "fr"}, "", {}},
      {"es", "Spanish", {"spa"}, {"es_ES", "es_MX"}, "es", {}},
      {"it", "Italian", {"ita"}, {"it_IT"}, "it", {}},
      {"pt", "Portuguese", {"por"}, {"pt_PT", "pt_BR"}, "", {}},
      {"pl", "Polish", {"pol"}, {"pl_PL"}, "", {}},
      {"nl", "Dutch", {"nld", "dut"}, {"nl_NL", "nl"}, "", {}},
      {"sv", "Swedish", {"swe"}, {"sv_SE", "sv_FI"}, "", {}},
      {"ru", "Russian", {"rus"}, {"ru_RU"}, "", {}},
      {"da", "Danish", {"dan"}, {"da_DK"}, "", {}},
      {"nb", "Norwegian", {"nor", "nob"}, {"nb_NO", "no_NO"}, "", {}},
      {"fi", "Finnish", {"fin"}, {"fi_FI"}, "", {}},
      {"cs", "Czech", {"ces", "cze"}, {"cs_CZ"}, "", {}},
      {"hu", "Hungarian", {"hun"}, {"hu_HU"}, "", {}},
      {"uk", "Ukrainian", {"ukr"}, {"uk_UA"}, "", {}},
      {"el", "Greek", {"ell", "gre"}, {"el_GR"}, "", {}},
      {"tr", "Turkish", {"tur"}, {"tr_TR"}, "", {}},
  };
  return languages;
}

const TSuggestLanguage* FindSuggestLanguage(const std::string& code) {
  // The codes in the table are lower case, so the one asked for is lowered first. "ger" differs
  // from "de" but equals the second three-letter code of that row, which gives German; a code in
  // no row gives nil.
  std::string wanted = LowerWord(code);
  for (const TSuggestLanguage& language : SuggestLanguages()) {
    if (language.Code == wanted) return &language;
    for (const std::string& iso : language.Iso639)
      if (iso == wanted) return &language;
  }
  return nullptr;
}

namespace {

std::string Setting(const char* name, const char* fallback) {
  const char* value = std::getenv(name);
  // A variable set to nothing counts as not set: getenv gives "" rather than null for it, and the
  // fallback is used.
  return value != nullptr && *value != '\0' ? value : fallback;
}

// The sink is a static inside a function so that it is made on first use, even when a static
// initialiser of another file logs.
TSuggestLogSink& LogSink() {
  static TSuggestLogSink sink = [](const std::string& message) { std::fprintf(stderr, "tastora: %s\n", message.c_str()); };
  return sink;
}

}  // namespace

std::string DictionaryFolder() { return Setting("TASTORA_DICTIONARY_PATH", "/usr/share/hunspell"); }
std::string WordCountFolder() { return Setting("TASTORA_WORD_COUNT_PATH", "/usr/share/presage"); }
std::string WordListFolder() { return Setting("TASTORA_WORD_LIST_PATH", "/usr/share/dict"); }

std::string WordCacheFolder() {
  std::string cache = Setting("XDG_CACHE_HOME", "");
  if (cache.empty()) {
    std::string home = Setting("HOME", "");
    // Without this return the cache would land in "/.cache/tastora", at the root of the file
    // system.
    if (home.empty()) return "";
    cache = home + "/.cache";
  }
  return cache + "/tastora";
}

void SuggestLog(const std::string& message) {
  // Called through a copy, so that a sink which replaces itself while it runs is not destroyed
  // under its own call.
  TSuggestLogSink sink = LogSink();
  // An empty sink silences the log; calling it would throw std::bad_function_call.
  if (sink) sink(message);
}

TSuggestLogSink SetSuggestLogSink(TSuggestLogSink sink) {
  TSuggestLogSink old = std::move(LogSink());
  LogSink() = std::move(sink);
  return old;
}

}  // namespace tastora
