// Finding a shipped layout by name: the folders in order, and the utf-8
// sub-folder that only the UTF-8 code page looks in.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "support/CodePageScope.h"
#include "support/TempDir.h"
#include "tastora/platform/core/Exceptions.h"
#include "tastora/runtime/keys/Key.h"
#include "tastora/runtime/layouts/LayoutNames.h"
#include "tastora/runtime/layouts/ShippedLayouts.h"

namespace tastora::test {
namespace {

// Two folders on TASTORA_LAYOUT_PATH, first and second:
//   first/de.kly  first/utf-8/de.kly  first/us.kly  first/fr.kly
//   second/utf-8/ru.kly  second/utf-8/fr.kly  second/gr.kly
class ShippedLayoutsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* old = std::getenv("TASTORA_LAYOUT_PATH")) FOldPath = old;
    for (const char* file : {"first/de.kly", "first/utf-8/de.kly", "first/us.kly", "first/fr.kly",
                             "second/utf-8/ru.kly", "second/utf-8/fr.kly", "second/gr.kly"}) {
      std::filesystem::create_directories((FDir.Path / file).parent_path());
      WriteFileBytes(FDir.File(file), "layout");
    }
    setenv("TASTORA_LAYOUT_PATH", (FDir.File("first") + ":" + FDir.File("second")).c_str(), 1);
  }
  void TearDown() override {
    if (FOldPath) setenv("TASTORA_LAYOUT_PATH", FOldPath->c_str(), 1);
    else unsetenv("TASTORA_LAYOUT_PATH");
  }
  // The found file, relative to the temporary folder.
  std::string Found(const std::string& name) const {
    return std::filesystem::relative(FindShippedLayout(name), FDir.Path).string();
  }

  TTempDir FDir;
  std::optional<std::string> FOldPath;
};

struct TLookup {
  const char* CodePage;
  const char* Name;
  const char* Found;  // relative to the temporary folder; nullptr: none
};

TEST_F(ShippedLayoutsTest, LooksInTheUtf8FolderOnlyUnderUtf8) {
  const TLookup lookups[] = {
      // The UTF-8 build of a layout before the folder's own.
      {"UTF-8", "de", "first/utf-8/de.kly"},
      {"CP1252", "de", "first/de.kly"},
      // Without a UTF-8 build, the folder's own file.
      {"UTF-8", "us", "first/us.kly"},
      {"UTF-8", "gr", "second/gr.kly"},
      // A layout made only for UTF-8 is found under UTF-8 alone.
      {"UTF-8", "ru", "second/utf-8/ru.kly"},
      {"UTF-8", "ru.kly", "second/utf-8/ru.kly"},
      {"CP1252", "ru", nullptr},
      {"CP1251", "ru", nullptr},
      // An earlier folder wins over a later folder's UTF-8 build.
      {"UTF-8", "fr", "first/fr.kly"},
      {"UTF-8", "no-such-layout", nullptr},
  };
  for (const TLookup& lookup : lookups) {
    SCOPED_TRACE(std::string(lookup.CodePage) + " " + lookup.Name);
    TCodePageScope codePage(lookup.CodePage);
    if (lookup.Found) EXPECT_EQ(Found(lookup.Name), lookup.Found);
    else EXPECT_THROW(FindShippedLayout(lookup.Name), EFOpenError);
  }
}

TEST_F(ShippedLayoutsTest, ErrorNamesTheLayoutAndEveryFolderSearched) {
  TCodePageScope codePage("UTF-8");
  try {
    FindShippedLayout("no-such-layout");
    FAIL() << "found a layout that is not there";
  } catch (const EFOpenError& e) {
    const std::string message = e.Message();
    EXPECT_NE(message.find("No shipped layout \"no-such-layout\" in " + FDir.File("first/utf-8") + ", " + FDir.File("first") + ", " +
                           FDir.File("second/utf-8") + ", " + FDir.File("second")),
              std::string::npos)
        << message;
  }
}

TEST_F(ShippedLayoutsTest, RefusesNamesThatArePaths) {
  // Files that a path could reach from the layout folders.
  WriteFileBytes(FDir.File("outside.kly"), "layout");
  std::filesystem::create_directories(FDir.Path / "other");
  WriteFileBytes(FDir.File("other/secret.kly"), "layout");
  for (const std::string& name : {std::string("../outside"), std::string("../other/secret.kly"),
                                  FDir.File("other/secret"), FDir.File("other/secret.kly"), std::string("utf-8/de"),
                                  std::string("..\\outside"), std::string(".."), std::string("")}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(IsShippedLayoutName(name));
    try {
      FindShippedLayout(name);
      FAIL() << "a path was taken as a layout's name";
    } catch (const EFOpenError& e) {
      EXPECT_EQ(e.Message(), "\"" + name + "\" is no shipped layout's name: a name holds no /, \\ or .. and is not empty");
    }
  }
  EXPECT_TRUE(IsShippedLayoutName("de-qwertz"));
}

TEST_F(ShippedLayoutsTest, NamesTheLayoutsItFinds) {
  TCodePageScope cp1252("CP1252");
  const std::vector<std::string> names = ShippedLayoutNames();
  for (const char* name : {"de", "us", "fr", "gr"}) EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
  EXPECT_EQ(std::find(names.begin(), names.end(), "ru"), names.end());  // only a UTF-8 build
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  TCodePageScope utf8("UTF-8");
  const std::vector<std::string> utf8Names = ShippedLayoutNames();
  EXPECT_EQ(std::count(utf8Names.begin(), utf8Names.end(), "ru"), 1);
  EXPECT_EQ(std::count(utf8Names.begin(), utf8Names.end(), "fr"), 1);
}

TEST_F(ShippedLayoutsTest, LoadShippedLayoutFitsTheKeysToTheKeyboard) {
  TTastora maker(nullptr);
  for (int left : {0, 9}) {
    auto* key = new TKey(ktNormal);
    key->SetLeft(left);
    maker.Keys()->AddKey(key);
  }
  maker.SaveKeyLayout(FDir.File("first/pair.kly"));

  TTastora keyboard(nullptr);
  keyboard.SetBounds(0, 0, 400, 100);
  LoadShippedLayout(keyboard, "pair");
  ASSERT_EQ(keyboard.Keys()->Count(), 2);
  TControl* right = keyboard.Keys()->GetItem(1)->Control;
  ASSERT_NE(right, nullptr);
  // Two keys side by side span the keyboard's width.
  EXPECT_GT(right->Left() + right->Width(), 300);
  EXPECT_LE(right->Left() + right->Width(), 400);
}

}  // namespace
}  // namespace tastora::test

namespace tastora::test {
namespace {

// The names people read: the registry's for imported layouts, the
// registry's name of the first part and the arrangement for hand-made ones.
TEST(LayoutNames, LayoutsAreDescribedByTheirNamesAndLanguages) {
  struct TCase {
    const char* Id;
    const char* Name;
    const char* Language;
  } cases[] = {{"de", "German", "German"},
               {"ru", "Russian", "Russian"},
               {"ara", "Arabic", "Arabic"},
               {"de-qwertz", "German (QWERTZ)", "German"},
               {"numeric-keypad", "Numeric keypad", ""}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Id);
    TLayoutDescription d = DescribeLayout(c.Id);
    EXPECT_EQ(d.Id, c.Id);
    EXPECT_EQ(d.Name, c.Name);
    EXPECT_EQ(d.Language, c.Language);
  }
}

// The language a layout types, as the alternates and the suggestions take
// it: the registry's, by two letters where the language has them.
TEST(LayoutNames, ALayoutTypesTheLanguageOfItsMap) {
  struct TCase {
    const char* Layout;
    const char* Language;
  } cases[] = {{"ru", "ru"},         {"se", "sv"},      {"ch", "de"}, {"us-qwerty", "en"}, {"de-qwertz", "de"},
               {"/usr/share/tastora/layouts/fr.kly", "fr"}, {"numeric-keypad", ""}, {"symbols", ""}, {"", ""}};
  for (const TCase& c : cases) EXPECT_EQ(LayoutLanguage(c.Layout), c.Language) << c.Layout;
}

TEST_F(ShippedLayoutsTest, TheListHoldsEveryLayoutAndSaysWhichTheCodePageHolds) {
  for (const char* codePage : {"CP1252", "UTF-8"}) {
    SCOPED_TRACE(codePage);
    TCodePageScope scope(codePage);
    std::vector<TShippedLayout> layouts = ListShippedLayouts();
    EXPECT_TRUE(std::is_sorted(layouts.begin(), layouts.end(),
                               [](const auto& a, const auto& b) { return a.Description.Name < b.Description.Name; }));
    // The folders of the path come first; the build's own layouts follow.
    std::erase_if(layouts, [&](const TShippedLayout& l) { return l.File.rfind(FDir.Path.string(), 0) != 0; });
    ASSERT_EQ(layouts.size(), 5u);  // de, fr, gr, ru, us
    for (const TShippedLayout& l : layouts) {
      SCOPED_TRACE(l.Description.Id);
      bool utf8Only = l.Description.Id == "ru";
      EXPECT_EQ(l.Fits, IsUtf8CodePage() || !utf8Only);
      bool inUtf8Folder = std::filesystem::path(l.File).parent_path().filename() == "utf-8";
      // Under UTF-8 the utf-8 folder comes before its own folder.
      if (IsUtf8CodePage() && l.Description.Id == "de") {
        EXPECT_TRUE(inUtf8Folder);
      }
      if (!IsUtf8CodePage() && l.Fits) {
        EXPECT_FALSE(inUtf8Folder);
      }
    }
  }
}

}  // namespace
}  // namespace tastora::test
