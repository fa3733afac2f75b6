// A keyboard on a host form, written with the form and read back.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tastora/platform/controls/Edit.h"
#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/streaming/ClassRegistry.h"
#include "tastora/platform/streaming/FormStream.h"
#include "tastora/platform/streaming/FormText.h"
#include "tastora/platform/streaming/TypeInfo.h"
#include "tastora/runtime/keyboard/Tastora.h"

using namespace tastora;

namespace {

// A host form as an application declares one: a window with published
// handlers for the keyboard's events.
class THostForm : public TCustomPanel {
  TASTORA_CLASS(THostForm, TCustomPanel)
 public:
  using TCustomPanel::TCustomPanel;
  // The handler keeps the arguments of its last call in the form itself, so a test can fire the
  // event and see on which form it landed.
  void KeyboardKey(TObject*, TKey*, TKeyLevel level, std::string value) {
    LastValue = value;
    LastLevel = level;
  }
  void KeyboardShift(TObject*, bool on) { ShiftOn = on; }
  void SomethingElse(TObject*) {}

  std::string LastValue;
  TKeyLevel LastLevel = klNormal;
  bool ShiftOn = false;
};

// Forms name this class as THostEdit, and the reader looks classes up by that name: without the
// registration below, reading Edit1 would fail the way TNoSuchThing does in the bad forms.
class THostEdit : public TEdit {
  TASTORA_CLASS(THostEdit, TEdit)
 public:
  using TEdit::TEdit;
};

// The strings given to Method are what a form stores for an event and what reading looks up again.
// The method's signature counts too: KeyboardShift is found for OnKey but refused, because it does
// not fit.
TASTORA_PUBLISHED(THostForm) {
  b.Publish("Caption");
  b.Method("KeyboardKey", &THostForm::KeyboardKey);
  b.Method("KeyboardShift", &THostForm::KeyboardShift);
  b.Method("SomethingElse", &THostForm::SomethingElse);
}
// Registered once, by the first host or test that reads a form.
void RegisterHostClasses() {
  // The flag lasts for the whole process, as each THost and the bad-forms test call this and only
  // the first call may register.
  static bool registered = false;
  if (registered) return;
  registered = true;
  TASTORA_PUBLISH(THostForm);
  TASTORA_REGISTER_CLASS(THostForm);
  TASTORA_REGISTER_CLASS(THostEdit);
}

// Fills the normal level only, with the caption as the value too. A test that needs another level
// sets it on the key afterwards.
TKey* AddKey(TKeyCollection& keys, const std::string& caption, int left) {
  auto* key = new TKey(ktNormal);
  key->SetKeyCaption(klNormal, caption);
  key->SetKeyValue(klNormal, caption);
  key->SetLeft(left);
  keys.AddKey(key);
  return key;
}

// Form1 holding Tastora1 and, after it, Edit1, so that the link can only
// be made once the whole form has been read.
struct THost {
  // Members are initialised in the order of their declaration, so this one stands first: the
  // classes are registered before the form is made. The comma expression is only there to call a
  // void function from an initialiser.
  bool Registered = (RegisterHostClasses(), true);
  std::unique_ptr<THostForm> Form = std::make_unique<THostForm>(nullptr);
  // Both are owned by Form and go with it, so these plain pointers are good only as long as the
  // form lives and must not be deleted through a second owner.
  TTastora* Keyboard;
  THostEdit* Edit;

  explicit THost(int keys = 2) {
    Form->SetName("Form1");
    Keyboard = new TTastora(Form.get());
    Keyboard->SetName("Tastora1");
    Keyboard->SetParent(Form.get());
    Edit = new THostEdit(Form.get());
    Edit->SetName("Edit1");
    Edit->SetParent(Form.get());
    // Captions run from a to z and then start over, each key 8 further right: key 1 is "b" at 8,
    // and with 50 keys the last, i = 49, is "x" at 392.
    for (int i = 0; i < keys; ++i) AddKey(*Keyboard->Keys(), std::string(1, static_cast<char>('a' + i % 26)), i * 8);
    Keyboard->ReCreateKeys();
  }

  // Writes the form to bytes and reads them as a new root, which the caller owns. The host's form
  // stays alive beside it with the same component names, so a test can tell a link or event of the
  // new form from one still pointing at the old.
  std::unique_ptr<THostForm> RoundTrip() const {
    TMemoryStream stream(WriteRootComponentToBytes(*Form));
    return std::unique_ptr<THostForm>(As<THostForm>(ReadRootComponent(stream)));
  }
  // Goes through the same binary writer as RoundTrip and only then to text, so what a test reads
  // here is what is really stored.
  std::string Text() const { return FormBinaryToText(WriteRootComponentToBytes(*Form)); }
};

TTastora& KeyboardOf(THostForm& form) { return *As<TTastora>(form.FindComponent("Tastora1")); }

// Counts among the components the keyboard owns, not among its child controls, so a control left
// over from an earlier set of keys is counted as well.
int KeyControlCount(const TTastora& keyboard) {
  int n = 0;
  for (int i = 0; i < keyboard.ComponentCount(); ++i) n += Is<TKeyControl>(keyboard.Components(i)) ? 1 : 0;
  return n;
}

TEST(HostForm, PropertiesLinkEventsAndKeysSurviveARoundTrip) {
  THost host;
  host.Keyboard->SetBevelOuter(bvRaised);
  host.Keyboard->SetCharCase(ecUpperCase);
  host.Keyboard->SetBeepOnKeyPressed(true);
  host.Keyboard->SetHighlightColor(clBlue);
  host.Keyboard->SetBounds(8, 40, 320, 120);
  host.Keyboard->SetLinkedControl(host.Edit);
  // The handlers belong to the form being written, which is what lets the writer store them by
  // name; EventsOfOtherObjectsAreNotWritten shows the other case.
  host.Keyboard->OnKey = TASTORA_METHOD(host.Form.get(), THostForm, KeyboardKey);
  host.Keyboard->OnShiftStateChange = TASTORA_METHOD(host.Form.get(), THostForm, KeyboardShift);
  host.Keyboard->Keys()->GetItem(1)->SetKeyValue(klShift, "B");

  auto form = host.RoundTrip();
  TTastora& keyboard = KeyboardOf(*form);
  EXPECT_EQ(form->Name(), "Form1");
  EXPECT_EQ(keyboard.Owner(), form.get());
  EXPECT_EQ(keyboard.Parent(), form.get());
  EXPECT_EQ(keyboard.BevelOuter(), bvRaised);
  EXPECT_EQ(keyboard.CharCase(), ecUpperCase);
  EXPECT_TRUE(keyboard.BeepOnKeyPressed());
  EXPECT_EQ(keyboard.HighlightColor(), clBlue);
  // SetBounds took a width and a height, while the rectangle holds the right and bottom edges: 8 +
  // 320 = 328 and 40 + 120 = 160.
  EXPECT_EQ(keyboard.BoundsRect(), (TRect{8, 40, 328, 160}));
  // Compared with the new form's own Edit1, so a link that still led to the host's edit would fail
  // here.
  EXPECT_EQ(keyboard.LinkedControl(), form->FindComponent("Edit1"));
  ASSERT_EQ(keyboard.Keys()->GetCount(), 2);
  EXPECT_EQ(keyboard.Keys()->GetItem(1)->GetKeyValue(klShift), "B");
  EXPECT_EQ(keyboard.Keys()->GetItem(1)->Left(), 8);

  // The events are the new form's own methods, found by their names.
  EXPECT_STREQ(keyboard.OnKey.Name(), "KeyboardKey");
  // Fired by hand: the values must arrive in the new form's fields, and further down the host's
  // ShiftOn must stay false, which proves that the events moved to the new object.
  keyboard.OnKey(&keyboard, keyboard.Keys()->GetItem(0), klShift, "x");
  EXPECT_EQ(form->LastValue, "x");
  EXPECT_EQ(form->LastLevel, klShift);
  keyboard.OnShiftStateChange(&keyboard, true);
  EXPECT_TRUE(form->ShiftOn);
  EXPECT_FALSE(host.Form->ShiftOn);
  EXPECT_FALSE(keyboard.OnCapsStateChange.Assigned());
}

TEST(HostForm, WritesWhatDiffersFromTheDefaultsAndAlwaysHighlightColorAndKeys) {
  THost host(0);
  std::string text = host.Text();
  // The whole text is compared, so a newly published property without a default, or with a value
  // differing from it, shows up here. Position and size are written even when nobody set them.
  EXPECT_EQ(text,
            "object Form1: THostForm\n"
            "  Left = 0\n"
            "  Top = 0\n"
            "  Width = 185\n"
            "  Height = 41\n"
            "  object Tastora1: TTastora\n"
            "    Left = 0\n"
            "    Top = 0\n"
            "    Width = 400\n"
            "    Height = 80\n"
            "    HighlightColor = clRed\n"
            "    Keys.Items = ()\n"
            "  end\n"
            "  object Edit1: THostEdit\n"
            "    Left = 0\n"
            "    Top = 0\n"
            "    Width = 121\n"
            "    Height = 21\n"
            "  end\n"
            "end\n");

  host.Keyboard->SetBevelOuter(bvRaised);
  host.Keyboard->SetColor(clWhite);
  host.Keyboard->SetLinkedControl(host.Edit);
  // This colour has no name to be written by, so it appears as a decimal number: 0x123456 is
  // 1193046. clWhite above keeps its name.
  host.Keyboard->SetHighlightColor(0x123456);
  AddKey(*host.Keyboard->Keys(), "a", 0);
  text = host.Text();
  // The lines must follow each other without a gap: a BevelInner or Enabled written although it
  // has its default value would break the match.
  EXPECT_NE(text.find("    Height = 80\n"
                      "    BevelOuter = bvRaised\n"
                      "    Color = clWhite\n"
                      "    LinkedControl = Edit1\n"
                      "    HighlightColor = 1193046\n"
                      "    Keys.Items = (\n"
                      "      0\n"
                      "      'a'\n"),
            std::string::npos)
      << text;
  // The key's last value closes the list, and the keyboard's end comes straight after it, so no
  // event or later property was written.
  EXPECT_NE(text.find("      0)\n  end\n"), std::string::npos) << text;
  // Read-only state is shown, never stored.
  EXPECT_EQ(text.find("ShiftState"), std::string::npos);
  EXPECT_EQ(text.find("KeyLevel"), std::string::npos);
}

TEST(HostForm, BevelsRoundTripAndBvNoneWritesNothing) {
  for (TBevelCut cut : {bvNone, bvLowered, bvRaised, bvSpace}) {
    THost host(0);
    host.Keyboard->SetBevelOuter(cut);
    host.Keyboard->SetBevelInner(cut);
    // The search for "Bevel" covers outer, inner and width at once. It must find nothing for
    // bvNone, the default, and something for the three other cuts; a fresh host for each cut keeps
    // them apart.
    EXPECT_EQ(host.Text().find("Bevel") == std::string::npos, cut == bvNone) << static_cast<int>(cut);
    auto form = host.RoundTrip();
    EXPECT_EQ(KeyboardOf(*form).BevelOuter(), cut);
    EXPECT_EQ(KeyboardOf(*form).BevelInner(), cut);
  }
}

TEST(HostForm, FiftyKeysGiveFiftyKeyControlsAfterLoadedAndAnEmptyCaption) {
  THost host(50);
  host.Keyboard->SetCaption("not stored");
  auto form = host.RoundTrip();
  TTastora& keyboard = KeyboardOf(*form);
  ASSERT_EQ(keyboard.Keys()->GetCount(), 50);
  EXPECT_EQ(KeyControlCount(keyboard), 50);
  // Checks both directions of the link and the owner, since a control could be counted above and
  // still belong to the wrong key.
  for (TKey* key : *keyboard.Keys()) {
    ASSERT_NE(key->Control, nullptr);
    EXPECT_EQ(key->Control->Key, key);
    EXPECT_EQ(key->Control->Owner(), &keyboard);
  }
  // Caption is not among the keyboard's published properties, so the text set on the host is lost
  // on the way.
  EXPECT_EQ(keyboard.Caption(), "");
  // Loading must have ended for the child as well as for the root, or the keyboard would go on
  // acting as if half read.
  EXPECT_FALSE(keyboard.IsLoading());
  EXPECT_FALSE(form->IsLoading());
  // Key controls belong to the keyboard and never go into the form.
  EXPECT_EQ(host.Text().find("TKeyControl"), std::string::npos);
}

TEST(HostForm, ALinkToALaterComponentIsResolved) {
  // The keyboard comes before the edit in the form: its link can only be
  // made once the edit exists.
  THost host(3);
  host.Keyboard->SetLinkedControl(host.Edit);
  auto form = host.RoundTrip();
  EXPECT_NE(KeyboardOf(*form).LinkedControl(), nullptr);
  // Freeing the edit drops the link.
  delete form->FindComponent("Edit1");
  EXPECT_EQ(KeyboardOf(*form).LinkedControl(), nullptr);
}

TEST(HostForm, TextFormReadsBackToTheSameBytes) {
  THost host(3);
  host.Keyboard->SetLinkedControl(host.Edit);
  host.Keyboard->OnKey = TASTORA_METHOD(host.Form.get(), THostForm, KeyboardKey);
  // Seven bytes that are hard to write as text: one above 127, a space, two quotes around q, and a
  // line end. The space also ends the hex escape.
  host.Keyboard->Keys()->GetItem(2)->SetKeyCaption(klAltGr, std::string("\x80 'q'\r\n", 7));
  std::string binary = WriteRootComponentToBytes(*host.Form);
  std::string text = FormBinaryToText(binary);
  EXPECT_EQ(FormTextToBinary(text), binary);
  EXPECT_EQ(FormBinaryToText(FormTextToBinary(text)), text);
  // Bytes that cannot stand inside quotes are written as # and their decimal value, so 0x80
  // becomes #128 and the line end #13#10. Quotes within the quoted part are doubled.
  EXPECT_NE(text.find("#128' ''q'''#13#10"), std::string::npos) << text;
  // The same function is given text here and binary in other tests: it accepts either.
  auto form = std::unique_ptr<TComponent>(ReadComponentFromBytes(text));
  EXPECT_EQ(As<TTastora>(form->FindComponent("Tastora1"))->Keys()->GetItem(2)->GetKeyCaption(klAltGr),
            std::string("\x80 'q'\r\n", 7));
}

TEST(HostForm, EventsOfOtherObjectsAreNotWritten) {
  THost host(1);
  // Bound to another object, or to no method at all: no name in the form
  // could find them again.
  THostForm other(nullptr);
  // The other form has the same class and a method of the same name, so the writer has to compare
  // the object too; going by the name alone would bind the event to the wrong form on reading.
  host.Keyboard->OnShiftStateChange = TASTORA_METHOD(&other, THostForm, KeyboardShift);
  host.Keyboard->OnCapsStateChange = TCapsStateChange::Function([](TObject*, bool) {}, "KeyboardShift");
  EXPECT_EQ(host.Text().find("KeyboardShift"), std::string::npos);
}

// Message is only the beginning of the expected error, so a case can leave open how it ends, as
// the one with broken key data does.
struct TBadForm {
  const char* Name;
  std::string Text;
  const char* Message;
};

TEST(HostForm, BadFormsFailClearlyAndLeaveNothingBehind) {
  // No THost is made in this test, so nothing else would have registered the classes when it runs
  // alone.
  RegisterHostClasses();
  const std::string head = "object Form1: THostForm\n  object Tastora1: TTastora\n";
  // The first six characters, "  end" and its line break, close the keyboard, and the rest closes
  // the form. Cases that need a sibling of the keyboard split the tail there and put the sibling
  // in between.
  const std::string tail = "  end\nend\n";
  const TBadForm cases[] = {
      {"unknown property", head + "    Rows = 3\n" + tail, "Error reading Tastora1.Rows: Property Rows does not exist"},
      {"unknown class", head + "    object X: TNoSuchThing\n    end\n" + tail, "Class TNoSuchThing not found"},
      {"bad identifier", head + "    BevelOuter = bvDeep\n" + tail,
       "Error reading Tastora1.BevelOuter: Invalid property value"},
      {"read-only", head + "    ShiftState = True\n" + tail,
       "Error reading Tastora1.ShiftState: Property is read-only"},
      {"missing method", head + "    OnKey = NoSuchHandler\n" + tail,
       "Error reading Tastora1.OnKey: Method NoSuchHandler not found in THostForm"},
      {"method of another signature", head + "    OnKey = KeyboardShift\n" + tail,
       "Error reading Tastora1.OnKey: Method KeyboardShift does not fit the event OnKey"},
      {"missing component", head + "    LinkedControl = Edit9\n" + tail,
       "Error reading Tastora1.LinkedControl: Component Edit9 not found"},
      {"component of the wrong class", head + "    LinkedControl = Timer1\n" + tail.substr(0, 6) +
                                            "  object Timer1: TSpeedButton\n  end\n" + tail.substr(6),
       "Error reading Tastora1.LinkedControl: Timer1 is not a TWinControl"},
      {"broken key data", head + "    Keys.Items = (\n      0\n      'a')\n" + tail,
       "Error reading Tastora1.Keys.Items: "},
      {"duplicate name", head + tail.substr(0, 6) + "  object Tastora1: TTastora\n  end\n" + tail.substr(6),
       "A component named Tastora1 already exists"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Outside the try on purpose of the check: each text must convert without error, so that the
    // failure comes from reading the form.
    std::string binary = FormTextToBinary(c.Text);
    try {
      std::unique_ptr<TComponent> form(ReadComponentFromBytes(binary));
      ADD_FAILURE() << "read without error";
    } catch (const Exception& e) {
      // rfind with position 0 can match only at the very start, which makes this a test for a
      // prefix.
      EXPECT_EQ(std::string(e.what()).rfind(c.Message, 0), 0u) << e.what();
    }
    // Into a root that exists: the root keeps what it had.
    THostForm root(nullptr);
    auto* own = new TPanel(&root);
    own->SetName("Own");
    // Reads from a new stream over the same bytes. The temporary stream lives until the call has
    // ended, long enough for the reader.
    EXPECT_THROW(ReadRootComponent(*std::make_unique<TMemoryStream>(binary), root), Exception);
    // Whatever had been read into the root before the error, such as Tastora1, must be gone again,
    // leaving just the panel.
    EXPECT_EQ(root.ComponentCount(), 1);
    EXPECT_EQ(root.Components(0), own);
    EXPECT_FALSE(root.IsLoading());
  }
}

// Every key has exactly one control, linked both ways.
void ExpectOneControlPerKey(const TTastora& keyboard) {
  EXPECT_EQ(KeyControlCount(keyboard), keyboard.Keys()->GetCount());
  for (TKey* key : *keyboard.Keys()) {
    // A failed ASSERT leaves this helper only, not the test that called it; it is there to protect
    // the two lines that use the control.
    ASSERT_NE(key->Control, nullptr);
    EXPECT_EQ(key->Control->Key, key);
    EXPECT_EQ(key->Control->Owner(), &keyboard);
  }
}

// The keys' own controls are the keyboard's making: whatever the root of
// the form, they are never written, and a form the library writes it reads
// again.
TEST(HostForm, AKeyboardAsTheRootWritesNoKeyControlsAndReadsAgain) {
  THost host(3);
  TTastora& keyboard = *host.Keyboard;
  // The keyboard is written as a root of its own although the host's form owns it, so here the key
  // controls are components owned by the root itself.
  const std::string binary = WriteRootComponentToBytes(keyboard);
  EXPECT_EQ(binary.find("TKeyControl"), std::string::npos);
  // As a new root, from binary and from text.
  for (const std::string& form : {binary, FormBinaryToText(binary)}) {
    std::unique_ptr<TComponent> read(ReadComponentFromBytes(form));
    auto* again = As<TTastora>(read.get());
    ASSERT_EQ(again->Keys()->GetCount(), 3);
    ExpectOneControlPerKey(*again);
    // Writing what was read must give the same bytes, so neither reading nor making the controls
    // may change a stored property.
    EXPECT_EQ(WriteRootComponentToBytes(*again), binary);
  }
}

TEST(HostForm, AFormReadIntoAKeyboardWithKeysLeavesOneControlPerKey) {
  THost source(3);
  const std::string binary = WriteRootComponentToBytes(*source.Keyboard);
  // These two keys already have their controls before the reading starts; the three that are read
  // must get theirs without doubling the first two.
  THost host(2);
  TTastora& keyboard = *host.Keyboard;
  TMemoryStream stream(binary);
  ReadRootComponent(stream, keyboard);
  // The keys read join those there, as reading Items data does.
  EXPECT_EQ(keyboard.Keys()->GetCount(), 5);
  ExpectOneControlPerKey(keyboard);
  // And writing it again still holds no key control.
  EXPECT_EQ(WriteRootComponentToBytes(keyboard).find("TKeyControl"), std::string::npos);
}

TEST(HostForm, EveryTruncationOfAFormFailsWithAReadError) {
  THost host(2);
  host.Keyboard->SetLinkedControl(host.Edit);
  host.Keyboard->OnKey = TASTORA_METHOD(host.Form.get(), THostForm, KeyboardKey);
  std::string binary = WriteRootComponentToBytes(*host.Form);
  // Runs from the empty stream up to one byte short of the whole form. Each length must give
  // EReadError itself, not merely some Exception.
  for (size_t n = 0; n < binary.size(); ++n) {
    TMemoryStream stream(binary.substr(0, n));
    EXPECT_THROW(std::unique_ptr<TComponent>(ReadRootComponent(stream)), EReadError) << n;
  }
  // Each byte flipped: an error or a form, never a crash or a leak.
  for (size_t n = 4; n < binary.size(); ++n) {
    std::string bad = binary;
    // XOR with a value other than zero changes each byte, for example 0x00 to 0x5A. The operands
    // become int, hence the cast back.
    bad[n] = static_cast<char>(bad[n] ^ 0x5A);
    TMemoryStream stream(bad);
    try {
      // The unnamed pointer frees a form that could still be read at once. An exception of a type
      // other than Exception is not caught and fails the test.
      std::unique_ptr<TComponent>(ReadRootComponent(stream));
    } catch (const Exception&) {
    }
  }
}

}  // namespace

namespace {

TEST(HostForm, TheKeyboardPublishesItsPropertiesInTheirOrder) {
  std::vector<std::string> names;
  // The list takes in inherited and read-only properties too, and its order counts: publishing a
  // new property on the keyboard means adding its name here at the right place.
  for (const TPropInfo* p : GetPropList(TTastora::StaticClass())) names.push_back(p->Name);
  EXPECT_EQ(names, (std::vector<std::string>{
                       "Name", "Tag", "Left", "Top", "Width", "Height", "BevelOuter", "BevelInner", "BevelWidth",
                       "BorderStyle", "BorderWidth", "Color", "Enabled", "CharCase", "BeepOnKeyPressed",
                       "LinkedControl", "HighlightColor", "ShiftState", "CapsState", "AltGrState", "KeyLevel", "Keys",
                       "OnKey", "OnShiftStateChange", "OnCapsStateChange", "OnAltGrStateChange",
                       // the press handling's, after them
                       "RepeatDelay", "RepeatInterval", "RepeatCharacters", "LongPressDelay", "Language", "CtrlState",
                       "OnCtrlStateChange", "OnKeyPhase",
                       // the look's
                       "Theme", "CaptionScaling", "KeyPreview",
                       // access
                       "ScanMode", "ScanInterval", "ScanCycles", "ScanPause", "ScanSelectKey", "ScanMoveKey",
                       "DwellClicking", "DwellTime", "SlowKeysDelay", "BounceKeysDelay", "OnScanChange"}));
  const TPropInfo* outer = GetPropInfo(TTastora::StaticClass(), "BevelOuter");
  // These flags explain the texts above: BevelOuter is left out while it equals its default,
  // HighlightColor has no default and so is written each time, and KeyLevel cannot be written to
  // and so is never stored.
  EXPECT_TRUE(outer->HasDefault);
  EXPECT_EQ(outer->Default, bvNone);
  EXPECT_FALSE(GetPropInfo(TTastora::StaticClass(), "HighlightColor")->HasDefault);
  EXPECT_FALSE(GetPropInfo(TTastora::StaticClass(), "KeyLevel")->Writable());
}

}  // namespace
