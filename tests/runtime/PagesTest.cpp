// Pages: a page key shows another layout in the keyboard's place, and a key
// on that page brings the keyboard's own keys back.

#include <gtest/gtest.h>

#include "tastora/platform/core/Exceptions.h"
#include "tastora/runtime/keyboard/Tastora.h"
#include "support/RecordingControl.h"
#include "support/TempDir.h"

using namespace tastora;
using tastora::testing::TLog;
using tastora::testing::TRecordingControl;
using tastora::test::TTempDir;

namespace {

TKey* NewKey(TKeyCollection& keys, TKeyType kind, const std::string& caption, const std::string& value, int left) {
  auto* key = new TKey(kind);
  key->SetKeyCaption(klNormal, caption);
  key->SetKeyCaption(klShift, caption);
  key->SetKeyValue(klNormal, value);
  if (kind == ktNormal) key->SetKeyValue(klShift, value);
  key->SetLeft(left);
  keys.AddKey(key);
  return key;
}

class Pages : public ::testing::Test {
 protected:
  Pages() : target(nullptr, log) {
    // The letters, with a page key to "numbers" beside them.
    TKeyCollection letters;
    NewKey(letters, ktNormal, "a", "a", 0);
    NewKey(letters, ktShift, "Shift", "", 8);
    NewKey(letters, ktPage, "?123", "numbers", 16);
    letters.SaveToFile(dir.File("letters.kly"));
    // The page: a digit in Shift's place, and ABC back.
    TKeyCollection numbers;
    NewKey(numbers, ktNormal, "1", "1", 0);
    NewKey(numbers, ktShift, "Shift", "", 8);
    NewKey(numbers, ktPage, "ABC", "", 16);
    NewKey(numbers, ktNormal, "2", "2", 24)->SetWidth(16);
    numbers.SaveToFile(dir.File("numbers.kly"));

    keyboard.SetBounds(0, 0, 400, 100);
    keyboard.SetLinkedControl(&target);
    keyboard.LoadKeyLayout(dir.File("letters.kly"));
    keyboard.ResizeKeyboard();
  }
  void Click(const std::string& caption) {
    TKey* key = keyboard.SearchKey(caption, klNormal);
    ASSERT_NE(key, nullptr) << caption;
    keyboard.KeyClick(key->Control);
  }
  std::string Captions() const {
    std::string out;
    for (const TKey* key : *keyboard.Keys()) out += key->Control->Text() + " ";
    return out;
  }

  TTempDir dir;
  TLog log;
  TRecordingControl target;
  TTastora keyboard{nullptr};
};

}  // namespace

TEST_F(Pages, APageKeyShowsItsPageAndTheBackKeyTheLetters) {
  TKeyCollection* own = keyboard.Keys();
  Click("?123");
  EXPECT_EQ(keyboard.Page(), "numbers");
  EXPECT_EQ(Captions(), "1 Shift ABC 2 ");
  // The page is fitted to the keyboard's size, as the letters were.
  TKeyControl* two = keyboard.SearchKey("2", klNormal)->Control;
  EXPECT_GT(two->Left() + two->Width(), 300);  // unscaled it ends at 160
  EXPECT_LE(two->Left() + two->Width(), 400);
  Click("1");
  EXPECT_EQ(log, (TLog{"WM_CHAR 49 0"}));
  Click("ABC");
  EXPECT_EQ(keyboard.Page(), "");
  EXPECT_EQ(keyboard.Keys(), own);
  EXPECT_EQ(Captions(), "a Shift ?123 ");
  Click("a");
  EXPECT_EQ(log, (TLog{"WM_CHAR 49 0", "WM_CHAR 97 0"}));
}

TEST_F(Pages, ModifierStatesGoOnOverThePage) {
  Click("Shift");
  Click("?123");
  // Still latched: the page shows the Shift level, its Shift key lit.
  EXPECT_TRUE(keyboard.ShiftState());
  EXPECT_EQ(keyboard.SearchKey(ktShift, "", klNormal)->Control->Font().Color(), keyboard.HighlightColor());
  Click("1");
  EXPECT_FALSE(keyboard.ShiftState());
  // Caps Lock stays on both ways.
  keyboard.ToggleCapsState();
  Click("ABC");
  EXPECT_TRUE(keyboard.CapsState());
  EXPECT_EQ(keyboard.SearchKey(ktNormal, "", klNormal)->Control->Text(), "a");  // its Shift caption is "a" too
}

TEST_F(Pages, APageThatCannotBeShownChangesNothing) {
  for (const char* page : {"missing", "../numbers", "/etc/passwd"}) {
    SCOPED_TRACE(page);
    EXPECT_THROW(keyboard.ShowPage(page), EFOpenError);
    EXPECT_EQ(keyboard.Page(), "");
    EXPECT_EQ(Captions(), "a Shift ?123 ");
  }
  // A layout loaded while a page is shown takes the keyboard's own place.
  Click("?123");
  keyboard.LoadKeyLayout(dir.File("letters.kly"));
  EXPECT_EQ(keyboard.Page(), "");
  Click("?123");
  EXPECT_EQ(keyboard.Page(), "numbers");
}
