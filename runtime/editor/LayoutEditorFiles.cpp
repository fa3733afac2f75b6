// Layout files: the only way layouts enter and leave the panel.

#include "tastora/runtime/editor/LayoutEditor.h"

namespace tastora {

void TTastoraLayoutEditor::LoadLayout(const std::string& fileName) {
  DestroyControls();
  try {
    FKeys->LoadFromFile(fileName);
  } catch (...) {
    // The collection takes a file whole or not at all, so these are the
    // keys of before: they get their controls back, and the caller learns
    // why the file was not taken.
    CreateControls();
    throw;
  }
  CreateControls();
}

void TTastoraLayoutEditor::SaveLayout(const std::string& fileName) { FKeys->SaveToFile(fileName); }

std::vector<TLayoutFinding> TTastoraLayoutEditor::CheckLayout() const { return tastora::CheckLayout(*FKeys); }

}  // namespace tastora
