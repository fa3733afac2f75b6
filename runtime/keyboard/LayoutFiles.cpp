// Layout files of the keyboard.

#include <fstream>
#include <sstream>

#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/core/SysUtils.h"
#include "tastora/platform/streaming/Filer.h"
#include "tastora/platform/streaming/Stream.h"
#include "tastora/runtime/keyboard/Tastora.h"
#include "tastora/runtime/layouts/LayoutForms.h"
#include "tastora/runtime/layouts/LayoutJson.h"
#include "tastora/runtime/resources/RunStrings.h"

namespace tastora {

namespace {

// The file's first non-blank byte is '{': a JSON layout, which may give keys
// alternates of their own that a layout file has no place for.
bool IsJsonFile(const std::string& fileName, std::string& content) {
  std::ifstream file(fileName, std::ios::binary);
  if (!file) return false;
  char first = 0;
  while (file.get(first) && (first == ' ' || first == '\t' || first == '\r' || first == '\n')) {
  }
  if (first != '{') return false;
  std::ostringstream all;
  all << std::ifstream(fileName, std::ios::binary).rdbuf();
  content = all.str();
  return true;
}

// The keys of a JSON layout, read whole before any key is replaced.
void LoadJsonKeys(TKeyCollection& keys, const std::string& content) {
  TKeyCollection loaded;
  std::vector<std::vector<std::string>> alternates;
  TMemoryStream stream(KeyLayoutFromJson(content, alternates));
  TReader reader(stream, TFiler::kDefaultBufferSize);
  loaded.LoadKeys(reader);
  for (int i = 0; i < loaded.GetCount() && i < static_cast<int>(alternates.size()); ++i)
    loaded.GetItem(i)->SetAlternates(std::move(alternates[static_cast<size_t>(i)]));
  keys.DeleteAllKeys();
  for (TKey* key : loaded) keys.AddKey(key);
  // The keys are the keyboard's now; taken from the end, each costs nothing.
  while (loaded.GetCount() > 0) loaded.DeleteKey(loaded.GetCount() - 1);
}

}  // namespace

void TTastora::LoadKeyLayout(const std::string& fileName) {
  if (!FileExists(fileName)) throw Exception(Format(strings::SFileNotFound, fileName));
  std::string json;
  bool isJson = IsJsonFile(fileName, json);
  FreeAllControls();
  // The layout takes the place of the keyboard's own keys, also while a
  // page is shown.
  DropPage();
  try {
    // Replaces the keys only when the whole file has been read.
    if (isJson) LoadJsonKeys(*FKeys, json);
    else FKeys->LoadFromFile(fileName);
  } catch (...) {
    // The keys are the old ones; they get their controls back, fitted as
    // they were, so that no key is left without one.
    CreateControls();
    ResizeKeyboard();
    throw;
  }
  FLayoutFileName = fileName;
  CreateControls();
}

void TTastora::SaveKeyLayout(const std::string& fileName) { FKeys->SaveToFile(fileName); }

}  // namespace tastora
