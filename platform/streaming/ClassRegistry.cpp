/*
 * Keeps the process-wide list that maps class names to component factories. Registration, lookup
 * and listing all go through one vector, searched from the front without regard to case. Nothing
 * here takes a lock.
 */
#include "tastora/platform/streaming/ClassRegistry.h"

#include <algorithm>

#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/core/SysUtils.h"

namespace tastora {

namespace {
std::vector<TRegisteredClass>& Registry() {
  // Built on first use, so registration works even during static initialisation.
  static std::vector<TRegisteredClass> classes;
  return classes;
}
}  // namespace

void RegisterClass(const TClassInfo& cls, TComponentFactory factory) {
  auto& classes = Registry();
  for (auto& entry : classes)
    if (SameText(entry.Class->Name(), cls.Name())) {
      // Replaced in place, so the list holds one entry per name. Only the address of cls is kept,
      // so it must outlive the entry.
      entry = {&cls, std::move(factory)};
      return;
    }
  classes.push_back({&cls, std::move(factory)});
}

void UnRegisterClass(const TClassInfo& cls) {
  auto& classes = Registry();
  // Matches by address, not by name.
  classes.erase(std::remove_if(classes.begin(), classes.end(), [&](const auto& e) { return e.Class == &cls; }),
                classes.end());
}

// The pointer leads into the vector; a later registration or removal can invalidate it.
const TRegisteredClass* GetClass(const std::string& name) {
  for (const auto& entry : Registry())
    if (SameText(entry.Class->Name(), name)) return &entry;
  return nullptr;
}

const TRegisteredClass& FindClass(const std::string& name) {
  const TRegisteredClass* entry = GetClass(name);
  if (entry == nullptr) throw EClassNotFound(Format("Class %s not found", name));
  return *entry;
}

std::vector<const TClassInfo*> RegisteredClasses() {
  std::vector<const TClassInfo*> result;
  for (const auto& entry : Registry()) result.push_back(entry.Class);
  return result;
}

}  // namespace tastora
