#pragma once
// The registry of component classes that form files may name: a form
// reader creates each component it meets by its class name.
//
//   void RegisterMyClasses() { TASTORA_REGISTER_CLASS(TMyPanel); }   // called by the layer's registration
//
// or RegisterClass(TMyPanel::StaticClass(), [](TComponent* owner) { return new TMyPanel(owner); }).

#include <functional>
#include <string>
#include <vector>

#include "tastora/platform/core/Component.h"
#include "tastora/platform/core/Export.h"

TASTORA_API_BEGIN

namespace tastora {

using TComponentFactory = std::function<TComponent*(TComponent* owner)>;

/// A class that form files may name, and how to make a component of it.
struct TRegisteredClass {
  const TClassInfo* Class = nullptr;
  TComponentFactory Create;
};

// Registering a name again replaces the earlier entry.
void RegisterClass(const TClassInfo& cls, TComponentFactory factory);
void UnRegisterClass(const TClassInfo& cls);
/// Case-insensitive; nil when no class of that name is registered.
const TRegisteredClass* GetClass(const std::string& name);
// As GetClass, but raises EClassNotFound "Class %s not found".
const TRegisteredClass& FindClass(const std::string& name);
std::vector<const TClassInfo*> RegisteredClasses();

template <class T>
void RegisterComponentClass() {
  RegisterClass(T::StaticClass(), [](TComponent* owner) -> TComponent* { return new T(owner); });
}

// A statement, in a layer's registration function.
#define TASTORA_REGISTER_CLASS(Class) ::tastora::RegisterComponentClass<Class>()

}  // namespace tastora

TASTORA_API_END
