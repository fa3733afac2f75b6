#pragma once
// Which editor edits which property: RegisterPropertyEditor binds an
// editor class to a property type, optionally narrowed to a component
// class (or its descendants) and a property name; the most specific
// binding wins. Properties without a binding get the default editor of
// their kind (below).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tastora/platform/core/Export.h"
#include "tastora/platform/designtime/PropertyEditor.h"
#include "tastora/platform/streaming/TypeInfo.h"

TASTORA_API_BEGIN

namespace tastora {

/// The type of a property, as a binding names it: a class (for class and
/// component properties; descendants match too) or a kind of value.
class TPropertyType {
 public:
  static TPropertyType OfClass(const TClassInfo& cls) { return TPropertyType(pkClass, &cls); }
  static TPropertyType OfKind(TPropKind kind) { return TPropertyType(kind, nullptr); }

  TPropKind Kind() const { return FKind; }
  /// Nil for a kind of value.
  const TClassInfo* Class() const { return FClass; }
  /// Whether a property is of this type.
  bool Matches(const TPropInfo& prop) const;

 private:
  TPropertyType(TPropKind kind, const TClassInfo* cls) : FKind(kind), FClass(cls) {}
  TPropKind FKind;
  const TClassInfo* FClass;
};

// The type information of a class, for a binding: TypeInfo<TKeyCollection>().
template <class T>
TPropertyType TypeInfo() {
  return TPropertyType::OfClass(T::StaticClass());
}

/// An editor class: its class information and how to make one.
struct TPropertyEditorClass {
  const TClassInfo* Info = nullptr;
  std::function<std::unique_ptr<TPropertyEditor>(IDesigner*, TPersistent&, const TPropInfo&)> Create;
};

template <class E>
TPropertyEditorClass EditorClass() {
  return {&E::StaticClass(), [](IDesigner* designer, TPersistent& instance, const TPropInfo& prop) {
            return std::unique_ptr<TPropertyEditor>(new E(designer, instance, prop));
          }};
}

/// One RegisterPropertyEditor call: the editor class and the properties it
/// edits.
struct TPropertyEditorBinding {
  TPropertyType PropertyType;
  const TClassInfo* ComponentClass = nullptr;  ///< nil: any class
  std::string PropertyName;                    ///< empty: any name
  TPropertyEditorClass Editor;
};

/// Binds editor to the properties of type propertyType, of instances of
/// componentClass or a descendant (nil: of any class), named propertyName
/// (empty: of any name; case does not matter).
void RegisterPropertyEditor(const TPropertyType& propertyType, const TClassInfo* componentClass,
                            const std::string& propertyName, const TPropertyEditorClass& editor);
/// Takes every binding of an editor class away.
void UnRegisterPropertyEditor(const TClassInfo& editorClass);
/// The bindings, in the order of registration.
const std::vector<TPropertyEditorBinding>& PropertyEditorBindings();

/// The editor class for property prop of instance: the binding that names
/// the property, then the one with the nearest component class, then the
/// one with the nearest property class wins, the later registered among
/// equals; without a binding, the default editor of the property's kind.
TPropertyEditorClass GetEditorClass(const TPersistent& instance, const TPropInfo& prop);
std::unique_ptr<TPropertyEditor> CreatePropertyEditor(IDesigner* designer, TPersistent& instance,
                                                      const TPropInfo& prop);
/// Editors of every published property and event of instance, in the
/// order of its type information.
std::vector<std::unique_ptr<TPropertyEditor>> GetComponentProperties(IDesigner* designer, TPersistent& instance);

// The default editors. Each shows and takes its value as text.

/// Integers in decimal (or the identifier an integer's Idents give).
class TIntegerProperty : public TPropertyEditor {
  TASTORA_CLASS(TIntegerProperty, TPropertyEditor)
 public:
  using TPropertyEditor::TPropertyEditor;
  TPropertyAttributes GetAttributes() override;
  std::string GetValue() override;
  void SetValue(const std::string& value) override;
};

/// Strings as they stand.
class TStringProperty : public TPropertyEditor {
  TASTORA_CLASS(TStringProperty, TPropertyEditor)
 public:
  using TPropertyEditor::TPropertyEditor;
  TPropertyAttributes GetAttributes() override;
  std::string GetValue() override;
  void SetValue(const std::string& value) override;
};

/// Enumerations and booleans by their identifiers, from a value list.
class TEnumProperty : public TPropertyEditor {
  TASTORA_CLASS(TEnumProperty, TPropertyEditor)
 public:
  using TPropertyEditor::TPropertyEditor;
  TPropertyAttributes GetAttributes() override;
  std::string GetValue() override;
  void SetValue(const std::string& value) override;
  std::vector<std::string> GetValues() override;
};

/// Sets as "[member,member]"; each member is a sub-property True or False.
class TSetProperty : public TPropertyEditor {
  TASTORA_CLASS(TSetProperty, TPropertyEditor)
 public:
  using TPropertyEditor::TPropertyEditor;
  TPropertyAttributes GetAttributes() override;
  std::string GetValue() override;
  void SetValue(const std::string& value) override;
  std::vector<std::unique_ptr<TPropertyEditor>> GetProperties() override;
};

/// One member of a set, as a boolean.
class TSetElementProperty : public TPropertyEditor {
  TASTORA_CLASS(TSetElementProperty, TPropertyEditor)
 public:
  TSetElementProperty(IDesigner* designer, TPersistent& instance, const TPropInfo& prop, int element);
  TPropertyAttributes GetAttributes() override;
  std::string GetValue() override;
  void SetValue(const std::string& value) override;
  std::vector<std::string> GetValues() override;
  std::string GetElementName() const;

 private:
  int FElement;
};

/// Colours by their identifier (clBtnFace) or as $00BBGGRR.
class TColorProperty : public TIntegerProperty {
  TASTORA_CLASS(TColorProperty, TIntegerProperty)
 public:
  using TIntegerProperty::TIntegerProperty;
  TPropertyAttributes GetAttributes() override;
  std::string GetValue() override;
  void SetValue(const std::string& value) override;
  std::vector<std::string> GetValues() override;
};

/// A class property: "(TClassName)", its published properties as
/// sub-properties.
class TClassProperty : public TPropertyEditor {
  TASTORA_CLASS(TClassProperty, TPropertyEditor)
 public:
  using TPropertyEditor::TPropertyEditor;
  TPropertyAttributes GetAttributes() override;
  std::string GetValue() override;
  std::vector<std::unique_ptr<TPropertyEditor>> GetProperties() override;
};

/// A font: as a class property, and Edit chooses it in a font dialog.
class TFontProperty : public TClassProperty {
  TASTORA_CLASS(TFontProperty, TClassProperty)
 public:
  using TClassProperty::TClassProperty;
  TPropertyAttributes GetAttributes() override;
  void Edit() override;
};

/// A component reference by the name of a component of the designer's
/// form; the value list holds those of a fitting class.
class TComponentProperty : public TPropertyEditor {
  TASTORA_CLASS(TComponentProperty, TPropertyEditor)
 public:
  using TPropertyEditor::TPropertyEditor;
  TPropertyAttributes GetAttributes() override;
  std::string GetValue() override;
  void SetValue(const std::string& value) override;
  std::vector<std::string> GetValues() override;
};

/// An event by the name of its handler; a new name asks the designer to
/// create the handler (IDesigner::CreateMethod), an empty one clears it.
class TMethodProperty : public TPropertyEditor {
  TASTORA_CLASS(TMethodProperty, TPropertyEditor)
 public:
  using TPropertyEditor::TPropertyEditor;
  TPropertyAttributes GetAttributes() override;
  std::string GetValue() override;
  void SetValue(const std::string& value) override;
  std::vector<std::string> GetValues() override;
};

}  // namespace tastora

TASTORA_API_END
