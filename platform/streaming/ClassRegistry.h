#pragma once
// The registry of component classes that form files may name: a form
// reader creates each component it meets by its class name.
//
//   TASTORA_REGISTER_CLASS(TMyPanel);   // at namespace scope, in the class's own source
//
// or, at run time, RegisterClass(TMyPanel::StaticClass(), [](TComponent* owner) { return new TMyPanel(owner); }).

#include <functional>
#include <string>
#include <vector>

#include "tastora/platform/core/Component.h"

namespace tastora {

using TComponentFactory = std::function<TComponent*(TComponent* owner)>;

struct TRegisteredClass {
  const TClassInfo* Class = nullptr;
  TComponentFactory Create;
};

// Registering a name again replaces the earlier entry.
void RegisterClass(const TClassInfo& cls, TComponentFactory factory);
void UnRegisterClass(const TClassInfo& cls);
// Case-insensitive; nil when no class of that name is registered.
const TRegisteredClass* GetClass(const std::string& name);
// As GetClass, but raises EClassNotFound "Class %s not found".
const TRegisteredClass& FindClass(const std::string& name);
std::vector<const TClassInfo*> RegisteredClasses();

template <class T>
bool RegisterComponentClass() {
  RegisterClass(T::StaticClass(), [](TComponent* owner) -> TComponent* { return new T(owner); });
  return true;
}

#define TASTORA_REGISTER_CLASS_CONCAT2(a, b) a##b
#define TASTORA_REGISTER_CLASS_CONCAT(a, b) TASTORA_REGISTER_CLASS_CONCAT2(a, b)
#define TASTORA_REGISTER_CLASS(Class)                                                          \
  [[maybe_unused]] static const bool TASTORA_REGISTER_CLASS_CONCAT(kTastoraClassRegistered_, Class) = \
      ::tastora::RegisterComponentClass<Class>()

}  // namespace tastora
