/*
 * Checks how a TTastora keyboard finds its keys and how it saves and loads layout files, with the
 * failures on the way. The fixture puts six keys straight into the keyboard's collection, has
 * ReCreateKeys make their controls and then ResizeKeyboard fit them. A successful load replaces
 * keys and controls and leaves the new controls at four pixels a unit until the next resize. After
 * a failed load the old keys must still be there, each with one control, which the shared helper
 * checks from both sides.
 */
#include <gtest/gtest.h>

#include "tastora/platform/core/Exceptions.h"
#include "tastora/runtime/keyboard/Tastora.h"
#include "support/TempDir.h"

using namespace tastora;
using tastora::test::ReadFileBytes;
using tastora::test::TTempDir;
using tastora::test::WriteFileBytes;

namespace {

// Caption and value get the same text on each level, so searches by either can use the same
// letters. The Alt Gr level stays empty, which the search for an empty caption relies on. The
// caller hands the raw pointer on to AddKey.
TKey* NewKey(TKeyType kind, const std::string& normal, const std::string& shift, int left) {
  auto* key = new TKey(kind);
  key->SetKeyCaption(klNormal, normal);
  key->SetKeyCaption(klShift, shift);
  key->SetKeyValue(klNormal, normal);
  key->SetKeyValue(klShift, shift);
  key->SetLeft(left);
  return key;
}

// Counts the components the keyboard owns, not the controls the keys point to, so leftovers
// without a key are counted too.
int KeyControlCount(const TTastora& keyboard) {
  int n = 0;
  for (int i = 0; i < keyboard.ComponentCount(); ++i) n += Is<TKeyControl>(keyboard.Components(i));
  return n;
}

// A control names only one key, so the check of the back pointer rules out two keys sharing a
// control, and the equal counts rule out spare ones.
void ExpectEveryKeyHasItsOwnControl(const TTastora& keyboard) {
  ASSERT_EQ(KeyControlCount(keyboard), keyboard.Keys()->GetCount());
  for (TKey* key : *keyboard.Keys()) {
    ASSERT_NE(key->Control, nullptr);
    EXPECT_EQ(key->Control->Key, key);
  }
}

class LayoutFilesTest : public ::testing::Test {
 protected:
  LayoutFilesTest() {
    Keyboard.SetBounds(0, 0, 800, 200);
    TKeyCollection& keys = *Keyboard.Keys();
    keys.AddKey(NewKey(ktNormal, "a", "A", 0));
    keys.AddKey(NewKey(ktNormal, "b", "B", 8));
    keys.AddKey(NewKey(ktNormal, "a", "X", 16));  // same normal caption as key 0
    keys.AddKey(NewKey(ktShift, "Shift", "", 24));
    keys.AddKey(NewKey(ktEnter, "Enter", "", 32));
    keys.AddKey(NewKey(ktEnter, "Return", "", 40));
    // Keys added straight to the collection have no controls yet. They must be made before
    // ResizeKeyboard, which has nothing to fit otherwise.
    Keyboard.ReCreateKeys();
    Keyboard.ResizeKeyboard();
  }
  TKey* Key(int i) const { return Keyboard.Keys()->GetItem(i); }

  TTastora Keyboard{nullptr};
  TTempDir Dir;
};

}  // namespace

TEST_F(LayoutFilesTest, SearchesFindTheFirstMatchByExactBytes) {
  // Keys 0 and 2 both have the caption "a"; the lower index wins.
  EXPECT_EQ(Keyboard.SearchKey("a", klNormal), Key(0));
  EXPECT_EQ(Keyboard.SearchKey("X", klShift), Key(2));
  EXPECT_EQ(Keyboard.SearchKey("A", klNormal), nullptr);  // case-sensitive
  // Each of the six keys has a normal caption, so the empty text finds none of them: here it is no
  // wildcard.
  EXPECT_EQ(Keyboard.SearchKey("", klNormal), nullptr);
  EXPECT_EQ(Keyboard.SearchKey("", klAltGr), Key(0));  // empty matches only empty

  // With the level as first argument the search goes by value; with the text first, as above, by
  // caption.
  EXPECT_EQ(Keyboard.SearchKey(klShift, std::string("B")), Key(1));
  EXPECT_EQ(Keyboard.SearchKey(klNormal, std::string("A")), nullptr);
  Keyboard.SetCharCase(ecUpperCase);  // stored values, not what CharCase makes of them
  EXPECT_EQ(Keyboard.SearchKey(klNormal, std::string("b")), Key(1));

  // With a key kind given, an empty text does mean any caption, so the first Enter key is found. A
  // text that is not empty must match as well as the kind: "Shift" exists, but not on an Enter
  // key.
  EXPECT_EQ(Keyboard.SearchKey(ktEnter, "", klNormal), Key(4));
  EXPECT_EQ(Keyboard.SearchKey(ktEnter, "Return", klNormal), Key(5));
  EXPECT_EQ(Keyboard.SearchKey(ktEnter, "Shift", klNormal), nullptr);
  EXPECT_EQ(Keyboard.SearchKey(ktBackspace, "", klNormal), nullptr);

  TTastora empty(nullptr);
  EXPECT_EQ(empty.SearchKey("a", klNormal), nullptr);
  EXPECT_EQ(empty.SearchKey(klNormal, std::string("a")), nullptr);
  EXPECT_EQ(empty.SearchKey(ktNormal, "", klNormal), nullptr);
}

TEST_F(LayoutFilesTest, MissingFileRaisesBeforeAnythingChanges) {
  TKey* first = Key(0);
  TKeyControl* control = first->Control;
  int left = control->Left();
  // Turns the captions to capitals, so that the "A" expected below shows that the failed load
  // reset neither the state nor the controls.
  Keyboard.SetShiftState();
  std::string name = Dir.File("none.kly");
  try {
    Keyboard.LoadKeyLayout(name);
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "File " + name + " not found!");
  }
  EXPECT_EQ(Key(0), first);
  EXPECT_EQ(first->Control, control);  // the same control, still scaled
  EXPECT_EQ(control->Left(), left);
  EXPECT_EQ(control->Caption(), "A");
  EXPECT_TRUE(Keyboard.ShiftState());
  ExpectEveryKeyHasItsOwnControl(Keyboard);
}

TEST_F(LayoutFilesTest, SaveThenLoadGivesTheSameKeysWithNewUnscaledControls) {
  std::string name = Dir.File("saved.kly");
  // Italic style and invisibility are set by no helper, so finding them after loading shows that
  // the file carries them.
  Key(1)->Font().SetStyle({fsItalic});
  Key(1)->SetVisible(false);
  Keyboard.SaveKeyLayout(name);
  std::string bytes = ReadFileBytes(name);

  TTastora other(nullptr);
  other.SetBounds(0, 0, 800, 200);
  // An old key with its own control, which loading has to remove; otherwise the count of six would
  // be wrong.
  other.Keys()->AddKey(NewKey(ktNormal, "old", "", 0));
  other.ReCreateKeys();
  other.SetShiftState();
  other.LoadKeyLayout(name);
  ASSERT_EQ(other.Keys()->GetCount(), 6);
  ExpectEveryKeyHasItsOwnControl(other);
  EXPECT_TRUE(other.ShiftState());  // the state stays
  for (int i = 0; i < 6; ++i) {
    TKey* key = other.Keys()->GetItem(i);
    EXPECT_EQ(key->GetKeyCaption(klShift), Key(i)->GetKeyCaption(klShift));
    EXPECT_EQ(key->Control->Left(), key->Left() * 4);  // unscaled until the next resize
    // The controls show the normal captions although the shift state is still on.
    EXPECT_EQ(key->Control->Caption(), key->GetKeyCaption(klNormal));
  }
  EXPECT_FALSE(other.Keys()->GetItem(1)->Visible());
  EXPECT_EQ(other.Keys()->GetItem(1)->Font().Style(), TFontStyles{fsItalic});
  other.SaveKeyLayout(name);
  // Saving what was loaded must give the same bytes, which covers properties that the loop above
  // does not compare one by one.
  EXPECT_EQ(ReadFileBytes(name), bytes);
}

TEST_F(LayoutFilesTest, FailedLoadKeepsTheKeysAndGivesEachAControlAgain) {
  std::string name = Dir.File("broken.kly");
  Keyboard.SaveKeyLayout(name);
  std::string bytes = ReadFileBytes(name);
  WriteFileBytes(name, bytes.substr(0, bytes.size() / 2));
  std::vector<TKey*> before(Keyboard.Keys()->begin(), Keyboard.Keys()->end());
  std::vector<int> lefts;
  // The positions are copied as numbers because the controls may be replaced during the load,
  // while the keys themselves must stay the same objects.
  for (TKey* key : before) lefts.push_back(key->Control->Left());

  EXPECT_THROW(Keyboard.LoadKeyLayout(name), EReadError);
  ASSERT_EQ(std::vector<TKey*>(Keyboard.Keys()->begin(), Keyboard.Keys()->end()), before);
  ExpectEveryKeyHasItsOwnControl(Keyboard);
  // Unlike after a successful load, the controls are back at their scaled positions without a call
  // to ResizeKeyboard here.
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(before[i]->Control->Left(), lefts[i]);  // fitted again
}

TEST_F(LayoutFilesTest, AJsonLayoutLoadsWithTheKeysOwnAlternates) {
  std::string name = Dir.File("own.json");
  WriteFileBytes(name, R"({"keys": [
    {"kind": "ktNormal", "caption": {"normal": "e"}, "value": {"normal": "e"}, "alternates": ["\u00E9", "\u00E8"]},
    {"kind": "ktBackspace", "left": 8}
  ]})");
  Keyboard.LoadKeyLayout(name);
  ASSERT_EQ(Keyboard.Keys()->GetCount(), 2);
  // The alternates are kept as single bytes: U+00E9 becomes \xE9, not its two UTF-8 bytes. The
  // test sets no code page and so depends on the one in effect.
  EXPECT_EQ(Keyboard.Keys()->GetItem(0)->Alternates(), (std::vector<std::string>{"\xE9", "\xE8"}));
  EXPECT_TRUE(Keyboard.Keys()->GetItem(1)->Alternates().empty());
  ExpectEveryKeyHasItsOwnControl(Keyboard);
  // A bad list names the line and the key, and keeps the keys.
  WriteFileBytes(name, "{\"keys\": [\n {\"alternates\": [\"\", 1]}\n]}");
  try {
    Keyboard.LoadKeyLayout(name);
    FAIL() << "no error";
  } catch (const EParserError& e) {
    // The list has two faults, an empty string and a number; the first one is reported. Lines and
    // keys are counted from one.
    EXPECT_EQ(e.Message(), "line 2, key 1: \"alternates\" holds an empty string");
  }
  EXPECT_EQ(Keyboard.Keys()->GetCount(), 2);
  ExpectEveryKeyHasItsOwnControl(Keyboard);
}

TEST_F(LayoutFilesTest, FailedSaveLeavesKeyboardAndFile) {
  std::string name = Dir.File("no/dir.kly");
  // The directory is missing, so creating the file fails before anything is written.
  EXPECT_THROW(Keyboard.SaveKeyLayout(name), EFCreateError);
  EXPECT_EQ(Keyboard.Keys()->GetCount(), 6);
  ExpectEveryKeyHasItsOwnControl(Keyboard);
}
