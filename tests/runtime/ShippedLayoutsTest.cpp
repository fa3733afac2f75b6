// Finding a shipped layout by name: the folders in order, and the utf-8
// sub-folder that only the UTF-8 code page looks in.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "support/CodePageScope.h"
#include "support/TempDir.h"
#include "tastora/platform/core/Exceptions.h"
#include "tastora/runtime/keys/Key.h"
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
