// Pages: a page key shows another layout (symbols, digits) in place of the
// keyboard's keys, and a key on that page brings them back.

#include <filesystem>

#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/core/SysUtils.h"
#include "tastora/runtime/keyboard/Tastora.h"
#include "tastora/runtime/layouts/ShippedLayouts.h"

namespace tastora {

namespace {

constexpr const char* kLayoutExtension = ".kly";

// The layout file of a page: beside the layout the keyboard loaded, or else
// a shipped layout. A page is a name, never a path, so that a layout file
// cannot send the keyboard to read files elsewhere.
std::string PageFile(const std::string& page, const std::string& layoutFile) {
  if (!IsShippedLayoutName(page))
    throw EFOpenError("The page '" + page + "' is no layout's name (a page is named without /, \\ or ..)");
  if (!layoutFile.empty()) {
    std::filesystem::path beside = std::filesystem::path(layoutFile).parent_path() / page;
    if (beside.extension() != kLayoutExtension) beside += kLayoutExtension;
    if (FileExists(beside.string())) return beside.string();
  }
  return FindShippedLayout(page);
}

}  // namespace

void TTastora::ShowPage(const std::string& name) {
  // The name may be a value of a key that the switch frees.
  const std::string page = name;
  if (page.empty()) {
    if (FHomeKeys == nullptr) return;
    FreeAllControls();
    DropPage();
    ShowKeys(FKeys);
    return;
  }
  // Read whole before anything changes: a page that does not read leaves
  // the keyboard as it was.
  auto keys = std::make_unique<TKeyCollection>();
  keys->LoadFromFile(PageFile(page, FLayoutFileName));
  FreeAllControls();
  if (FHomeKeys == nullptr) FHomeKeys = FKeys;
  else delete FKeys;
  FKeys = keys.release();
  FPage = page;
  ShowKeys(FKeys);
}

void TTastora::DropPage() {
  if (FHomeKeys == nullptr) return;
  delete FKeys;
  FKeys = FHomeKeys;
  FHomeKeys = nullptr;
  FPage.clear();
}

void TTastora::ShowKeys(TKeyCollection* keys) {
  FKeys = keys;
  CreateControls();
  ResizeKeyboard();
  // The new controls show the normal level; the modifiers in force go on.
  if (GetKeyLevel() != klNormal) ShowLevelCaptions(GetKeyLevel());
  SetModifierColor(ktShift, FShiftState && !FCapsState);
  SetModifierColor(ktCapsLock, FCapsState);
  SetModifierColor(ktAltGr, FAltGrState);
  SetModifierColor(ktCtrl, FCtrlState);
}

}  // namespace tastora
