#pragma once
// Property editors: how a designer host's object inspector shows one
// published property of a component as text, lets the user change it, and
// which further help it offers (a list of values, sub-properties, a
// dialog). RegisterPropertyEditor (platform/designtime/PropertyEditors.h)
// chooses the editor class for a property.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tastora/platform/core/Component.h"
#include "tastora/platform/core/Export.h"
#include "tastora/platform/core/Set.h"

TASTORA_API_BEGIN

namespace tastora {

class IDesigner;
class TPropInfo;

// What an inspector offers for a property.
enum TPropertyAttribute : uint8_t {
  paValueList,       ///< GetValues gives the values to choose from
  paSubProperties,   ///< GetProperties gives editors of its parts
  paDialog,          ///< Edit opens a dialog (the inspector shows a button)
  paMultiSelect,     ///< may be edited for several components at once
  paAutoUpdate,      ///< SetValue on every change of the text
  paSortList,        ///< the value list is shown sorted
  paReadOnly,        ///< the text cannot be changed
  paRevertable       ///< may be set back to the value it inherits
};
using TPropertyAttributes = TSet<TPropertyAttribute>;

/// The value of an ordinal property, or the object that an object property
/// refers to. An object travels as a reference of its own: it is never
/// squeezed into a number.
class TOrdValue {
 public:
  TOrdValue() = default;
  TOrdValue(int64_t ordinal) : FOrdinal(ordinal) {}
  TOrdValue(TPersistent* object) : FObject(object), FIsObject(true) {}

  bool IsObject() const { return FIsObject; }
  // Raises EPropertyError when the value is of the other kind.
  int64_t Ordinal() const;
  TPersistent* Object() const;
  // The object as T: nil stays nil, another class raises EInvalidCast.
  template <class T>
  T* As() const {
    return tastora::As<T>(Object());
  }

  friend bool operator==(const TOrdValue& a, const TOrdValue& b) = default;

 private:
  int64_t FOrdinal = 0;
  TPersistent* FObject = nullptr;
  bool FIsObject = false;
};

/// The base of property editors: the value of one property of one instance
/// as text, and the help an inspector offers for it. The base edits plain
/// text and offers nothing more.
class TPropertyEditor : public TObject {
  TASTORA_CLASS(TPropertyEditor, TObject)
 public:
  /// Edits property prop of instance on the form of designer (nil when no
  /// designer records changes). The editor keeps no reference beyond its
  /// own lifetime; the host frees it before the instance.
  TPropertyEditor(IDesigner* designer, TPersistent& instance, const TPropInfo& prop);

  /// The dialog of the property; the base does nothing.
  virtual void Edit();
  /// The base offers nothing but plain text: [paRevertable] for a property
  /// with a setter, [paReadOnly] for one without.
  virtual TPropertyAttributes GetAttributes();
  /// The value as the inspector shows it; the base shows nothing.
  virtual std::string GetValue();
  /// Sets the property from text the user typed; the base refuses with
  /// EPropertyError "Property is read only".
  virtual void SetValue(const std::string& value);
  /// The values of a value list (paValueList); the base has none.
  virtual std::vector<std::string> GetValues();
  /// Editors of the parts of the property (paSubProperties); the base has
  /// none.
  virtual std::vector<std::unique_ptr<TPropertyEditor>> GetProperties();

  // The property's name, as the inspector lists it.
  std::string GetName() const;
  const TPropInfo& PropInfo() const { return *FProp; }
  TPersistent& GetComponent() const { return *FInstance; }
  IDesigner* Designer() const { return FDesigner; }

  /// The value of an ordinal (integer, boolean, enumeration, set, colour),
  /// a component reference, or the object of a class property.
  TOrdValue GetOrdValue() const;
  /// Writes the value through the property's setter and tells the
  /// designer that the form changed. An ordinal property takes an
  /// ordinal; a class or component property an object of its class (or
  /// nil, for a component reference).
  void SetOrdValue(const TOrdValue& value);
  std::string GetStrValue() const;
  void SetStrValue(const std::string& value);

 protected:
  /// Tells the designer, if there is one, that the form changed.
  void Modified();

 private:
  IDesigner* FDesigner;
  TPersistent* FInstance;
  const TPropInfo* FProp;
};

}  // namespace tastora

TASTORA_API_END
