/*
 * Keeps the process's one palette and fills it through RegisterComponents, which also enters
 * classes in the class registry. While a registration is being recorded, the call and what it
 * really added go into the record, so that unloading removes just that. Pages appear with their
 * first class and vanish with their last; page and class names compare without case.
 */
#include "tastora/platform/designtime/Palette.h"

#include <algorithm>

#include "tastora/platform/core/SysUtils.h"
#include "tastora/platform/designtime/Registration.h"

namespace tastora {

TPalette& Palette() {
  static TPalette palette;
  return palette;
}

void RegisterComponents(const std::string& page, const std::vector<TComponentClass>& classes) {
  TRegistrationRecord* record = detail::Recording();
  if (record != nullptr) {
    std::string names;
    for (const TComponentClass& cls : classes)
      names += (names.empty() ? "" : ", ") + std::string(cls.Info != nullptr ? cls.Info->Name() : "nil");
    record->Calls.push_back("RegisterComponents(\"" + page + "\", [" + names + "])");
  }
  for (const TComponentClass& cls : classes) {
    // This can throw midway through the list: classes before this one stay added, and a record, if
    // there is one, lists them for Unregister.
    if (cls.Info == nullptr || !cls.Create) throw EComponentError("RegisterComponents needs a component class");
    if (GetClass(cls.Info->Name()) == nullptr) {
      RegisterClass(*cls.Info, cls.Create);
      if (record != nullptr) record->RegisteredClasses.push_back(cls.Info);
    }
    // FindClass looks on every page, so a class listed elsewhere is not moved here, nor recorded
    // as this registration's entry.
    if (Palette().FindClass(cls.Info->Name()) != nullptr) continue;
    Palette().Add(page, cls);
    if (record != nullptr) record->PaletteClasses.push_back(cls.Info);
  }
}

// The result points into FPages, so it holds only until the next Add or Remove.
const TPalettePage* TPalette::FindPage(const std::string& name) const {
  for (const TPalettePage& page : FPages)
    if (SameText(page.Name, name)) return &page;
  return nullptr;
}

const TComponentClass* TPalette::FindClass(const std::string& className) const {
  for (const TPalettePage& page : FPages)
    for (const TComponentClass& cls : page.Classes)
      if (SameText(cls.Info->Name(), className)) return &cls;
  return nullptr;
}

void TPalette::Add(const std::string& page, const TComponentClass& cls) {
  auto it = std::find_if(FPages.begin(), FPages.end(), [&](const TPalettePage& p) { return SameText(p.Name, page); });
  if (it == FPages.end()) it = FPages.insert(FPages.end(), TPalettePage{page, {}});
  it->Classes.push_back(cls);
}

void TPalette::Remove(const TClassInfo& cls) {
  // Matches by the address of the class information, not by name.
  for (TPalettePage& page : FPages)
    std::erase_if(page.Classes, [&](const TComponentClass& c) { return c.Info == &cls; });
  std::erase_if(FPages, [](const TPalettePage& p) { return p.Classes.empty(); });
}

}  // namespace tastora
