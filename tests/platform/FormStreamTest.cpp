// Forms built from form descriptions, the type information of the
// platform's classes, and the text form of every kind of value.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tastora/platform/controls/Panel.h"
#include "tastora/platform/controls/Shape.h"
#include "tastora/platform/controls/SpeedButton.h"
#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/streaming/ClassRegistry.h"
#include "tastora/platform/streaming/FormStream.h"
#include "tastora/platform/streaming/FormText.h"
#include "tastora/platform/streaming/TextValues.h"
#include "tastora/platform/streaming/TypeInfo.h"

using namespace tastora;

namespace {

// A form whose layout is built in, as the dialogs are made.
class TDescribedForm : public TCustomPanel {
  TASTORA_CLASS(TDescribedForm, TCustomPanel)
 public:
  explicit TDescribedForm(TComponent* owner, const std::string& description) : TCustomPanel(owner) {
    // Runs Publish once, at the first construction. It must come before the description is read,
    // which looks up the properties and methods by their registered names.
    static const bool published = Publish();
    (void)published;
    // Called from the constructor's body, when the members are already initialised, so their
    // initialisers cannot overwrite what reading sets. An exception from here leaves the
    // constructor.
    ReadFormDescription(*this, description);
  }
  // Returns a value only so that it can initialise the static in the constructor.
  static bool Publish();
  void ButtonClick(TObject* sender) { Clicked = sender; }
  void PanelMouseDown(TObject*, TMouseButton button, TShiftState, int x, int y) { Pressed = {x, y}; }

  TObject* Clicked = nullptr;
  TPoint Pressed;
};

// The strings are the names the description uses: "OnClick = ButtonClick" finds its handler
// through the entry made here. Caption and Color are published again because TCustomPanel declares
// properties without publishing them.
TASTORA_PUBLISHED(TDescribedForm) {
  b.Publish("Caption");
  b.Publish("Color").Default(clBtnFace);
  b.Method("ButtonClick", &TDescribedForm::ButtonClick);
  b.Method("PanelMouseDown", &TDescribedForm::PanelMouseDown);
}

bool TDescribedForm::Publish() {
  TASTORA_PUBLISH(TDescribedForm);
  return true;
}

// Serves as input and as expected output, so it has to keep the writer's exact layout, property
// order and indentation. Other tests rely on its text too: "psDash" is replaced by name, and the
// line count of 42 appears in an expected message.
const char* const kDescription =
    "object DescribedForm: TDescribedForm\n"
    "  Left = 10\n"
    "  Top = 20\n"
    "  Width = 300\n"
    "  Height = 200\n"
    "  Caption = 'Described'\n"
    "  Color = clWhite\n"
    "  object ButtonPanel: TPanel\n"
    "    Left = 8\n"
    "    Top = 8\n"
    "    Width = 200\n"
    "    Height = 50\n"
    "    BevelOuter = bvLowered\n"
    "    Font.Charset = ANSI_CHARSET\n"
    "    Font.Color = clRed\n"
    "    Font.Height = -13\n"
    "    Font.Name = 'Arial'\n"
    "    Font.Style = [fsBold, fsItalic]\n"
    "    ParentFont = False\n"
    "    TabOrder = 0\n"
    "    OnMouseDown = PanelMouseDown\n"
    "    object OKBtn: TSpeedButton\n"
    "      Left = 4\n"
    "      Top = 4\n"
    "      Width = 75\n"
    "      Height = 25\n"
    "      GroupIndex = 1\n"
    "      Down = True\n"
    "      Caption = '&OK'\n"
    "      OnClick = ButtonClick\n"
    "    end\n"
    "  end\n"
    "  object Line: TShape\n"
    "    Left = 0\n"
    "    Top = 60\n"
    "    Width = 300\n"
    "    Height = 1\n"
    "    Brush.Color = clSilver\n"
    "    Pen.Style = psDash\n"
    "    Shape = stEllipse\n"
    "  end\n"
    "end\n";

TEST(FormDescription, BuildsTheFormUnderConstruction) {
  TDescribedForm form(nullptr, kDescription);
  EXPECT_EQ(form.Name(), "DescribedForm");
  // Left and Top plus Width and Height: 10 + 300 = 310 and 20 + 200 = 220.
  EXPECT_EQ(form.BoundsRect(), (TRect{10, 20, 310, 220}));
  EXPECT_EQ(form.Caption(), "Described");
  EXPECT_EQ(form.Color(), clWhite);
  EXPECT_FALSE(form.IsLoading());

  // The form owns all three components, so FindComponent on the form also finds OKBtn, whose
  // parent is the panel. Ownership and parenthood are checked separately below.
  auto* panel = As<TPanel>(form.FindComponent("ButtonPanel"));
  auto* button = As<TSpeedButton>(form.FindComponent("OKBtn"));
  auto* line = As<TShape>(form.FindComponent("Line"));
  ASSERT_TRUE(panel && button && line);
  EXPECT_EQ(form.ComponentCount(), 3);
  EXPECT_EQ(panel->Parent(), &form);
  EXPECT_EQ(button->Parent(), panel);
  EXPECT_EQ(button->Owner(), &form);
  EXPECT_EQ(line->Parent(), &form);

  EXPECT_EQ(panel->BevelOuter(), bvLowered);
  EXPECT_EQ(panel->TabOrder(), 0);
  EXPECT_FALSE(panel->ParentFont());
  EXPECT_EQ(panel->Font().Name(), "Arial");
  EXPECT_EQ(panel->Font().Height(), -13);
  EXPECT_EQ(panel->Font().Color(), clRed);
  EXPECT_EQ(panel->Font().Charset(), ANSI_CHARSET);
  EXPECT_EQ(panel->Font().Style(), (TFontStyles{fsBold, fsItalic}));
  // The button follows its parent's font.
  EXPECT_EQ(button->Font().Name(), "Arial");
  EXPECT_TRUE(button->Down());
  EXPECT_EQ(button->GroupIndex(), 1);
  EXPECT_EQ(button->Caption(), "&OK");
  EXPECT_EQ(line->Shape(), stEllipse);
  EXPECT_EQ(line->Brush().Color(), clSilver);
  EXPECT_EQ(line->Pen().Style(), psDash);

  // The events are the form's methods.
  TNotifyEvent click = button->OnClick;
  // The handler is called directly; no window or mouse input is involved.
  click(button);
  EXPECT_EQ(form.Clicked, button);
  panel->OnMouseDown(panel, mbLeft, {}, 5, 6);
  EXPECT_EQ(form.Pressed, (TPoint{5, 6}));

  // Written again, the form is its description.
  EXPECT_EQ(FormBinaryToText(WriteRootComponentToBytes(form)), kDescription);
}

// Both descriptions carry the same name. The second form meets it already taken within their owner
// and gets the suffix "_1"; forms without an owner keep the name as written.
TEST(FormDescription, TwoFormsOfOneOwnerGetDistinctNames) {
  TComponent owner(nullptr);
  auto* first = new TDescribedForm(&owner, kDescription);
  auto* second = new TDescribedForm(&owner, kDescription);
  EXPECT_EQ(first->Name(), "DescribedForm");
  EXPECT_EQ(second->Name(), "DescribedForm_1");
}

TEST(FormDescription, ABadDescriptionFailsTheConstructorAndLeaksNothing) {
  std::string bad = kDescription;
  // "psWavy" is no pen style. The expected message gives the whole path, component first and then
  // the nested property.
  bad.replace(bad.find("psDash"), 6, "psWavy");
  try {
    TDescribedForm form(nullptr, bad);
    ADD_FAILURE() << "built";
  } catch (const EReadError& e) {
    EXPECT_STREQ(e.what(), "Error reading Line.Pen.Style: Invalid property value");
  }
  std::string unterminated = kDescription;
  unterminated.resize(unterminated.rfind("end"));
  try {
    TDescribedForm form(nullptr, unterminated);
    ADD_FAILURE() << "built";
  } catch (const EParserError& e) {
    EXPECT_STREQ(e.what(), "'object' expected on line 42");
  }
}

// Keeps the order of GetPropList, so comparing the result checks the order of the properties as
// well as their presence.
std::vector<std::string> Names(const TClassInfo& cls) {
  std::vector<std::string> names;
  for (const TPropInfo* p : GetPropList(cls)) names.push_back(p->Name);
  return names;
}

TEST(TypeInfo, PanelsPublishInheritedPropertiesFirst) {
  EXPECT_EQ(Names(TPanel::StaticClass()),
            (std::vector<std::string>{"Name",       "Tag",       "Left",        "Top",          "Width",
                                      "Height",     "Align",     "Alignment",   "BevelInner",   "BevelOuter",
                                      "BevelWidth", "BorderWidth", "BorderStyle", "Caption",     "Color",
                                      "Enabled",    "Font",      "ParentFont",  "PopupMenu",    "TabOrder",
                                      "TabStop",    "Visible",   "OnClick",     "OnEnter",      "OnExit",
                                      "OnMouseDown", "OnMouseMove", "OnMouseUp", "OnResize"}));
  EXPECT_EQ(Names(TFont::StaticClass()),
            (std::vector<std::string>{"Charset", "Color", "Height", "Name", "Pitch", "Size", "Style"}));
  // A custom panel declares, but does not publish.
  EXPECT_EQ(GetPropInfo(TCustomPanel::StaticClass(), "BevelOuter"), nullptr);
  // Lower case on purpose: the property is published as "Color", and the lookup ignores case.
  const TPropInfo* color = GetPropInfo(TPanel::StaticClass(), "color");
  ASSERT_NE(color, nullptr);
  EXPECT_EQ(color->Kind, pkColor);
  EXPECT_EQ(color->Default, clBtnFace);
}

// Setting the parent's font name also turns its ParentFont off, so its font is written. The child
// still follows its parent. Its lines would be indented by four spaces, so the absence of "
// Font." shows that nothing was written for it.
TEST(TypeInfo, AFontFollowingItsParentIsNotStored) {
  TPanel parent(nullptr);
  auto* child = new TPanel(&parent);
  child->SetParent(&parent);
  parent.Font().SetName("Arial");
  std::string text = FormBinaryToText(WriteRootComponentToBytes(parent));
  EXPECT_NE(text.find("  Font.Name = 'Arial'\n  Font.Style = []\n  ParentFont = False\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("    Font."), std::string::npos) << text;
}

// ---- values of every kind in the text form

std::string AllTagsForm() {
  // Builds a binary form by hand with values of many kinds. The property names do not exist in
  // TPanel, which is fine because converting between binary and text does not check names against
  // the class.
  TMemoryStream stream;
  {
    // The writer is destroyed at the end of this block, before the bytes are taken.
    TWriter w(stream);
    w.Write(kFormSignature, 4);
    w.WriteStr("TPanel");
    w.WriteStr("Root");
    // Writes the name alone; the value has to follow at once, so each pair is joined by a comma.
    auto prop = [&](const char* name) { w.WriteStr(name); };
    // The integers step through the sizes: -5 fits in 8 bits, 1000 needs 16, and -100000 lies
    // below the 16-bit minimum of -32768.
    prop("I8"), w.WriteInteger(-5);
    prop("I16"), w.WriteInteger(1000);
    prop("I32"), w.WriteInteger(-100000);
    prop("I64"), w.WriteInt64(int64_t{1} << 40);
    prop("Ext"), w.WriteFloat(1.5L);
    prop("Sgl"), w.WriteSingle(2.25f);
    prop("Cur"), w.WriteCurrency(12345);
    prop("Dat"), w.WriteDate(36526.5);
    prop("Str"), w.WriteString("it's #1");
    // The length is given explicitly because the string ends in a zero byte, which would otherwise
    // cut it short.
    prop("Ctl"), w.WriteString(std::string("\tA\x00", 3));
    // 300 characters are more than a one-byte length can count, so this needs the long string
    // form.
    prop("LStr"), w.WriteString(std::string(300, 'x'));
    prop("Empty"), w.WriteString("");
    prop("Id"), w.WriteIdent("alClient");
    prop("F"), w.WriteBoolean(false);
    prop("T"), w.WriteBoolean(true);
    prop("Nil"), w.WriteIdent("nil");
    prop("Bin"), w.WriteBinary(std::string(40, '\xA5'));
    prop("NoBin"), w.WriteBinary("");
    prop("Set"), w.WriteSet({"fsBold", "fsUnderline"});
    prop("NoSet"), w.WriteSet({});
    prop("List");
    w.WriteListBegin();
    w.WriteInteger(1);
    w.WriteString("a");
    w.WriteListBegin();
    w.WriteListEnd();
    w.WriteListEnd();
    prop("Coll");
    // Each item is a property list closed by its own list end, and an integer before an item
    // becomes its index, as in "item [3]". The last WriteListEnd closes the collection itself.
    w.WriteValue(vaCollection);
    w.WriteListBegin();
    prop("Caption"), w.WriteString("one");
    w.WriteListEnd();
    w.WriteInteger(3);
    w.WriteListBegin();
    w.WriteListEnd();
    w.WriteListEnd();
    prop("NoColl"), w.WriteValue(vaCollection), w.WriteListEnd();
    // Ends the root's properties; the children come next.
    w.WriteListEnd();
    // Children with every prefix.
    const struct {
      uint8_t Prefix;
      const char* Name;
    } children[] = {{0, "Plain"}, {0xF1, "Inherited"}, {0xF2, "Positioned"}, {0xF4, "Inline"}, {0, ""}};
    for (const auto& c : children) {
      if (c.Prefix != 0) w.WriteValue(static_cast<TValueType>(c.Prefix));
      // Bit 2 of the prefix announces a position. Of these prefixes only 0xF2 has it, so only
      // "Positioned" is followed by 7.
      if (c.Prefix & 2) w.WriteInteger(7);
      w.WriteStr("TSpeedButton");
      w.WriteStr(c.Name);
      // Two ends for each child: one for its empty property list, one for its empty list of
      // children.
      w.WriteListEnd();
      w.WriteListEnd();
    }
    w.WriteListEnd();
  }
  return stream.Bytes();
}

// The suffixes in the text, as in 2.25s and 12345c, keep the number kinds apart; without them the
// way back could not restore the same bytes.
TEST(FormText, EveryValueKindConvertsBothWaysByteForByte) {
  std::string binary = AllTagsForm();
  std::string text = FormBinaryToText(binary);
  EXPECT_EQ(FormTextToBinary(text), binary) << text;
  EXPECT_EQ(FormBinaryToText(FormTextToBinary(text)), text);
  for (const char* line : {"object Root: TPanel\n", "  I64 = 1099511627776\n", "  Sgl = 2.25s\n", "  Cur = 12345c\n",
                           "  Str = 'it''s #1'\n", "  Ctl = #9'A'#0\n", "  Id = alClient\n", "  Nil = nil\n",
                           "  Set = [fsBold, fsUnderline]\n", "  NoSet = []\n", "  NoBin = {}\n", "  NoColl = <>\n",
                           "  List = (\n    1\n    'a'\n    ())\n", "  Coll = <\n    item\n      Caption = 'one'\n    end\n",
                           "    item [3]\n    end>\n", "  inherited Inherited: TSpeedButton\n",
                           "  object Positioned: TSpeedButton [7]\n", "  inline Inline: TSpeedButton\n",
                           "  object TSpeedButton\n", "  Bin = {\n    A5A5"})
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
}

// The closing parenthesis is accepted in both places, but the writer puts it behind the last
// value.
TEST(FormText, AClosingParenthesisMayStandOnItsOwnLine) {
  const std::string after = "object A: TPanel\n  L = (\n    1\n    'x')\nend\n";
  const std::string own = "object A: TPanel\n  L = (\n    1\n    'x'\n  )\nend\n";
  EXPECT_EQ(FormTextToBinary(own), FormTextToBinary(after));
  EXPECT_EQ(FormBinaryToText(FormTextToBinary(own)), after);
}

TEST(FormText, WideStringsReadAsThe8BitCodePageAndAreNeverWritten) {
  // "Ä€" as UTF-16 and as UTF-8, as other writers of the format store
  // captions outside the code page.
  const std::string utf16 = std::string("\x12\x02\x00\x00\x00\xC4\x00\xAC\x20", 9);
  // The count covers bytes here, five of them, whereas the UTF-16 value above counts its two
  // characters.
  const std::string utf8 = std::string("\x14\x05\x00\x00\x00\xC3\x84\xE2\x82\xAC", 10);
  for (const std::string& value : {utf16, utf8}) {
    // "\x07" stands in a literal of its own because the C and a of "Caption" are hexadecimal
    // digits and would be drawn into the escape. The length of 21 is 4 for the signature, 7 for
    // the class name, 2 for the name and 8 for the property name. The two zero bytes end the
    // properties and the children.
    std::string binary = std::string("TPF0\x06TPanel\x01P\x07" "Caption", 21) + value + std::string("\x00\x00", 2);
    TMemoryStream stream(binary);
    std::unique_ptr<TComponent> panel(ReadRootComponent(stream));
    EXPECT_EQ(As<TPanel>(panel.get())->Caption(), "\xC4\x80");
    std::string text = FormBinaryToText(binary);
    EXPECT_NE(text.find("  Caption = #196#128\n"), std::string::npos) << text;
    std::string again = WriteRootComponentToBytes(*panel);
    // Written back as an ordinary string: the tag 6, the length 2 and the two code page bytes.
    EXPECT_NE(again.find(std::string("\x07" "Caption\x06\x02\xC4\x80", 12)), std::string::npos);
  }
}

// The parser refuses what the binary form cannot hold: values nested
// deeper than the readers go, numbers beyond the float they are written as.
TEST(FormText, RefusesDeepValuesAndNumbersOutOfRangeNamingTheLine) {
  // lists(3) gives "((()))".
  auto lists = [](int depth) { return std::string(static_cast<size_t>(depth), '(') + std::string(static_cast<size_t>(depth), ')'); };
  // The depth is tested on both sides of its limit. For the numbers, 1e39 is beyond a single,
  // whose maximum is about 3.4e38, and 1e309 is beyond a double, at about 1.8e308. The messages
  // quote the number without its suffix. A number too small, such as 1e-99999, is not an error.
  const struct {
    std::string Value;
    const char* Message;  // nullptr: converts
  } cases[] = {
      {lists(kMaxValueNesting), nullptr},
      {lists(kMaxValueNesting + 1), "Values nested too deeply on line 2"},
      {lists(80000), "Values nested too deeply on line 2"},
      {"1e99999", "Number 1e99999 is out of range on line 2"},
      {"-1e99999", "Number -1e99999 is out of range on line 2"},
      {"1e39s", "Number 1e39 is out of range on line 2"},
      {"1e309d", "Number 1e309 is out of range on line 2"},
      {"1e19c", "Number 1e19 is out of range on line 2"},
      {"1e4000", nullptr},
      {"3.4e38s", nullptr},
      {"-1.5e308d", nullptr},
      {"1e-99999", nullptr},
  };
  for (const auto& c : cases) {
    const std::string text = "object A: TPanel\n  Tag = " + c.Value + "\nend\n";
    // Shortened, since the deepest value is 160000 characters long.
    SCOPED_TRACE(c.Value.substr(0, 40));
    if (c.Message == nullptr) {
      // Converts, and stays the same through binary, text and binary.
      std::string binary = FormTextToBinary(text);
      EXPECT_EQ(FormTextToBinary(FormBinaryToText(binary)), binary);
      continue;
    }
    try {
      FormTextToBinary(text);
      ADD_FAILURE() << "converted";
    } catch (const EParserError& e) {
      EXPECT_STREQ(e.what(), c.Message);
    }
  }
}

TEST(FormText, BinaryValuesNestedTooDeeplyFailAsAReadError) {
  std::string binary = std::string("TPF0\x06TPanel\x01P\x03Tag", 17);
  // One list begin too many, then as many ends, then the two zero bytes that close P. The data is
  // balanced, so depth is the only thing left to refuse.
  binary += std::string(kMaxValueNesting + 1, '\x01') + std::string(kMaxValueNesting + 1, '\x00') + std::string(2, '\x00');
  try {
    FormBinaryToText(binary);
    ADD_FAILURE() << "converted";
  } catch (const EReadError& e) {
    // Searches within the message, so text around the reason does not matter.
    EXPECT_NE(std::string(e.what()).find("Values nested too deeply"), std::string::npos) << e.what();
  }
}

TEST(FormText, BadDataFailsClearly) {
  const struct {
    std::string Binary;
    const char* Message;
  } cases[] = {
      {"", "Invalid stream format"},
      {"TPF1", "Invalid stream format"},
      {std::string("TPF0\x06TPanel\x01P\x03Tag\x0F", 18), "Error reading P.Tag: Invalid property value"},
  };
  for (const auto& c : cases) {
    TMemoryStream stream(c.Binary);
    try {
      // The temporary unique_ptr frees the component should the read succeed.
      std::unique_ptr<TComponent>(ReadRootComponent(stream));
      ADD_FAILURE() << c.Message;
    } catch (const EReadError& e) {
      EXPECT_STREQ(e.what(), c.Message);
    }
  }
  EXPECT_THROW(FormTextToBinary("object A: TPanel\n  X = \nend\n"), EParserError);
  EXPECT_THROW(FormTextToBinary("thing A: TPanel\nend\n"), EParserError);
  // The data stops after the class name, where the instance name should follow.
  EXPECT_THROW(FormBinaryToText("TPF0\x06TPanel"), EReadError);
  EXPECT_THROW(FormTextToBinary(std::string(100000, '(')), EParserError);
  // Control characters are no tokens, also those whose codes the parser
  // uses for its own token kinds.
  for (char c : {'\x00', '\x01', '\x02', '\x03', '\x04', '\x1B'})
    EXPECT_THROW(FormTextToBinary(std::string("object A: TPanel\n  L = (''") + c + "L)\nend\n"), EParserError)
        << static_cast<int>(c);
  // A thousand objects opened inside one another and never closed have to end in EParserError.
  std::string deep;
  for (int i = 0; i < 1000; ++i) deep += "object A: TPanel\n";
  EXPECT_THROW(FormTextToBinary(deep), EParserError);
}

}  // namespace
