// Layout files of the keyboard.

#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/core/SysUtils.h"
#include "tastora/runtime/keyboard/Tastora.h"
#include "tastora/runtime/resources/RunStrings.h"

namespace tastora {

void TTastora::LoadKeyLayout(const std::string& fileName) {
  if (!FileExists(fileName)) throw Exception(Format(strings::SFileNotFound, fileName));
  FreeAllControls();
  // The layout takes the place of the keyboard's own keys, also while a
  // page is shown.
  DropPage();
  try {
    // Replaces the keys only when the whole file has been read.
    FKeys->LoadFromFile(fileName);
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
