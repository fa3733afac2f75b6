// The designer host with the real design-time package: the keyboard's
// Keys edited through its property editor in the layout dialog, as a
// script does it, the form saved, and the saved form read back by the
// run-time keyboard.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "apps/tastora-designer/DesignerHost.h"
#include "apps/tastora-designer/HostPainters.h"
#include "apps/tastora-designer/Script.h"
#include "apps/tastora-designer/ScriptError.h"
#include "support/TempDir.h"
#include "tastora/platform/controls/Edit.h"
#include "tastora/platform/streaming/FormStream.h"
#include "tastora/platform/streaming/SafeSave.h"
#include "tastora/runtime/keyboard/Tastora.h"

using namespace tastora;
using namespace tastora::designer;
using namespace tastora::test;

namespace {

// Gives the key one text as both caption and value on the klNormal level, and a fixed size of 8 x
// 8 layout units. Left and top are layout units too, not pixels. The key is filled in completely
// before the collection gets it.
TKey* AddKey(TKeyCollection& keys, const std::string& caption, int left, int top) {
  auto* key = new TKey(ktNormal);
  key->SetKeyCaption(klNormal, caption);
  key->SetKeyValue(klNormal, caption);
  key->SetLeft(left);
  key->SetTop(top);
  key->SetWidth(8);
  key->SetHeight(8);
  keys.AddKey(key);
  return key;
}

// A host form as `tastora form new` writes one, with three keys a, b, c
// at layout units (10, 10), (20, 10) and (30, 10).
void WriteHostForm(const std::string& fileName) {
  TForm form(nullptr);
  form.SetName("Form1");
  form.SetCaption("Form1");
  form.SetBounds(0, 0, 640, 320);
  auto* edit = new TEdit(&form);
  edit->SetName("Edit1");
  edit->SetParent(&form);
  auto* keyboard = new TTastora(&form);
  keyboard->SetName("Tastora1");
  keyboard->SetParent(&form);
  keyboard->SetBounds(8, 40, 600, 240);
  // The layout panel shows a layout unit as 4 pixels: key a, at 10 and 8 wide, covers pixels 40 to
  // 72. The scripts below rely on this when they click at 44, 44 to hit key a, so moving these
  // keys means changing those coordinates as well.
  AddKey(*keyboard->Keys(), "a", 10, 10);
  AddKey(*keyboard->Keys(), "b", 20, 10);
  AddKey(*keyboard->Keys(), "c", 30, 10);
  keyboard->ReCreateKeys();
  // The link is set before the form is written, so the tests can check that it leads to the edit
  // of whichever form was read back.
  keyboard->SetLinkedControl(edit);
  SaveBytesWhole(fileName, WriteRootComponentToBytes(form));
}

// What ExpectKeys compares for one key: its klNormal caption, and its place and size in layout
// units.
struct TExpectedKey {
  const char* Caption;
  int Left, Top, Width, Height;
};

// Runs scripts against a host that has the real package loaded. The host lives for the whole test,
// so a second Run carries on with the form, the selection and the undo history the first one left.
class LayoutEditing : public ::testing::Test {
 protected:
  // The package folder has to be known before LoadPackage, which is given only a bare name. The
  // form file is written anew for each test into that test's own folder, so no test sees another's
  // changes.
  void SetUp() override {
    RegisterHostPainters();
    host = std::make_unique<TDesignerHost>();
    host->AddPackageFolder(TASTORA_LIBRARY_DIR);
    host->LoadPackage("TastoraIde");
    WriteHostForm(dir.File("host.dfm"));
  }
  void TearDown() override { host.reset(); }

  // Runs script text; the output goes to a file, returned.
  std::string Run(const std::string& text) {
    // The file is opened with "w", so each Run starts it empty and output holds the text of the
    // latest run alone.
    std::string outName = dir.File("out.txt");
    FILE* out = std::fopen(outName.c_str(), "w");
    try {
      TScript(text).Run(*host, out);
    } catch (...) {
      // The file is closed before it is read, since text still in the stream's buffer would be
      // missing from output. Output is set even when the script fails, and the exception goes on
      // to the test, which checks its line and message.
      std::fclose(out);
      output = LoadBytes(outName);
      throw;
    }
    std::fclose(out);
    output = LoadBytes(outName);
    return output;
  }
  std::string Path(const std::string& name) { return dir.File(name); }

  TTempDir dir;
  std::unique_ptr<TDesignerHost> host;
  std::string output;
};

// Compares position by position, so the order of the keys counts as well as their contents. A
// wrong count ends this helper before GetItem could be asked for an index past the end; the
// calling test goes on.
void ExpectKeys(const TKeyCollection& keys, const std::vector<TExpectedKey>& expected) {
  ASSERT_EQ(keys.GetCount(), static_cast<int>(expected.size()));
  for (size_t i = 0; i < expected.size(); ++i) {
    const TKey& key = *keys.GetItem(static_cast<int>(i));
    const TExpectedKey& e = expected[i];
    EXPECT_EQ(key.GetKeyCaption(klNormal), e.Caption) << i;
    EXPECT_EQ(key.Left(), e.Left) << i;
    EXPECT_EQ(key.Top(), e.Top) << i;
    EXPECT_EQ(key.Width(), e.Width) << i;
    EXPECT_EQ(key.Height(), e.Height) << i;
  }
}

TEST_F(LayoutEditing, KeysEditedInTheDialogReachTheSavedFormAndTheRunTimeKeyboard) {
  std::string layout = Path("edited.kly");
  std::string saved = Path("saved.txt");
  // The answers come before the edit they are meant for: they wait in order until "edit Keys"
  // opens the dialog and uses them up. After SaveLayoutBtn the keys are cleared and loaded again,
  // so what the dialog hands back has been through the layout file.
  Run("open " + Path("host.dfm") + "\n" +
      "select Tastora1\n"
      "# a new key at 0, 0, dragged so that its middle follows the cursor to (101, 55)\n"
      "answer click NewKeyBtn\n"
      "answer drag LayoutPanel 16 16 101 55\n"
      "# key a (40..72 pixels) deleted through its popup menu\n"
      "answer rightclick LayoutPanel 44 44\n"
      "answer menu Delete Key\n"
      "# a second new key at the left edge: Shift Left is refused\n"
      "answer click NewKeyBtn\n"
      "answer click ShiftLeftBtn\n"
      "answer click ClearBtn\n"
      "answer no\n"
      "answer click KeyFontBtn\n"
      "answer yes\n"
      "answer font Arial 12 bold\n"
      "answer click SaveLayoutBtn\n"
      "answer file " + layout + "\n" +
      "answer click ClearBtn\n"
      "answer yes\n"
      "answer click LoadLayoutBtn\n"
      "answer file " + layout + "\n" +
      "answer click CloseBtn\n"
      "edit Keys\n"
      "save " + saved + "\n");
  // Only the first ClearBtn is answered with No. If that answer were ignored, the layout saved
  // afterwards would be empty and the key lists below would not match.
  EXPECT_NE(output.find("the message \"All keys will be deleted! Proceed?\": No"), std::string::npos) << output;
  EXPECT_NE(output.find("the message \"This will set the font for ALL existing keys! Proceed?\": Yes"),
            std::string::npos);
  EXPECT_NE(output.find("popup menu PopupMenu: Delete Key"), std::string::npos);
  EXPECT_NE(output.find("Keys = TKeyCollection"), std::string::npos);

  // Key a is gone and the new keys follow in the order they were made. The dragged one is 32
  // pixels wide, so with its middle at (101, 55) its corner is at (85, 39); divided by 4 and
  // rounded down, that is (21, 9). The second new key stays at 0, 0 because its shift to the left
  // was refused.
  const std::vector<TExpectedKey> edited = {{"b", 20, 10, 8, 8}, {"c", 30, 10, 8, 8}, {"", 21, 9, 8, 8}, {"", 0, 0, 8, 8}};
  // On the designer's form: the keyboard has rebuilt its controls from the edited keys.
  auto* designed = As<TTastora>(host->Designer().FindComponent("Tastora1"));
  ASSERT_NE(designed, nullptr);
  ExpectKeys(*designed->Keys(), edited);
  // Equal key data is not enough: each key also needs a control, which shows that the keyboard was
  // rebuilt after the edit.
  for (int i = 0; i < designed->Keys()->GetCount(); ++i)
    EXPECT_NE(designed->Keys()->GetItem(i)->Control, nullptr);
  EXPECT_FALSE(host->Designer().IsModified());  // saved

  // The run-time keyboard reads the saved form back with exactly that layout.
  std::unique_ptr<TComponent> form(ReadComponentFromFile(saved));
  auto* keyboard = As<TTastora>(form->FindComponent("Tastora1"));
  ASSERT_NE(keyboard, nullptr);
  ExpectKeys(*keyboard->Keys(), edited);
  // The font was set before the layout was saved, cleared and loaded, so finding it here shows
  // that both the layout file and the form file carry it, for the keys made in the dialog as well
  // as the old ones.
  for (int i = 0; i < keyboard->Keys()->GetCount(); ++i) {
    const TFont& font = keyboard->Keys()->GetItem(i)->Font();
    EXPECT_EQ(font.Name(), "Arial");
    EXPECT_EQ(font.Size(), 12);
    EXPECT_TRUE(font.Style().Contains(fsBold));
  }
  // The link must lead to the edit of the form just read, not to the one on the designer's form.
  EXPECT_EQ(keyboard->LinkedControl(), form->FindComponent("Edit1"));
  // ... and the layout file saved in the dialog holds the same keys.
  TKeyCollection fromFile;
  fromFile.LoadFromFile(layout);
  ExpectKeys(fromFile, edited);
}

// No key is touched here, yet the form counts as modified: closing the dialog is enough for the
// property to be written back.
TEST_F(LayoutEditing, ClosingTheDialogAtOnceStillWritesTheKeysBackAndCountsAsAChange) {
  Run("open " + Path("host.dfm") + "\nselect Tastora1\nanswer close\nedit Keys\n");
  EXPECT_TRUE(host->Designer().IsModified());
  auto* keyboard = As<TTastora>(host->Designer().FindComponent("Tastora1"));
  ExpectKeys(*keyboard->Keys(), {{"a", 10, 10, 8, 8}, {"b", 20, 10, 8, 8}, {"c", 30, 10, 8, 8}});
  // The inspector shows the class name for Keys rather than its contents, and HasDialog marks the
  // row as one that is edited in a dialog.
  EXPECT_EQ(host->Inspector().Rows()[static_cast<size_t>(host->Inspector().FindRow("Keys"))].Value, "TKeyCollection");
  EXPECT_TRUE(host->Inspector().Rows()[static_cast<size_t>(host->Inspector().FindRow("Keys"))].HasDialog);
}

// A layout edited in the dialog is one change: Ctrl+Z gives the keyboard
// its keys from before the dialog, with their controls.
TEST_F(LayoutEditing, UndoTakesBackAWholeLayoutEdit) {
  // Two new keys on top of a, b and c make five. Both are added in one opening of the dialog, so a
  // single undo has to remove them together.
  Run("open " + Path("host.dfm") + "\nselect Tastora1\nanswer click NewKeyBtn\nanswer click NewKeyBtn\n"
      "answer click CloseBtn\nedit Keys\n");
  // The keyboard is looked up by name at each use, so no pointer from before the undo is used
  // after it.
  auto keyboard = [&] { return As<TTastora>(host->Designer().FindComponent("Tastora1")); };
  EXPECT_EQ(keyboard()->Keys()->GetCount(), 5);
  Run("undo\n");
  // The whole output is compared, which works because this Run replaced the text of the one
  // before.
  EXPECT_EQ(output, "undone: Tastora1 at 8 40, 600 x 240\n");
  ExpectKeys(*keyboard()->Keys(), {{"a", 10, 10, 8, 8}, {"b", 20, 10, 8, 8}, {"c", 30, 10, 8, 8}});
  for (int i = 0; i < keyboard()->Keys()->GetCount(); ++i)
    EXPECT_NE(keyboard()->Keys()->GetItem(i)->Control, nullptr);
  EXPECT_EQ(keyboard()->LinkedControl(), host->Designer().FindComponent("Edit1"));
  // One undo empties the history, so the edit was recorded once, and opening the form and
  // selecting the keyboard were not recorded at all.
  EXPECT_FALSE(host->Designer().CanUndo());
}

// Reaches the dialog by the mouse instead of a script, so the test has to install its own answer
// queue. No answers are put in it; OnShown alone tells that the dialog came up.
TEST_F(LayoutEditing, TheInspectorsButtonOpensTheDialog) {
  host->Designer().Open(Path("host.dfm"));
  host->Designer().Select(host->Designer().FindComponent("Tastora1"));
  TAnswerQueue answers;
  std::vector<std::string> shown;
  answers.OnShown = [&](const std::string& line) { shown.push_back(line); };
  TUserScope user(answers);
  TPropertyGrid& inspector = host->Inspector();
  // The button's rectangle is in the inspector's own coordinates, while Press and Release take
  // screen positions. The 4 pixels put the press inside the button rather than on its corner.
  TRect button = inspector.DialogButtonRect(inspector.FindRow("Keys"));
  TPoint at = inspector.ClientToScreen({button.Left + 4, button.Top + 4});
  Press(at);
  Release(at);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front(), "form \"Keyboard Layout Editor\" shown");
}

// Answers that do not fit what the dialogs ask stop the script at their line.
TEST_F(LayoutEditing, AnswersOfTheWrongKindOrLeftOverNameTheirLine) {
  struct TCase {
    std::string Script;
    int Line;
    const char* Message;
  };
  const TCase cases[] = {
      {"answer yes\nedit Keys\n", 3, "waits for an act on it"},
      {"answer click ClearBtn\nanswer file x.kly\nedit Keys\n", 4, "asks for a message box answer"},
      {"answer click NoSuchBtn\nedit Keys\n", 3, "the form has no control NoSuchBtn"},
      {"answer close\nanswer yes\nedit Keys\n", 4, "was never asked for by the dialogs of line 5"},
      {"answer close\n", 3, "no edit follows it"},
      {"answer rightclick LayoutPanel 44 44\nanswer menu Rename Key\nedit Keys\n", 4, "has no item 'Rename Key'"},
  };
  // Each case opens the form file again, so nothing an earlier case did to the form carries over.
  for (const TCase& c : cases) {
    try {
      Run("open " + Path("host.dfm") + "\nselect Tastora1\n" + c.Script);
      ADD_FAILURE() << c.Script << " ran";
    } catch (const EScriptError& e) {
      EXPECT_EQ(e.Line(), c.Line) << c.Script << ": " << e.Message();
      EXPECT_NE(e.Message().find(c.Message), std::string::npos) << e.Message();
    }
  }
}

}  // namespace

namespace {

// Values that do not fit are refused with the property's range and why,
// and the form keeps what it had (under UBSan the first four overflowed).
TEST_F(LayoutEditing, ValuesOutOfRangeAreRefusedWithTheirRange) {
  // Error is the complete message, not a part of it as in the test above, so any change to the
  // wording of a range shows up here.
  struct TCase {
    const char* Line;
    const char* Error;
  };
  const std::string longName(300, 'K');
  const TCase cases[] = {
      {"set Width 2147483647", "Width must be from 0 to 32767 (a size in pixels, never negative), not 2147483647"},
      {"set Left 2147483647",
       "Left must be from -32767 to 32767 (a position within the form's coordinates), not 2147483647"},
      {"set Width -5", "Width must be from 0 to 32767 (a size in pixels, never negative), not -5"},
      {"drop TTastora 2147483647 2147483647",
       "A component is dropped from -32767 to 32767 on each axis (the form's coordinates), not at 2147483647 "
       "2147483647"},
      {"drop TTastora -2147483648 0",
       "A component is dropped from -32767 to 32767 on each axis (the form's coordinates), not at -2147483648 0"},
      {"set LinkedControl Tastora1", "Invalid property value Tastora1: LinkedControl of Tastora1 cannot name Tastora1 itself"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Line);
    try {
      Run("open " + Path("host.dfm") + "\nselect Tastora1\n" + c.Line + "\n");
      ADD_FAILURE() << "accepted";
    } catch (const EScriptError& e) {
      EXPECT_EQ(e.Line(), 3);
      EXPECT_STREQ(e.what(), c.Error);
    }
  }
  try {
    Run("open " + Path("host.dfm") + "\nselect Tastora1\nset Name " + longName + "\n");
    ADD_FAILURE() << "a name of 300 characters was accepted";
  } catch (const EScriptError& e) {
    // The message has to give both the limit of 200 and the actual length of 300.
    EXPECT_STREQ(e.what(), "Name must be at most 200 characters (a form file holds a name and its handlers' names), not 300");
  }
  // The keyboard kept its place, its size, its name and its link.
  Run("open " + Path("host.dfm") + "\nselect Tastora1\nset Width 32767\nsave " + Path("saved.txt") + "\n");
  std::unique_ptr<TComponent> form(ReadComponentFromFile(Path("saved.txt")));
  auto* keyboard = As<TTastora>(form->FindComponent("Tastora1"));
  ASSERT_NE(keyboard, nullptr);
  // 32767 is the largest width the range in the messages above allows. It is accepted and comes
  // back from the form file unchanged, and setting it leaves Left at the 8 that WriteHostForm gave
  // it.
  EXPECT_EQ(keyboard->Width(), 32767);
  EXPECT_EQ(keyboard->Left(), 8);
  EXPECT_EQ(keyboard->LinkedControl(), form->FindComponent("Edit1"));
}

}  // namespace
