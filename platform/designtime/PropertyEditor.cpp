/*
 * Reads and writes one property of one instance through the accessors of its TPropInfo, and
 * supplies the base editor's plain answers. The writing methods check that the property can be
 * set, call its setter and then tell the designer, so an editor built on them needs no notice of
 * its own. A value of the wrong kind, object or ordinal, raises EPropertyError before the setter
 * runs.
 */
#include "tastora/platform/designtime/PropertyEditor.h"

#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/designtime/Designer.h"
#include "tastora/platform/streaming/TypeInfo.h"

namespace tastora {

int64_t TOrdValue::Ordinal() const {
  if (FIsObject) throw EPropertyError("The value is an object, not an ordinal");
  return FOrdinal;
}

// The flag decides, not the pointer: a null object still counts as an object, while a default
// TOrdValue is the ordinal 0 and raises here.
TPersistent* TOrdValue::Object() const {
  if (!FIsObject) throw EPropertyError("The value is an ordinal, not an object");
  return FObject;
}

// Keeps addresses, not copies, so prop must outlive the editor too.
TPropertyEditor::TPropertyEditor(IDesigner* designer, TPersistent& instance, const TPropInfo& prop)
    : FDesigner(designer), FInstance(&instance), FProp(&prop) {}

void TPropertyEditor::Edit() {}

TPropertyAttributes TPropertyEditor::GetAttributes() {
  // One setter of whichever kind is enough to make the property writable.
  bool writable = FProp->SetOrd || FProp->SetStr || FProp->SetObject || FProp->SetComponent || FProp->SetEvent;
  return writable ? TPropertyAttributes{paRevertable} : TPropertyAttributes{paReadOnly};
}

std::string TPropertyEditor::GetValue() { return {}; }

void TPropertyEditor::SetValue(const std::string& value) { throw EPropertyError("Property is read only"); }

std::vector<std::string> TPropertyEditor::GetValues() { return {}; }

std::vector<std::unique_ptr<TPropertyEditor>> TPropertyEditor::GetProperties() { return {}; }

std::string TPropertyEditor::GetName() const { return FProp->Name; }

TOrdValue TPropertyEditor::GetOrdValue() const {
  switch (FProp->Kind) {
    case pkClass: return TOrdValue(FProp->GetObject(*FInstance));
    case pkComponent: return TOrdValue(static_cast<TPersistent*>(FProp->GetComponent(*FInstance)));
    default:
      if (!FProp->IsOrdinal()) throw EPropertyError("Property " + FProp->Name + " has no ordinal value");
      return TOrdValue(FProp->GetOrd(*FInstance));
  }
}

void TPropertyEditor::SetOrdValue(const TOrdValue& value) {
  switch (FProp->Kind) {
    case pkClass:
      if (!FProp->SetObject) throw EPropertyError("Property is read only");
      // A class property always holds an object.
      if (value.Object() == nullptr) throw EPropertyError("Invalid property value nil for " + FProp->Name);
      FProp->SetObject(*FInstance, value.Object());
      break;
    case pkComponent: {
      if (!FProp->SetComponent) throw EPropertyError("Property is read only");
      TPersistent* object = value.Object();
      // Nil passes, since a reference may be empty. The class test has to come first, because
      // static_cast checks nothing at run time.
      if (object != nullptr && !object->InheritsFrom(*FProp->PropClass)) RaiseInvalidCast();
      FProp->SetComponent(*FInstance, static_cast<TComponent*>(object));
      break;
    }
    default:
      if (!FProp->IsOrdinal()) throw EPropertyError("Property " + FProp->Name + " has no ordinal value");
      if (!FProp->SetOrd) throw EPropertyError("Property is read only");
      FProp->SetOrd(*FInstance, value.Ordinal());
  }
  // Reached only when the setter has returned, so a refused value does not mark the form as
  // changed.
  Modified();
}

std::string TPropertyEditor::GetStrValue() const {
  if (!FProp->GetStr) throw EPropertyError("Property " + FProp->Name + " is no string");
  return FProp->GetStr(*FInstance);
}

void TPropertyEditor::SetStrValue(const std::string& value) {
  if (!FProp->SetStr) throw EPropertyError("Property is read only");
  FProp->SetStr(*FInstance, value);
  Modified();
}

void TPropertyEditor::Modified() {
  if (FDesigner != nullptr) FDesigner->Modified();
}

}  // namespace tastora
