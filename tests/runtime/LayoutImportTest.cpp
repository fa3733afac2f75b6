// Layouts made by the importers: the desktop's keyboard maps on the
// geometries, web keyboards' rows, and every layout the build ships.

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "support/CodePageScope.h"
#include "support/TempDir.h"
#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/render/Renderer.h"
#include "tastora/runtime/keyboard/Tastora.h"
#include "tastora/runtime/keys/KeyText.h"
#include "tastora/runtime/layouts/LayoutCheck.h"
#include "tastora/runtime/layouts/SimpleKeyboardImport.h"
#include "tastora/runtime/layouts/XkbImport.h"

using namespace tastora;
using tastora::test::TCodePageScope;

namespace {

// Without the variable the path is taken from the current directory, so the tests then have to be
// run from the source root.
std::string SourceFile(const std::string& path) {
  const char* root = std::getenv("TASTORA_SOURCE_DIR");
  return std::string(root != nullptr ? root : ".") + "/" + path;
}

// The key whose normal caption is the UTF-8 text.
const TKey* ByCaption(const TKeyCollection& keys, const std::string& utf8) {
  // Keys hold their text in the current code page. Comparing in UTF-8 lets the tests use plain
  // literals under CP1252 as well. The first match wins, and null means there is none.
  for (const TKey* key : keys)
    if (KeyTextToUtf8(key->GetKeyCaption(klNormal)) == utf8) return key;
  return nullptr;
}

// Always three entries, in the order normal, Shift, Alt Gr; a level without a value gives an empty
// string.
std::vector<std::string> Levels(const TKey& key) {
  return {KeyTextToUtf8(key.GetKeyValue(klNormal)), KeyTextToUtf8(key.GetKeyValue(klShift)),
          KeyTextToUtf8(key.GetKeyValue(klAltGr))};
}

int Count(const TKeyCollection& keys, TKeyType kind) {
  int n = 0;
  for (const TKey* key : keys) n += key->KeyType() == kind;
  return n;
}

}  // namespace

TEST(XkbImport, GermanHasItsThreeLevelsAndTheSpecialKeysTheirKinds) {
  // Set before the import, because the import turns characters into the current code page. UTF-8
  // can hold all that this layout needs.
  TCodePageScope cp("UTF-8");
  TKeyCollection keys;
  ImportXkbLayout("de", "pc105", keys);
  // No findings means, among other things, that no keys overlap and no character key lacks a
  // value.
  EXPECT_TRUE(CheckLayout(keys).empty());
  struct Case {
    const char* caption;
    std::vector<std::string> levels;
  } cases[] = {
      {"q", {"q", "Q", "@"}}, {"a", {"a", "A", "æ"}}, {"ä", {"ä", "Ä", "^"}}, {"2", {"2", "\"", "²"}}, {"e", {"e", "E", "€"}},
      {"^", {"^", "°", "′"}},  // a dead key shows its spacing accent
      {"´", {"´", "`", "¸"}},
  };
  for (const auto& c : cases) {
    const TKey* key = ByCaption(keys, c.caption);
    // Asserted because the next line goes through the pointer.
    ASSERT_NE(key, nullptr) << c.caption;
    EXPECT_EQ(Levels(*key), c.levels) << c.caption;
  }
  for (TKeyType kind : {ktBackspace, KtTab, ktCapsLock, ktEnter, ktAltGr, ktLeft, ktRight, ktUp, ktDown, ktHome,
                        ktEnd, ktPageUp, ktPageDown, ktInsert, ktDelete, ktEscape})
    EXPECT_EQ(Count(keys, kind), 1) << KeyTypeName(kind);
  // Both Shift keys must be there, while each kind in the loop above occurs exactly once.
  EXPECT_EQ(Count(keys, ktShift), 2);
  EXPECT_EQ(Count(keys, ktFunction), 12);
  // The space bar types a blank and shows none.
  const TKey* space = nullptr;
  // Looked up by its value, since its caption is empty and ByCaption could not tell it from other
  // keys without one.
  for (const TKey* key : keys)
    if (key->GetKeyValue(klNormal) == " ") space = key;
  ASSERT_NE(space, nullptr);
  EXPECT_EQ(space->GetKeyCaption(klNormal), "");
}

TEST(XkbImport, MapsWithoutAThirdLevelGetNoAltGrKey) {
  TCodePageScope cp("UTF-8");
  TKeyCollection keys;
  ImportXkbLayout("ru", "pc105", keys);
  EXPECT_EQ(Count(keys, ktAltGr), 0);
  ASSERT_NE(ByCaption(keys, "й"), nullptr);
  // The third level comes out empty, in keeping with the missing Alt Gr key: there would be
  // nothing for that key to reach.
  EXPECT_EQ(Levels(*ByCaption(keys, "й")), (std::vector<std::string>{"й", "Й", ""}));
  EXPECT_TRUE(CheckLayout(keys).empty());
}

TEST(XkbImport, TouchGeometryHasNoFunctionRowAndNoNavigationBlock) {
  TCodePageScope cp("UTF-8");
  TKeyCollection keys;
  ImportXkbLayout("fr", "touch", keys);
  EXPECT_TRUE(CheckLayout(keys).empty());
  EXPECT_EQ(Count(keys, ktFunction), 0);
  EXPECT_EQ(Count(keys, ktEscape), 0);
  EXPECT_EQ(Count(keys, ktHome), 0);
  // The arrows stay although the rest of the navigation block is gone.
  EXPECT_EQ(Count(keys, ktLeft), 1);
  ASSERT_NE(ByCaption(keys, "a"), nullptr);
  // Letter keys are 12 units wide on this geometry, where a new key in the editor has 8.
  EXPECT_EQ(ByCaption(keys, "a")->Width(), 12);
}

TEST(XkbImport, CharactersTheCodePageLacksAreNamedOrLeftOut) {
  TCodePageScope cp("CP1252");
  TKeyCollection keys;
  try {
    // CP1252 has no Cyrillic letters. The error must name the key by number, position and caption,
    // and list the characters that cannot be held.
    ImportXkbLayout("ru", "pc105", keys);
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_NE(e.Message().find("key 28 (AD01, 'й'): no 'й', 'Й'"), std::string::npos) << e.Message();
  }
  // The refused import leaves the collection empty, not filled up to the first bad key.
  EXPECT_EQ(keys.Count(), 0);
  EXPECT_THROW(ImportXkbLayout("de", "pc105", keys), EConvertError);  // 'ł' at Alt Gr
  std::vector<std::string> leftOut;
  // The same import as the line above, which raised. With a list to report to, characters the code
  // page lacks are left out and named there, and the rest of the layout is taken.
  ImportXkbLayout("de", "pc105", keys, &leftOut);
  EXPECT_FALSE(leftOut.empty());
  EXPECT_EQ(leftOut[0], "key 13 (TLDE, '^'): '′' at Alt Gr, which the code page CP1252 cannot hold");
  // The key's other levels are unharmed: '@' exists in CP1252 and is kept.
  EXPECT_EQ(KeyTextToUtf8(ByCaption(keys, "q")->GetKeyValue(klAltGr)), "@");
}

TEST(XkbImport, UnknownNamesAndGeometriesAreRefused) {
  TKeyCollection keys;
  // Four sorts of bad name: a map that does not exist, a variant whose bracket is not closed, a
  // name with path parts, and an unknown geometry.
  EXPECT_THROW(ImportXkbLayout("nosuchmap", "pc105", keys), Exception);
  EXPECT_THROW(ImportXkbLayout("de(", "pc105", keys), Exception);
  EXPECT_THROW(ImportXkbLayout("../de", "pc105", keys), Exception);
  EXPECT_THROW(ImportXkbLayout("de", "pc42", keys), Exception);
  // Maps that only add to a layout type no letter: refused by name.
  for (const char* part : {"pc", "inet", "level3", "ctrl", "capslock", "compose", "keypad", "empty"}) {
    try {
      ImportXkbLayout(part, "pc105", keys);
      ADD_FAILURE() << part << " accepted";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), std::string("the keyboard map '") + part +
                                 "' gives no keys of the letter rows: it is a part of layouts, not a layout (de, fr, "
                                 "ru, ara, de(nodeadkeys), ...)");
    }
  }
  // One collection served all the failed imports, so a single key left by any of them would show
  // here.
  EXPECT_EQ(keys.Count(), 0);
}

TEST(SimpleKeyboardImport, RowsStayRowsWithTheirShiftLevel) {
  TCodePageScope cp("CP1252");
  TKeyCollection keys;
  // Collects what the importer could not take over; for this file it must stay empty.
  std::vector<std::string> skipped;
  ImportSimpleKeyboardLayout(test::ReadFileBytes(SourceFile("tests/fixtures/simple-keyboard/german.js")), keys,
                             &skipped);
  EXPECT_TRUE(skipped.empty());
  EXPECT_TRUE(CheckLayout(keys).empty());
  EXPECT_EQ(Levels(*ByCaption(keys, "ß")), (std::vector<std::string>{"ß", "?", ""}));
  // A text key with the same entry in both rows types the same on both levels.
  EXPECT_EQ(Levels(*ByCaption(keys, ".com")), (std::vector<std::string>{".com", ".com", ""}));
  const TKey* tab = ByCaption(keys, "Tab");
  ASSERT_NE(tab, nullptr);
  EXPECT_EQ(tab->KeyType(), KtTab);
  // Tab opens the second row, and rows lie 8 units apart.
  EXPECT_EQ(tab->Top(), 8);
  // Keys of a row follow each other without a gap, so q begins where Tab ends.
  EXPECT_EQ(ByCaption(keys, "q")->Left(), tab->Left() + tab->Width());
  // The last Shift of its row reaches as far as the Backspace.
  const TKey* backspace = ByCaption(keys, "Backspace");
  // The loop keeps overwriting the pointer, so the last Shift in key order is left, the one
  // expected to be stretched to the right edge.
  const TKey* lastShift = nullptr;
  for (const TKey* key : keys)
    if (key->KeyType() == ktShift) lastShift = key;
  EXPECT_EQ(lastShift->Left() + lastShift->Width(), backspace->Left() + backspace->Width());
}

TEST(SimpleKeyboardImport, JsonLayoutsAndUnknownKeys) {
  TCodePageScope cp("UTF-8");
  TKeyCollection keys;
  std::vector<std::string> skipped;
  ImportSimpleKeyboardLayout(test::ReadFileBytes(SourceFile("tests/fixtures/simple-keyboard/russian.json")), keys,
                             &skipped);
  // An unknown key in braces is left out and reported with its row, counted from one, while the
  // other keys still come in.
  EXPECT_EQ(skipped, (std::vector<std::string>{"row 5: {alt}"}));
  EXPECT_EQ(Levels(*ByCaption(keys, "ё")), (std::vector<std::string>{"ё", "Ё", ""}));
  // The literal stands for a single backslash; its Shift level is a slash.
  EXPECT_EQ(Levels(*ByCaption(keys, "\\")), (std::vector<std::string>{"\\", "/", ""}));
}

// A row too long for its stretched key gets that key as wide as a key can
// be, and says so, instead of a width cut to its low byte.
TEST(SimpleKeyboardImport, AStretchStopsAtTheWidestKey) {
  std::string wide, narrow = "a {bksp}";
  // Forty keys of 8 units make a row of 320. In the second row "a" takes 8, so Backspace would
  // have to grow to 312, the figure in the message. Cut to one byte that would be 56; the expected
  // width is the limit of 80. The blank at the end of the row adds no key.
  for (int i = 0; i < 40; ++i) wide += "b ";
  TKeyCollection keys;
  std::vector<std::string> skipped;
  ImportSimpleKeyboardLayout("{ layout: { default: [\"" + wide + "\", \"" + narrow + "\"] } }", keys, &skipped);
  const TKey* backspace = nullptr;
  for (const TKey* key : keys)
    if (key->KeyType() == ktBackspace) backspace = key;
  ASSERT_NE(backspace, nullptr);
  EXPECT_EQ(backspace->Width(), 80);
  ASSERT_EQ(skipped.size(), 1u);
  EXPECT_EQ(skipped[0], "row 2: the stretch of {bksp} to 312 units; it is 80 wide, the widest a key can be");
}

TEST(SimpleKeyboardImport, BrokenFilesNameTheLine) {
  TKeyCollection keys;
  struct Case {
    std::string source, message;
  } cases[] = {
      {test::ReadFileBytes(SourceFile("tests/fixtures/simple-keyboard/broken.js")),
       "line 7, column 7: syntax error while parsing object - unexpected string literal; expected '}'"},
      {"export default {\n  layout: {\n    default: [\"a b\n  }\n}", "line 3: a string is not closed on its line"},
      {"// nothing here\n", "line 2: the text holds no object (a layout module exports { layout: { ... } })"},
      {"{ layout: { shift: [] } }", "the layout has no list of rows \"default\" in \"layout\""},
      {"{ layout: { default: [1] } }", "a row of \"default\" is no string: 1"},
      // Numbers beyond any range, nesting that no layout has and fields given
      // twice: the importer's own errors, never the JSON library's.
      {"{ layout: { default: [\"a\"] },\n size: 1e400 }", "line 2: number overflow parsing '1e400'"},
      {"{ layout: { default: [\"a\"] },\n size: " + std::string(310, '9') + " }",
       "line 2: number overflow parsing '" + std::string(40, '9') + "...'"},
      {"{ layout: { default: [" + std::string(100000, '[') + std::string(100000, ']') + "] } }",
       "the layout nests deeper than 32 levels, which no layout does"},
      {"{ layout: { default: [[[\"a\"]]] } }", "a row of \"default\" is no string: a list"},
      {"{ layout: { default: [\"a\"] }, layout: { default: [] } }", "\"layout\" is given twice in one object"},
  };
  for (const auto& c : cases) {
    try {
      ImportSimpleKeyboardLayout(c.source, keys);
      // Does not leave the loop, so the remaining sources are still tried.
      ADD_FAILURE() << c.source;
    } catch (const EParserError& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
  }
  // None of the broken sources may leave keys behind in the shared collection.
  EXPECT_EQ(keys.Count(), 0);
}

// Every layout the build imports passes the check and is drawn with ink on
// each of its character keys; its keys are found by their UTF-8 captions.
TEST(ShippedImportedLayouts, EachPassesTheCheckAndIsDrawn) {
  TCodePageScope cp("UTF-8");
  std::istringstream list(test::ReadFileBytes(SourceFile("layouts/imported-layouts.list")));
  int layouts = 0;
  for (std::string line; std::getline(list, line);) {
    // Blank lines and those starting with # are skipped. The name runs up to the first blank;
    // without one, find returns npos and substr takes the whole line.
    if (line.empty() || line[0] == '#') continue;
    const std::string name = line.substr(0, line.find(' '));
    SCOPED_TRACE(name);
    ++layouts;
    TTastora keyboard(nullptr);
    keyboard.SetBounds(0, 0, 640, 200);
    // Fills the keyboard's own collection, so the controls must then be made, fitted to 640 by 200
    // and only then drawn, in that order.
    ImportXkbLayout(name, "pc105", *keyboard.Keys());
    for (const auto& f : CheckLayout(*keyboard.Keys())) ADD_FAILURE() << FormatFinding(f);
    keyboard.ReCreateKeys();
    keyboard.ResizeKeyboard();
    TImage image = RenderControl(keyboard);
    // Taken as the background colour: any pixel that differs from it counts as ink below.
    const TColor face = image.Pixel(2, 190);  // below the space bar's left
    for (const TKey* key : *keyboard.Keys()) {
      // Keys without a caption, such as the space bar, have nothing to draw and nothing to search
      // for.
      if (key->GetKeyCaption(klNormal).empty()) continue;
      // The caption goes to UTF-8 and back before the search, so a character that did not survive
      // the round trip would not be found.
      const TKey* found = keyboard.SearchKey(KeyTextFromUtf8(KeyTextToUtf8(key->GetKeyCaption(klNormal))), klNormal);
      ASSERT_NE(found, nullptr);
      // Compares captions and not pointers, because another key with the same caption may come
      // first.
      EXPECT_EQ(found->GetKeyCaption(klNormal), key->GetKeyCaption(klNormal));
      TRect r = key->Control->BoundsRect();
      int ink = 0;
      // Three pixels are left out on each side, so that the key's border is not mistaken for its
      // caption.
      for (int y = r.Top + 3; y < r.Bottom - 3; ++y)
        for (int x = r.Left + 3; x < r.Right - 3; ++x) ink += image.Pixel(x, y) != face;
      EXPECT_GT(ink, 0) << KeyTextToUtf8(key->GetKeyCaption(klNormal));
    }
  }
  // Guards against a list that is empty or cut short, with which the loop would check little or
  // nothing and still pass.
  EXPECT_GE(layouts, 30);
}
