/*
 * Chooses the editor for a property of a designed object and turns property values into text and
 * back. Registered bindings sit in one list shared by the whole program; GetEditorClass ranks
 * those that fit and falls back to a default for the property's kind, and CreatePropertyEditor
 * builds the editor from the class it gets. A SetValue that parses its text does so completely
 * before it writes, so refused text leaves the property as it was. Sets and class properties hand
 * out further editors through GetProperties, for a class property by running
 * GetComponentProperties on the object it holds, so editors form a tree.
 */
#include "tastora/platform/designtime/PropertyEditors.h"

#include <algorithm>
#include <tuple>

#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/core/SysUtils.h"
#include "tastora/platform/designtime/Designer.h"
#include "tastora/platform/designtime/Registration.h"
#include "tastora/platform/forms/Dialogs.h"
#include "tastora/platform/graphics/Color.h"
#include "tastora/platform/graphics/Font.h"

namespace tastora {

namespace {

// The list is made on the first call, so a registration during static initialisation finds it
// ready. Adding or removing a binding can move the elements: keep no pointer into the list across
// such a call.
std::vector<TPropertyEditorBinding>& Bindings() {
  static std::vector<TPropertyEditorBinding> bindings;
  return bindings;
}

// How many steps up from cls its base is; -1 when base is no base of it.
int Distance(const TClassInfo& cls, const TClassInfo& base) {
  int steps = 0;
  // The class itself counts as 0 steps and its parent as 1, so a smaller result means a nearer
  // base.
  for (const TClassInfo* c = &cls; c != nullptr; c = c->Parent(), ++steps)
    if (c == &base) return steps;
  return -1;
}

// Strips blanks and tabs but no line breaks; text of nothing else becomes empty, which callers
// treat as a case of its own.
std::string Trim(const std::string& text) {
  size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// The index doubles as the ordinal of an enumeration value or the bit number of a set member, so
// the order of names matters. Of names that differ in case alone, the first is found.
int IndexOfName(const std::vector<std::string>& names, const std::string& name) {
  for (size_t i = 0; i < names.size(); ++i)
    if (SameText(names[i], name)) return static_cast<int>(i);
  return -1;
}

// Being noreturn, it may end a branch without a return after it; TSetElementProperty::SetValue
// relies on this to leave its flag unset there.
[[noreturn]] void RaiseInvalidValue(const std::string& value) {
  throw EPropertyError("Invalid property value " + value);
}

TPropertyEditorClass DefaultEditor(const TPropInfo& prop) {
  switch (prop.Kind) {
    case pkInteger: return EditorClass<TIntegerProperty>();
    case pkBoolean:
    case pkEnumeration: return EditorClass<TEnumProperty>();
    case pkSet: return EditorClass<TSetProperty>();
    case pkColor: return EditorClass<TColorProperty>();
    case pkString: return EditorClass<TStringProperty>();
    case pkClass:
      // Fonts and their descendants get the editor with a dialog; a class property without class
      // information falls through to the plain one.
      if (prop.PropClass != nullptr && prop.PropClass->InheritsFrom(TFont::StaticClass()))
        return EditorClass<TFontProperty>();
      return EditorClass<TClassProperty>();
    case pkComponent: return EditorClass<TComponentProperty>();
    case pkEvent: return EditorClass<TMethodProperty>();
  }
  // Reached for a kind the switch does not list; the cases have no default label, so a compiler
  // can warn when a new kind is added.
  return EditorClass<TPropertyEditor>();
}

}  // namespace

bool TPropertyType::Matches(const TPropInfo& prop) const {
  // A binding made from a class ignores its own kind, which is pkClass, and so fits component
  // references as well as class properties. GetEditorClass relies on the test for nil below before
  // it follows PropClass.
  if (FClass == nullptr) return prop.Kind == FKind;
  return (prop.Kind == pkClass || prop.Kind == pkComponent) && prop.PropClass != nullptr &&
         prop.PropClass->InheritsFrom(*FClass);
}

void RegisterPropertyEditor(const TPropertyType& propertyType, const TClassInfo* componentClass,
                            const std::string& propertyName, const TPropertyEditorClass& editor) {
  // Checked before the list changes, since GetEditorClass hands Create on to be called without
  // testing it again.
  if (editor.Info == nullptr || !editor.Create) throw EComponentError("RegisterPropertyEditor needs an editor class");
  Bindings().push_back({propertyType, componentClass, propertyName, editor});
  // While a package registers, its record gets the editor's class information, the key
  // UnRegisterPropertyEditor works by, and a readable line of the call in which a nil component
  // class appears as nil.
  if (TRegistrationRecord* record = detail::Recording()) {
    record->PropertyEditors.push_back(editor.Info);
    std::string type = propertyType.Class() != nullptr ? propertyType.Class()->Name() : PropKindName(propertyType.Kind());
    record->Calls.push_back("RegisterPropertyEditor(" + type + ", " +
                            (componentClass != nullptr ? componentClass->Name() : "nil") + ", \"" + propertyName +
                            "\", " + editor.Info->Name() + ")");
  }
}

void UnRegisterPropertyEditor(const TClassInfo& editorClass) {
  // Editors are compared by the address of their class information. A binding that the removed
  // ones outranked takes effect again at the next lookup.
  std::erase_if(Bindings(), [&](const TPropertyEditorBinding& b) { return b.Editor.Info == &editorClass; });
}

const std::vector<TPropertyEditorBinding>& PropertyEditorBindings() { return Bindings(); }

TPropertyEditorClass GetEditorClass(const TPersistent& instance, const TPropInfo& prop) {
  // Higher is more specific: a named property, then a nearer component
  // class, then a nearer property class.
  using TRank = std::tuple<bool, int, int>;
  // Points into the list, which holds because nothing in the loop adds or removes a binding.
  const TPropertyEditorBinding* best = nullptr;
  TRank bestRank;
  for (const TPropertyEditorBinding& b : Bindings()) {
    if (!b.PropertyType.Matches(prop)) continue;
    if (!b.PropertyName.empty() && !SameText(b.PropertyName, prop.Name)) continue;
    int componentSteps = 0;
    if (b.ComponentClass != nullptr) {
      // The distance starts from the class of the instance at run time; a binding for a class it
      // does not descend from drops out.
      componentSteps = Distance(instance.ClassType(), *b.ComponentClass);
      if (componentSteps < 0) continue;
    }
    int typeSteps = b.PropertyType.Class() != nullptr ? Distance(*prop.PropClass, *b.PropertyType.Class()) : 0;
    // Tuples compare from left to right. For a component two steps below the bound class the
    // middle part is 998, against 0 for a binding to any class; a named binding with {true, 0,
    // 1000} still beats an unnamed {false, 1000, 1000}. Subtracting from 1000 makes the nearer
    // class the larger number.
    TRank rank{!b.PropertyName.empty(), b.ComponentClass != nullptr ? 1000 - componentSteps : 0, 1000 - typeSteps};
    // Equal ranks replace the earlier choice, so a later registration overrides an earlier one of
    // the same reach.
    if (best == nullptr || rank >= bestRank) {
      best = &b;
      bestRank = rank;
    }
  }
  // The result is a copy, so it stays usable when the bindings change afterwards.
  return best != nullptr ? best->Editor : DefaultEditor(prop);
}

std::unique_ptr<TPropertyEditor> CreatePropertyEditor(IDesigner* designer, TPersistent& instance,
                                                      const TPropInfo& prop) {
  return GetEditorClass(instance, prop).Create(designer, instance, prop);
}

std::vector<std::unique_ptr<TPropertyEditor>> GetComponentProperties(IDesigner* designer, TPersistent& instance) {
  std::vector<std::unique_ptr<TPropertyEditor>> editors;
  // The class of the instance at run time decides the list, so properties that a descendant adds
  // are included.
  for (const TPropInfo* prop : GetPropList(instance.ClassType()))
    editors.push_back(CreatePropertyEditor(designer, instance, *prop));
  return editors;
}

// Integers.

TPropertyAttributes TIntegerProperty::GetAttributes() {
  return TPropertyEditor::GetAttributes() + TPropertyAttributes{paMultiSelect};
}

std::string TIntegerProperty::GetValue() {
  // An identifier is preferred to the number, and a value without one falls back to decimal;
  // SetValue tries the two in the same order, so what is shown can be typed back.
  int64_t value = GetOrdValue().Ordinal();
  if (PropInfo().Idents != nullptr)
    if (auto ident = PropInfo().Idents->ToIdent(value)) return *ident;
  return IntToStr(value);
}

void TIntegerProperty::SetValue(const std::string& value) {
  std::string text = Trim(value);
  if (PropInfo().Idents != nullptr)
    if (auto ord = PropInfo().Idents->FromIdent(text)) return SetOrdValue(*ord);
  int64_t number;
  try {
    // A conversion error becomes an EPropertyError that quotes the text as it was typed, so
    // callers meet the same exception for a malformed number as for one out of range.
    number = StrToInt(text);
  } catch (const EConvertError&) {
    RaiseInvalidValue(value);
  }
  // Limits the value to 32 signed bits: 2147483647 is taken, 2147483648 refused rather than cut
  // down.
  if (number < INT32_MIN || number > INT32_MAX) RaiseInvalidValue(value);
  SetOrdValue(number);
}

// Strings.

TPropertyAttributes TStringProperty::GetAttributes() {
  return TPropertyEditor::GetAttributes() + TPropertyAttributes{paMultiSelect};
}

std::string TStringProperty::GetValue() { return GetStrValue(); }

void TStringProperty::SetValue(const std::string& value) { SetStrValue(value); }

// Enumerations and booleans.

TPropertyAttributes TEnumProperty::GetAttributes() {
  return TPropertyEditor::GetAttributes() + TPropertyAttributes{paMultiSelect, paValueList, paSortList};
}

std::string TEnumProperty::GetValue() {
  int64_t value = GetOrdValue().Ordinal();
  const auto& names = PropInfo().Names;
  // An ordinal outside the names, such as 7 with three names, is shown as a number instead of
  // reading past the list.
  if (value >= 0 && value < static_cast<int64_t>(names.size())) return names[static_cast<size_t>(value)];
  return IntToStr(value);
}

void TEnumProperty::SetValue(const std::string& value) {
  // The position of the name is the value written, so the second name stores 1. Numbers are not
  // taken here, unless one is itself a name.
  int index = IndexOfName(PropInfo().Names, Trim(value));
  if (index < 0) RaiseInvalidValue(value);
  SetOrdValue(index);
}

std::vector<std::string> TEnumProperty::GetValues() { return PropInfo().Names; }

// Sets.

TPropertyAttributes TSetProperty::GetAttributes() {
  // Marks the text read-only in favour of the member editors, while SetValue still parses
  // bracketed text for a caller that hands it some.
  return TPropertyEditor::GetAttributes() + TPropertyAttributes{paMultiSelect, paSubProperties, paReadOnly};
}

std::string TSetProperty::GetValue() {
  // Bit i stands for the i-th name. With the names A, B and C, the value 5 has bits 0 and 2 set
  // and gives "[A,C]"; 0 gives "[]". Names from the 33rd on are left out, in step with the 32 bits
  // SetValue writes.
  uint64_t bits = static_cast<uint64_t>(GetOrdValue().Ordinal());
  std::string text = "[";
  const auto& names = PropInfo().Names;
  for (size_t i = 0; i < names.size() && i < 32; ++i) {
    if ((bits & (uint64_t{1} << i)) == 0) continue;
    // The opening bracket alone has length 1, so a greater length means that a member is already
    // there.
    if (text.size() > 1) text += ",";
    text += names[i];
  }
  return text + "]";
}

void TSetProperty::SetValue(const std::string& value) {
  std::string text = Trim(value);
  // The length test keeps a single bracket from passing for both ends.
  if (text.size() < 2 || text.front() != '[' || text.back() != ']') RaiseInvalidValue(value);
  text = text.substr(1, text.size() - 2);
  uint32_t bits = 0;
  size_t start = 0;
  // The limit includes the end of the text, so "[]" still gets one turn, finds an empty last
  // member and stores 0. "[A, C]" with the names A, B and C collects 1 and 4 and stores 5; a
  // member named twice sets the same bit again.
  while (start <= text.size()) {
    size_t comma = text.find(',', start);
    std::string member = Trim(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (!member.empty()) {
      int index = IndexOfName(PropInfo().Names, member);
      if (index < 0 || index >= 32) RaiseInvalidValue(value);
      bits |= uint32_t{1} << index;
    } else if (comma != std::string::npos) {
      RaiseInvalidValue(value);
    }
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  SetOrdValue(static_cast<int64_t>(bits));
}

std::vector<std::unique_ptr<TPropertyEditor>> TSetProperty::GetProperties() {
  std::vector<std::unique_ptr<TPropertyEditor>> parts;
  // The member editors share the set's instance and property information and differ in their index
  // alone; the limit of 32 keeps their shifts within the bits of the set.
  for (size_t i = 0; i < PropInfo().Names.size() && i < 32; ++i)
    parts.push_back(
        std::make_unique<TSetElementProperty>(Designer(), GetComponent(), PropInfo(), static_cast<int>(i)));
  return parts;
}

// The element must be an index into the property's names and below 32; the methods below use it
// unchecked.
TSetElementProperty::TSetElementProperty(IDesigner* designer, TPersistent& instance, const TPropInfo& prop,
                                         int element)
    : TPropertyEditor(designer, instance, prop), FElement(element) {}

TPropertyAttributes TSetElementProperty::GetAttributes() {
  return TPropertyEditor::GetAttributes() + TPropertyAttributes{paMultiSelect, paValueList, paSortList};
}

std::string TSetElementProperty::GetValue() {
  uint64_t bits = static_cast<uint64_t>(GetOrdValue().Ordinal());
  return (bits & (uint64_t{1} << FElement)) != 0 ? "True" : "False";
}

void TSetElementProperty::SetValue(const std::string& value) {
  std::string text = Trim(value);
  bool on;
  if (SameText(text, "True")) on = true;
  else if (SameText(text, "False")) on = false;
  else RaiseInvalidValue(value);
  // The set is read afresh at each change, so bits that sibling editors have written since are
  // kept. From 5, turning element 1 on stores 7, and turning element 0 off stores 4.
  uint32_t bits = static_cast<uint32_t>(GetOrdValue().Ordinal());
  bits = on ? bits | (uint32_t{1} << FElement) : bits & ~(uint32_t{1} << FElement);
  SetOrdValue(static_cast<int64_t>(bits));
}

std::vector<std::string> TSetElementProperty::GetValues() { return {"False", "True"}; }

std::string TSetElementProperty::GetElementName() const { return PropInfo().Names[static_cast<size_t>(FElement)]; }

// Colours.

TPropertyAttributes TColorProperty::GetAttributes() {
  // Unlike the enumeration editor this one does not ask for sorting: GetValues has an order of its
  // own, standard colours first, then system colours, then the two special ones.
  return TPropertyEditor::GetAttributes() + TPropertyAttributes{paMultiSelect, paValueList};
}

std::string TColorProperty::GetValue() {
  TColor color = static_cast<TColor>(GetOrdValue().Ordinal());
  if (auto ident = ColorToIdent(color)) return *ident;
  // A colour without a name becomes eight hexadecimal digits with leading zeros, so 0x123456 reads
  // "$00123456".
  return Format("$%.8X", static_cast<unsigned>(color));
}

void TColorProperty::SetValue(const std::string& value) {
  std::string text = Trim(value);
  if (auto color = IdentToColor(text)) return SetOrdValue(*color);
  // Text that names no colour is taken as an integer, with the identifiers and the 32-bit range of
  // the base editor.
  TIntegerProperty::SetValue(text);
}

std::vector<std::string> TColorProperty::GetValues() {
  std::vector<std::string> names;
  const TColor standard[] = {clBlack, clMaroon, clGreen, clOlive, clNavy,   clPurple, clTeal, clGray,
                             clSilver, clRed,   clLime,  clYellow, clBlue, clFuchsia, clAqua, clWhite};
  for (TColor c : standard)
    if (auto ident = ColorToIdent(c)) names.push_back(*ident);
  // System colours go by index from 0 to 24; an index without an identifier is skipped.
  for (int i = 0; i <= 24; ++i)
    if (auto ident = ColorToIdent(SystemColor(i))) names.push_back(*ident);
  for (TColor c : {clNone, clDefault})
    if (auto ident = ColorToIdent(c)) names.push_back(*ident);
  return names;
}

// Class properties.

TPropertyAttributes TClassProperty::GetAttributes() {
  // Builds the attributes from scratch instead of adding to those of the base editor, and
  // TFontProperty extends this set in turn.
  return TPropertyAttributes{paMultiSelect, paSubProperties, paReadOnly};
}

std::string TClassProperty::GetValue() {
  TPersistent* object = GetOrdValue().Object();
  // An object shows its class at run time, which may descend from the declared one; without an
  // object the declared class stands in, and then PropClass must not be nil.
  return "(" + (object != nullptr ? object->ClassName() : std::string(PropInfo().PropClass->Name())) + ")";
}

std::vector<std::unique_ptr<TPropertyEditor>> TClassProperty::GetProperties() {
  TPersistent* object = GetOrdValue().Object();
  // Without an object there is nothing to edit, so there are no sub-properties. Otherwise the
  // sub-editors work on the held object, not on the instance that owns the property.
  if (object == nullptr) return {};
  return GetComponentProperties(Designer(), *object);
}

TPropertyAttributes TFontProperty::GetAttributes() {
  return TClassProperty::GetAttributes() + TPropertyAttributes{paDialog};
}

void TFontProperty::Edit() {
  auto* font = GetOrdValue().As<TFont>();
  if (font == nullptr) return;
  TFontDialog dialog(nullptr);
  dialog.SetFont(*font);
  if (!dialog.Execute()) return;
  // The font is changed in place and the reference stays the same, so nothing goes through
  // SetOrdValue and Modified has to be called here. A cancelled dialog has returned by now with
  // the font untouched.
  font->Assign(&dialog.Font());
  Modified();
}

// Component references.

TPropertyAttributes TComponentProperty::GetAttributes() {
  return TPropertyEditor::GetAttributes() + TPropertyAttributes{paMultiSelect, paValueList, paSortList};
}

std::string TComponentProperty::GetValue() {
  auto* component = static_cast<TComponent*>(GetOrdValue().Object());
  // No reference shows as empty text, and SetValue turns empty text back into nil.
  return component != nullptr ? component->Name() : std::string();
}

void TComponentProperty::SetValue(const std::string& value) {
  std::string name = Trim(value);
  if (name.empty()) return SetOrdValue(TOrdValue(static_cast<TPersistent*>(nullptr)));
  TComponent* root = Designer() != nullptr ? Designer()->Root() : nullptr;
  TComponent* component = nullptr;
  // The root can be named too, so its own name is compared before its components are searched.
  // Without a designer or a root no name can be resolved, and any but the empty one is refused
  // below.
  if (root != nullptr) component = SameText(root->Name(), name) ? root : root->FindComponent(name);
  if (component == nullptr || !component->InheritsFrom(*PropInfo().PropClass)) RaiseInvalidValue(value);
  // The components it offers (GetValues) leave the component itself out: a
  // reference to itself would be refused by its setter without a word.
  if (component == &GetComponent())
    throw EPropertyError("Invalid property value " + name + ": " + PropInfo().Name + " of " + name +
                         " cannot name " + name + " itself");
  SetOrdValue(TOrdValue(static_cast<TPersistent*>(component)));
}

std::vector<std::string> TComponentProperty::GetValues() {
  std::vector<std::string> names;
  TComponent* root = Designer() != nullptr ? Designer()->Root() : nullptr;
  if (root == nullptr) return names;
  for (int i = 0; i < root->ComponentCount(); ++i) {
    TComponent* c = root->Components(i);
    // Components without a name are left out because SetValue could not find them again by the
    // text chosen.
    if (c != &GetComponent() && !c->Name().empty() && c->InheritsFrom(*PropInfo().PropClass))
      names.push_back(c->Name());
  }
  return names;
}

// Events.

TPropertyAttributes TMethodProperty::GetAttributes() {
  return TPropertyEditor::GetAttributes() + TPropertyAttributes{paMultiSelect, paValueList, paSortList};
}

std::string TMethodProperty::GetValue() {
  TEventValue event = PropInfo().GetEvent(GetComponent());
  return event.Assigned ? event.Name : std::string();
}

void TMethodProperty::SetValue(const std::string& value) {
  std::string name = Trim(value);
  // Tested first, so that a read-only event does not make the designer create a handler that could
  // not be assigned.
  if (!PropInfo().SetEvent) throw EPropertyError("Property is read only");
  if (name.empty()) {
    // An empty std::any stands for no handler; clearing therefore works without a designer.
    PropInfo().SetEvent(GetComponent(), std::any());
  } else {
    if (Designer() == nullptr) throw EPropertyError("Method " + name + " needs a designer");
    PropInfo().SetEvent(GetComponent(), Designer()->CreateMethod(name, PropInfo()));
  }
  // Events are written by SetEvent directly and not by SetOrdValue, so the change is reported
  // here, after both branches.
  Modified();
}

std::vector<std::string> TMethodProperty::GetValues() {
  return Designer() != nullptr ? Designer()->GetMethods(PropInfo()) : std::vector<std::string>{};
}

}  // namespace tastora
