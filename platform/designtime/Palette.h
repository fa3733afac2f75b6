#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tastora/platform/core/Export.h"
#include "tastora/platform/streaming/ClassRegistry.h"

TASTORA_API_BEGIN

namespace tastora {

/// What a designer does to a component it has just dropped from the palette
/// (named, placed and on the form), so that it starts as something a person
/// can design with: a caption, a sample layout.
using TDropPreparation = std::function<void(TComponent&)>;

/// A component class as the palette holds it: its class information, how
/// to make an instance, and how to prepare one dropped onto a form.
struct TComponentClass {
  const TClassInfo* Info = nullptr;
  TComponentFactory Create;
  TDropPreparation Dropped;  ///< nil: a dropped one stays as its constructor made it
};

// The palette entry of class T: ClassOf<TTastora>(), or with what a drop
// does to a new one: ClassOf<TTastora>(&GiveSampleLayout).
template <class T>
TComponentClass ClassOf(TDropPreparation dropped = {}) {
  return {&T::StaticClass(), [](TComponent* owner) -> TComponent* { return new T(owner); }, std::move(dropped)};
}

/// One named page of the palette and its classes, in order.
struct TPalettePage {
  std::string Name;
  std::vector<TComponentClass> Classes;
};

/// Adds each class of classes, in order, to the page named page (created
/// at the end of the palette when new; names compare without case). Each
/// class is registered with the class registry too, so that form files
/// can name it. A class already on the page keeps its place.
void RegisterComponents(const std::string& page, const std::vector<TComponentClass>& classes);

/// The component palette: named pages, each an ordered list of component
/// classes that a designer host offers to drop onto a form. Packages fill it
/// through RegisterComponents in their registration procedures.
class TPalette {
 public:
  /// The pages in the order of their first registration.
  const std::vector<TPalettePage>& Pages() const { return FPages; }
  /// Nil when there is no such page.
  const TPalettePage* FindPage(const std::string& name) const;
  /// The entry of a class on any page, or nil.
  const TComponentClass* FindClass(const std::string& className) const;

  void Add(const std::string& page, const TComponentClass& cls);
  /// Takes a class off its page; a page left empty goes too.
  void Remove(const TClassInfo& cls);

 private:
  std::vector<TPalettePage> FPages;
};

/// The one palette of the process.
TPalette& Palette();

}  // namespace tastora

TASTORA_API_END
