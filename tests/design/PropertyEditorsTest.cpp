// The design-time interface's property editors: every kind of published
// property shown and set as text, bad text refused, the designer told of
// changes, and the binding that wins for a property.

#include <gtest/gtest.h>

#include <memory>

#include "tastora/platform/controls/ControlTypes.h"
#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/designtime/Designer.h"
#include "tastora/platform/designtime/PropertyEditors.h"
#include "tastora/platform/forms/ScriptedUser.h"
#include "tastora/platform/graphics/Font.h"
#include "tastora/platform/controls/Panel.h"
#include "tastora/platform/forms/Form.h"
#include "tastora/platform/controls/ControlsTypeInfo.h"
#include "tastora/platform/streaming/StreamingTypeInfo.h"
#include "tastora/runtime/editor/LayoutEditor.h"
#include "tastora/runtime/keyboard/Tastora.h"

using namespace tastora;

namespace {

// A component with one published property of every kind, and a root with
// a handler for its event.
class TSample : public TComponent {
  TASTORA_CLASS(TSample, TComponent)
 public:
  using TComponent::TComponent;
  // The setters only store. They tell no designer, so the changes counted in these tests come from
  // the property editors.
  int Count() const { return FCount; }
  void SetCount(int v) { FCount = v; }
  const std::string& Text() const { return FText; }
  void SetText(const std::string& v) { FText = v; }
  TAlign Align() const { return FAlign; }
  void SetAlign(TAlign v) { FAlign = v; }
  TFontStyles Styles() const { return FStyles; }
  void SetStyles(TFontStyles v) { FStyles = v; }
  TColor Color() const { return FColor; }
  void SetColor(TColor v) { FColor = v; }
  bool Flag() const { return FFlag; }
  void SetFlag(bool v) { FFlag = v; }
  // Handed out by reference with no setter, so an editor changes the font in place and the
  // component keeps the same object.
  TFont& Font() { return FFont; }
  TSample* Target() const { return FTarget; }
  void SetTarget(TSample* v) { FTarget = v; }
  // There is no setter to publish with it, which is what makes the property read-only.
  int ReadOnly() const { return 7; }

  TNotifyEvent OnChange;

 private:
  int FCount = 0;
  std::string FText;
  TAlign FAlign = alNone;
  TFontStyles FStyles;
  TColor FColor = clBlack;
  bool FFlag = false;
  TFont FFont;
  TSample* FTarget = nullptr;
};

class TSampleRoot : public TComponent {
  TASTORA_CLASS(TSampleRoot, TComponent)
 public:
  using TComponent::TComponent;
  void SampleChange(TObject*) { ++Changes; }
  // The extra int keeps it from fitting TNotifyEvent. It is published all the same, so that when
  // it is refused for OnChange the cause is its signature and not an unknown name.
  void NotAHandler(TObject*, int) {}
  int Changes = 0;
};

TASTORA_PUBLISHED(TSample) {
  b.Integer("Count", &TSample::Count, &TSample::SetCount);
  b.String("Text", &TSample::Text, &TSample::SetText);
  b.Enum("Align", &TSample::Align, &TSample::SetAlign, AlignNames());
  b.SetOf("Styles", &TSample::Styles, &TSample::SetStyles, FontStyleNames());
  b.Color("Color", &TSample::Color, &TSample::SetColor);
  b.Boolean("Flag", &TSample::Flag, &TSample::SetFlag);
  // The builder wants a TPersistent pointer while Font returns a reference, so a lambda takes the
  // address.
  b.Object("Font", [](TSample& s) -> TPersistent* { return &s.Font(); }, TFont::StaticClass());
  b.Component<TSample>("Target", &TSample::Target, &TSample::SetTarget);
  b.Integer("ReadOnly", &TSample::ReadOnly);
  b.Event("OnChange", &TSample::OnChange);
}

TASTORA_PUBLISHED(TSampleRoot) {
  b.Method("SampleChange", &TSampleRoot::SampleChange);
  b.Method("NotAHandler", &TSampleRoot::NotAHandler);
}

// Published once, by the first test that needs it.
void RegisterSampleClasses() {
  // Both the fixture's constructor and the event test call this, in whatever order the tests run;
  // the flag keeps the classes from being published twice.
  static bool registered = false;
  if (registered) return;
  registered = true;
  TASTORA_PUBLISH(TSample);
  TASTORA_PUBLISH(TSampleRoot);
}

class TSampleDesigner : public IDesigner {
 public:
  // Through the root the editors reach what text can name: the components it owns, such as
  // Sample2, and its published methods, such as SampleChange.
  explicit TSampleDesigner(TComponent* root) : FRoot(root) {}
  void Modified() override { ++Changes; }
  TComponent* Root() const override { return FRoot; }
  int Changes = 0;

 private:
  TComponent* FRoot;
};

class PropertyEditors : public ::testing::Test {
 protected:
  PropertyEditors() {
    // Comes before any lookup of a property, since GetPropInfo can find only what has been
    // published. The names are set so that the components can be referred to as text.
    RegisterSampleClasses();
    root.SetName("Form1");
    sample->SetName("Sample1");
    other->SetName("Sample2");
  }
  // Every call makes a new editor, so a value read through a second one has come from the
  // component and not from the memory of the first.
  std::unique_ptr<TPropertyEditor> Editor(const char* name) {
    const TPropInfo* prop = GetPropInfo(sample->ClassType(), name);
    EXPECT_NE(prop, nullptr) << name;
    return CreatePropertyEditor(&designer, *sample, *prop);
  }

  TSampleRoot root{nullptr};
  // Owned by root and therefore never deleted here. The order of the members matters: root has to
  // exist before the two samples and the designer are given its address.
  TSample* sample = new TSample(&root);
  TSample* other = new TSample(&root);
  TSampleDesigner designer{&root};
};

TEST_F(PropertyEditors, EveryKindShowsAndTakesItsValueAsText) {
  struct TCase {
    const char* Property;
    const char* Typed;
    const char* Shown;
  };
  // The rows run in order on the same sample, so the row that clears Target undoes the one before
  // it. Shown differs from Typed where the text is normalized: " -42 " loses its spaces, and
  // "[fsItalic, fsBold]" comes back in the order of the enumeration and without the space.
  const TCase cases[] = {
      {"Count", " -42 ", "-42"},
      {"Text", "hello, world", "hello, world"},
      {"Align", "alClient", "alClient"},
      {"Styles", "[fsItalic, fsBold]", "[fsBold,fsItalic]"},
      {"Styles", "[]", "[]"},
      {"Color", "clBtnFace", "clBtnFace"},
      {"Color", "$00123456", "$00123456"},
      {"Flag", "True", "True"},
      {"Target", "Sample2", "Sample2"},
      {"Target", "", ""},
      {"OnChange", "SampleChange", "SampleChange"},
      {"OnChange", "", ""},
  };
  for (const TCase& c : cases) {
    auto editor = Editor(c.Property);
    // Taken anew for each row, because the designer's count runs on through the whole table; each
    // accepted text must add exactly one.
    int before = designer.Changes;
    editor->SetValue(c.Typed);
    EXPECT_EQ(editor->GetValue(), c.Shown) << c.Property << " " << c.Typed;
    EXPECT_EQ(designer.Changes, before + 1) << c.Property;
  }
  // The last row left the event empty, so it is set again. Firing it then shows that the text was
  // bound to the root's method, not merely stored as a name.
  Editor("OnChange")->SetValue("SampleChange");
  sample->OnChange(sample);
  EXPECT_EQ(root.Changes, 1);
}

TEST_F(PropertyEditors, BadTextIsRefusedAndChangesNothing) {
  struct TCase {
    const char* Property;
    const char* Typed;
  };
  // The rows fail for different reasons: 99999999999 is beyond a 32-bit int (at most 2147483647),
  // "fsBold" lacks the brackets of a set, "3" is a good number for a property that cannot be
  // written, and "(TFont)" is the very text the Font editor shows.
  const TCase cases[] = {
      {"Count", "12x"},         {"Count", "99999999999"}, {"Align", "alNowhere"},   {"Styles", "[fsBold, fsWide]"},
      {"Styles", "fsBold"},     {"Color", "clNoSuch"},    {"Flag", "Maybe"},        {"Target", "NoSuchComponent"},
      {"OnChange", "NoSuchMethod"}, {"OnChange", "NotAHandler"}, {"ReadOnly", "3"}, {"Font", "(TFont)"},
  };
  for (const TCase& c : cases) {
    auto editor = Editor(c.Property);
    // The value is compared with what was there before, so a set with one good and one bad member,
    // like "[fsBold, fsWide]", must not be applied in part.
    std::string before = editor->GetValue();
    EXPECT_THROW(editor->SetValue(c.Typed), EPropertyError) << c.Property << " " << c.Typed;
    EXPECT_EQ(editor->GetValue(), before) << c.Property;
  }
  // Checked once after all the rows: not one of the refusals may have reported a change.
  EXPECT_EQ(designer.Changes, 0);
}

TEST_F(PropertyEditors, AttributesValueListsAndSubProperties) {
  EXPECT_TRUE(Editor("Align")->GetAttributes().Contains(paValueList));
  EXPECT_EQ(Editor("Align")->GetValues().front(), "alNone");
  EXPECT_EQ(Editor("Flag")->GetValues(), (std::vector<std::string>{"False", "True"}));
  EXPECT_TRUE(Editor("ReadOnly")->GetAttributes().Contains(paReadOnly));
  EXPECT_EQ(Editor("ReadOnly")->GetValue(), "7");
  // A component reference lists the other components of its class.
  EXPECT_EQ(Editor("Target")->GetValues(), std::vector<std::string>{"Sample2"});
  // An event lists the root's handlers that fit it.
  EXPECT_EQ(Editor("OnChange")->GetValues(), std::vector<std::string>{"SampleChange"});
  // A set's members are sub-properties True or False.
  auto styles = Editor("Styles")->GetProperties();
  ASSERT_EQ(styles.size(), FontStyleNames().size());
  // The part writes into the whole set. Styles starts empty, so afterwards it holds just this one
  // member, and a newly made editor shows it.
  styles[1]->SetValue("True");
  EXPECT_EQ(Editor("Styles")->GetValue(), "[" + FontStyleNames()[1] + "]");
  // A font is shown by its class, opens a dialog and has sub-properties.
  auto font = Editor("Font");
  EXPECT_EQ(font->ClassName(), "TFontProperty");
  EXPECT_EQ(font->GetValue(), "(TFont)");
  EXPECT_TRUE(font->GetAttributes().Contains(paDialog));
  EXPECT_TRUE(font->GetAttributes().Contains(paSubProperties));
  // Without this flag a font that offered no Name part would pass through the loop unnoticed.
  bool hasName = false;
  for (auto& part : font->GetProperties())
    if (part->GetName() == "Name") {
      part->SetValue("DejaVu Serif");
      hasName = true;
    }
  EXPECT_TRUE(hasName);
  EXPECT_EQ(sample->Font().Name(), "DejaVu Serif");
}

TEST_F(PropertyEditors, TheFontDialogEditsTheFontAndCancelKeepsIt) {
  TScriptedUser user;
  TFont chosen;
  chosen.SetName("DejaVu Sans Mono");
  // The replies are used in order: the first Edit is cancelled, the second gets the chosen font.
  user.CancelFont().ChooseFont(chosen);
  TUserScope scope(user);
  auto font = Editor("Font");
  font->Edit();
  EXPECT_NE(sample->Font().Name(), "DejaVu Sans Mono");
  // A cancelled dialog must not mark the form as changed, so the count stays 0 and the second Edit
  // brings it to exactly 1.
  EXPECT_EQ(designer.Changes, 0);
  font->Edit();
  EXPECT_EQ(sample->Font().Name(), "DejaVu Sans Mono");
  EXPECT_EQ(designer.Changes, 1);
}

TEST_F(PropertyEditors, OrdValuesCarryObjectsAsReferences) {
  auto target = Editor("Target");
  // The cast picks the object form of TOrdValue; int64_t{5} further down picks the number form in
  // the same way.
  target->SetOrdValue(TOrdValue(static_cast<TPersistent*>(other)));
  EXPECT_EQ(sample->Target(), other);
  EXPECT_EQ(target->GetOrdValue().Object(), other);
  // A value that carries an object does not give out its pointer as a number; asking for the wrong
  // form throws.
  EXPECT_THROW(target->GetOrdValue().Ordinal(), EPropertyError);
  // A component of another class does not fit the reference.
  EXPECT_THROW(target->SetOrdValue(TOrdValue(static_cast<TPersistent*>(&root))), EInvalidCast);
  auto count = Editor("Count");
  count->SetOrdValue(TOrdValue(int64_t{5}));
  EXPECT_EQ(count->GetOrdValue().Ordinal(), 5);
  // The address of the sample's own font, so whoever takes the value from the editor works on the
  // live object.
  EXPECT_EQ(Editor("Font")->GetOrdValue().Object(), &sample->Font());
}

// Editors that tell which binding chose them.
class TAnyInteger : public TIntegerProperty {
  // The class name is all that sets these editors apart: the tests read it through ClassName to
  // see which binding was used.
  TASTORA_CLASS(TAnyInteger, TIntegerProperty)
 public:
  using TIntegerProperty::TIntegerProperty;
};
class TSampleInteger : public TIntegerProperty {
  TASTORA_CLASS(TSampleInteger, TIntegerProperty)
 public:
  using TIntegerProperty::TIntegerProperty;
};
class TCountInteger : public TIntegerProperty {
  TASTORA_CLASS(TCountInteger, TIntegerProperty)
 public:
  using TIntegerProperty::TIntegerProperty;
};
class TAnyPersistent : public TClassProperty {
  TASTORA_CLASS(TAnyPersistent, TClassProperty)
 public:
  using TClassProperty::TClassProperty;
};
class TAnyFont : public TClassProperty {
  TASTORA_CLASS(TAnyFont, TClassProperty)
 public:
  using TClassProperty::TClassProperty;
};

TEST_F(PropertyEditors, TheMostSpecificBindingWins) {
  // Registered from the most specific down, so that the order of
  // registration cannot be what decides.
  RegisterPropertyEditor(TPropertyType::OfKind(pkInteger), &TSample::StaticClass(), "count",
                         EditorClass<TCountInteger>());
  // An empty property name stands for every integer property of TSample. The binding before this
  // one is registered as "count" and still has to match Count, so case does not matter in names.
  RegisterPropertyEditor(TPropertyType::OfKind(pkInteger), &TSample::StaticClass(), "", EditorClass<TSampleInteger>());
  // With a null class the binding holds for any component, which makes it the weakest of the three
  // for integers.
  RegisterPropertyEditor(TPropertyType::OfKind(pkInteger), nullptr, "", EditorClass<TAnyInteger>());
  RegisterPropertyEditor(TypeInfo<TFont>(), nullptr, "", EditorClass<TAnyFont>());
  // TFont descends from TPersistent, so both bindings fit the Font property; the one for the
  // nearer type has to win.
  RegisterPropertyEditor(TypeInfo<TPersistent>(), nullptr, "", EditorClass<TAnyPersistent>());
  // All three integer bindings fit Count, and the one with the name wins. ReadOnly fails the name
  // and falls to the class binding.
  EXPECT_EQ(Editor("Count")->ClassName(), "TCountInteger");
  EXPECT_EQ(Editor("ReadOnly")->ClassName(), "TSampleInteger");
  EXPECT_EQ(Editor("Font")->ClassName(), "TAnyFont");
  // No binding was added for strings, so the built-in editor stays.
  EXPECT_EQ(Editor("Text")->ClassName(), "TStringProperty");
  // Another class's integers get the binding for any class.
  TFont font;
  EXPECT_EQ(CreatePropertyEditor(nullptr, font, *GetPropInfo(font.ClassType(), "Size"))->ClassName(), "TAnyInteger");
  // The bindings last beyond this test, so each of the five is removed again. Otherwise later
  // tests would get these editors instead of the built-in ones.
  for (const TClassInfo* cls : {&TCountInteger::StaticClass(), &TSampleInteger::StaticClass(),
                                &TAnyInteger::StaticClass(), &TAnyFont::StaticClass(), &TAnyPersistent::StaticClass()})
    UnRegisterPropertyEditor(*cls);
  // With the test's bindings gone the built-in choices are back, so removal uncovers them again.
  EXPECT_EQ(Editor("Count")->ClassName(), "TIntegerProperty");
  EXPECT_EQ(Editor("Font")->ClassName(), "TFontProperty");
}

}  // namespace

namespace {

TEST(EventSignatures, ADesignerCanDeclareAHandlerForEveryEvent) {
  // This test stands outside the fixture, so it has to publish TSample itself before looking up
  // OnChange.
  RegisterSampleClasses();
  struct TCase {
    const TClassInfo* Class;
    const char* Event;
    const char* Type;
    const char* Declaration;
  };
  // The rows cover the forms a parameter can take in the declaration: objects as pointers, plain
  // values, a bool by reference for CanClose so that the handler can answer, and a single
  // parameter without a Sender.
  const TCase cases[] = {
      {&TSample::StaticClass(), "OnChange", "TNotifyEvent", "void Sample1Change(TObject* Sender)"},
      {&TControl::StaticClass(), "OnMouseDown", "TMouseEvent",
       "void Sample1Change(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)"},
      {&TCustomForm::StaticClass(), "OnCloseQuery", "TCloseQueryEvent",
       "void Sample1Change(TObject* Sender, bool& CanClose)"},
      {&TTastora::StaticClass(), "OnKey", "TKeyEvent",
       "void Sample1Change(TObject* Sender, TKey* Key, TKeyLevel KeyLevel, std::string KeyValue)"},
      {&TTastora::StaticClass(), "OnCapsStateChange", "TCapsStateChange",
       "void Sample1Change(TObject* Sender, bool CapsOn)"},
      {&TTastoraLayoutEditor::StaticClass(), "OnKeyClicked", "TKeyClickedEvent", "void Sample1Change(TKey* Key)"},
  };
  for (const TCase& c : cases) {
    const TPropInfo* event = nullptr;
    // The search climbs from the class to its ancestors and stops at the first one that publishes
    // the event.
    for (const TClassInfo* cls = c.Class; cls != nullptr && event == nullptr; cls = cls->Parent())
      for (const TPropInfo* p : GetPropList(*cls))
        if (p->Name == c.Event) event = p;
    // Declared but not published by the class itself: look in its type
    // info through a descendant that publishes it.
    if (event == nullptr && c.Class == &TControl::StaticClass()) event = GetPropInfo(TPanel::StaticClass(), c.Event);
    // TForm stands in for TCustomForm only if the climb found nothing, so an event published by
    // the class itself is always preferred.
    if (event == nullptr && c.Class == &TCustomForm::StaticClass()) event = GetPropInfo(TForm::StaticClass(), c.Event);
    // Asserted, since the pointer is dereferenced in both checks that follow.
    ASSERT_NE(event, nullptr) << c.Event;
    EXPECT_EQ(event->EventTypeName, c.Type) << c.Event;
    // The handler's name is passed in and used as it stands, the same for every event; the
    // parameters have to come from the event's own type information.
    EXPECT_EQ(HandlerDeclaration(*event, "Sample1Change"), c.Declaration) << c.Event;
  }
}

}  // namespace
