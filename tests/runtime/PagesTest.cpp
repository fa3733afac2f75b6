// Pages: a page key shows another layout in the keyboard's place, and a key
// on that page brings the keyboard's own keys back.

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "tastora/platform/core/Exceptions.h"
#include "tastora/runtime/keyboard/Tastora.h"
#include "tastora/runtime/layouts/ShippedLayouts.h"
#include "support/CodePageScope.h"
#include "support/RecordingControl.h"
#include "support/TempDir.h"

using namespace tastora;
using tastora::testing::TLog;
using tastora::testing::TRecordingControl;
using tastora::test::TCodePageScope;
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

// From the letters of the shipped layouts, every page key leads to a page
// that the code page has, and every page has a key back to the letters.
// Only UTF-8 holds emoji; the other code pages get faces made of text.
TEST(ShippedPages, LeadToEachOtherAndBackUnderEveryCodePage) {
  struct Case {
    const char* codePage;
    std::vector<std::string> layouts;
    const char* firstEmoji;
  } cases[] = {
      {"CP1252", {"us-qwerty", "de-qwertz", "fr-azerty"}, ":-)"},
      {"UTF-8", {"us-qwerty", "ru", "gr"}, "\U0001F600"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.codePage);
    TCodePageScope cp(c.codePage);
    std::set<std::string> seen;
    std::vector<std::string> pending = c.layouts;
    std::map<std::string, TKeyCollection> pages;
    while (!pending.empty()) {
      std::string name = pending.back();
      pending.pop_back();
      if (!seen.insert(name).second) continue;
      SCOPED_TRACE(name);
      TKeyCollection& keys = pages[name];
      keys.LoadFromFile(FindShippedLayout(name));
      bool back = false;
      for (const TKey* key : keys) {
        if (key->KeyType() != ktPage) continue;
        const std::string& page = key->GetKeyValue(klNormal);
        back |= page.empty();
        if (!page.empty()) pending.push_back(page);
      }
      bool isPage = std::find(c.layouts.begin(), c.layouts.end(), name) == c.layouts.end();
      EXPECT_TRUE(back || !isPage) << "no key back to the letters";
    }
    EXPECT_TRUE(seen.count("symbols") && seen.count("digits") && seen.count("emoji"));
    EXPECT_EQ(pages["emoji"].GetItem(0)->GetKeyValue(klNormal), c.firstEmoji);
  }
}
