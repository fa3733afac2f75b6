/*
 * Gives keyboard layouts a readable name and a language, and gathers the layout files found on
 * disk. Two tables feed this, one from the xkb registry and one from the iso-codes data; each is
 * built on first use and then kept for the life of the process. An id is looked up in the registry
 * first, and the language code found there goes through the ISO table to become a name or a short
 * code. Where a table has no answer, the text falls back to the id or code itself, so a missing
 * data source gives plainer results instead of an error. The listing describes each file it finds
 * and marks whether the layout search accepts it.
 */
#include "tastora/runtime/layouts/LayoutNames.h"

#include <xkbcommon/xkbregistry.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "tastora/platform/core/Exceptions.h"
#include "tastora/runtime/layouts/ShippedLayouts.h"

namespace tastora {

namespace {

struct TRegistryEntry {
  std::string Description;
  std::string LanguageCode;  // ISO 639-3 ("deu"), empty when none
};

// The registry's layouts by their names as the importer writes them:
// "de", and "de(nodeadkeys)" for a variant. Read once.
const std::map<std::string, TRegistryEntry>& Registry() {
  // The result is kept even when reading fails, so an empty table stays empty until the process
  // restarts.
  static const std::map<std::string, TRegistryEntry> entries = [] {
    std::map<std::string, TRegistryEntry> read;
    rxkb_context* context = rxkb_context_new(RXKB_CONTEXT_NO_FLAGS);
    if (context == nullptr) return read;
    if (rxkb_context_parse_default_ruleset(context)) {
      for (rxkb_layout* layout = rxkb_layout_first(context); layout != nullptr; layout = rxkb_layout_next(layout)) {
        std::string name = rxkb_layout_get_name(layout);
        if (const char* variant = rxkb_layout_get_variant(layout); variant != nullptr && *variant != '\0')
          name += std::string("(") + variant + ")";
        TRegistryEntry entry;
        if (const char* description = rxkb_layout_get_description(layout)) entry.Description = description;
        // Only the first language listed for a layout counts. The registry owns these strings, so
        // they must be copied before the context is released below.
        if (rxkb_iso639_code* code = rxkb_layout_get_iso639_first(layout)) entry.LanguageCode = rxkb_iso639_code_get_code(code);
        read.emplace(name, entry);
      }
    }
    rxkb_context_unref(context);
    return read;
  }();
  return entries;
}

struct TIsoLanguage {
  std::string Name;    // what people say: "Greek"
  std::string Alpha2;  // "el", empty when the language has no such code
};

// The languages by ISO 639 code, bibliographic, terminological and
// two-letter alike, from the iso-codes data; empty when it is not
// installed.
const std::map<std::string, TIsoLanguage>& IsoLanguages() {
  static const std::map<std::string, TIsoLanguage> languages = [] {
    std::map<std::string, TIsoLanguage> read;
    std::ifstream in("/usr/share/iso-codes/json/iso_639-2.json");
    // With exceptions turned off, a missing or malformed file yields a discarded value, which the
    // object test below turns into an empty table.
    nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
    if (!root.is_object() || !root.contains("639-2") || !root["639-2"].is_array()) return read;
    for (const auto& language : root["639-2"]) {
      if (!language.is_object() || !language.contains("name") || !language["name"].is_string()) continue;
      auto field = [&](const char* name) {
        return language.contains(name) && language[name].is_string() ? language[name].get<std::string>() : "";
      };
      // "Greek, Modern (1453-)", "Dutch; Flemish": the first part is what
      // people say.
      std::string name = field("name");
      TIsoLanguage entry{name.substr(0, name.find_first_of(",;")), field("alpha_2")};
      // German is stored under "deu", "ger" and "de" with the same entry. A code that is already
      // present keeps its first entry.
      for (const char* code : {"alpha_3", "bibliographic", "alpha_2"})
        if (std::string c = field(code); !c.empty()) read.emplace(c, entry);
    }
    return read;
  }();
  return languages;
}

std::string LanguageName(const std::string& code) {
  if (code.empty()) return {};
  auto known = IsoLanguages().find(code);
  // An unknown code is shown as it stands.
  return known != IsoLanguages().end() ? known->second.Name : code;
}

// The two-letter code of a language where it has one.
std::string ShortLanguageCode(const std::string& code) {
  auto known = IsoLanguages().find(code);
  return known != IsoLanguages().end() && !known->second.Alpha2.empty() ? known->second.Alpha2 : code;
}

std::string Lower(std::string word) {
  // The cast to unsigned char matters: a negative char passed to tolower is undefined behaviour.
  for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return word;
}

// "numeric-keypad" as words: "Numeric keypad".
std::string AsWords(std::string id) {
  for (char& c : id)
    if (c == '-' || c == '_') c = ' ';
  if (!id.empty()) id[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(id[0])));
  return id;
}

std::string Upper(std::string word) {
  for (char& c : word) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return word;
}

}  // namespace

TLayoutDescription DescribeLayout(const std::string& id) {
  const auto& registry = Registry();
  if (auto known = registry.find(id); known != registry.end())
    return {id, known->second.Description, LanguageName(known->second.LanguageCode)};
  // A hand-made layout: the registry's name of its first part, and the
  // arrangement in capitals ("de-qwertz": German (QWERTZ)).
  size_t dash = id.find('-');
  if (dash != std::string::npos) {
    if (auto known = registry.find(id.substr(0, dash)); known != registry.end())
      return {id, known->second.Description + " (" + Upper(id.substr(dash + 1)) + ")",
              LanguageName(known->second.LanguageCode)};
  }
  return {id, AsWords(id), {}};
}

// Lowercases the name without folder and extension, then tries it whole and by its first part.
// "de-qwertz.kly" gives "de-qwertz", then "de", whose "deu" is shortened to "de". If the registry
// names no language, the first part may itself be an ISO code; otherwise the result is empty.
std::string LayoutLanguage(const std::string& layoutName) {
  const std::string id = Lower(std::filesystem::path(layoutName).stem().string());
  const std::string first = id.substr(0, id.find_first_of("-_ ("));
  const auto& registry = Registry();
  for (const std::string& name : {id, first})
    if (auto known = registry.find(name); known != registry.end() && !known->second.LanguageCode.empty())
      return ShortLanguageCode(known->second.LanguageCode);
  if (!first.empty() && IsoLanguages().count(first) != 0) return ShortLanguageCode(first);
  return "";
}

std::vector<TShippedLayout> ListShippedLayouts() {
  // Every name in every folder, the UTF-8 forms included.
  std::map<std::string, std::string> anyFile;
  // emplace keeps the first file for an id, so earlier folders win, and a folder wins over its own
  // "utf-8" subfolder.
  for (const std::string& folder : LayoutSearchPath()) {
    for (const std::filesystem::path& dir : {std::filesystem::path(folder), std::filesystem::path(folder) / "utf-8"}) {
      // The error code keeps a folder that cannot be opened from throwing; its loop simply does
      // not run.
      std::error_code error;
      for (std::filesystem::directory_iterator it(dir, error), end; !error && it != end; it.increment(error))
        if (it->path().extension() == ".kly" && it->is_regular_file(error))
          anyFile.emplace(it->path().stem().string(), it->path().string());
    }
  }
  std::vector<TShippedLayout> layouts;
  for (const auto& [id, file] : anyFile) {
    // Starts with the scanned path and Fits false; both change only if the search succeeds. On
    // EFOpenError the layout is still listed, with that path.
    TShippedLayout layout{DescribeLayout(id), file, false};
    try {
      layout.File = FindShippedLayout(id);
      layout.Fits = true;
    } catch (const EFOpenError&) {
    }
    layouts.push_back(std::move(layout));
  }
  // Layouts arrive in id order from the map, and the stable sort keeps that order among equal
  // names.
  std::stable_sort(layouts.begin(), layouts.end(),
                   [](const auto& a, const auto& b) { return a.Description.Name < b.Description.Name; });
  return layouts;
}

}  // namespace tastora
