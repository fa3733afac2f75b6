/*
 * Checks the text form of a key layout against its binary form, in both directions.
 * KeyLayoutFromText compiles text to the bytes that a collection reads and writes, and
 * KeyLayoutToText dumps such bytes as text. The tests pin the exact look of the text, the place
 * and reason given for bad input, and the effect of the active code page on characters outside
 * ASCII. The shipped layouts are taken through text, bytes and keys, and have to come back
 * unchanged.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "tastora/platform/core/Exceptions.h"
#include "tastora/runtime/keys/KeyCollection.h"
#include "tastora/runtime/keys/KeyLayoutText.h"
#include "support/CodePageScope.h"
#include "support/TempDir.h"

using namespace tastora;
using tastora::test::ReadFileBytes;

namespace {

// The writer is closed by the inner block before the bytes are taken, as it writes through a
// buffer.
std::string Stream(const TKeyCollection& keys) {
  TMemoryStream out;
  {
    TWriter writer(out, 1024);
    keys.WriteKeys(writer);
  }
  return out.Bytes();
}

// Adds the keys to the collection given and returns that same collection.
TKeyCollection& Read(TKeyCollection& keys, const std::string& bytes) {
  TMemoryStream in(bytes);
  TReader reader(in, 1024);
  keys.LoadKeys(reader);
  return keys;
}

// Without the variable the path starts at the current folder, so the tests then have to be run
// from the root of the source.
std::string LayoutSource(const std::string& name) {
  const char* root = std::getenv("TASTORA_SOURCE_DIR");
  return std::string(root != nullptr ? root : ".") + "/layouts/" + name + ".txt";
}

// The 17 values of one key in the order the text shows them.
std::string OneKeyText(const std::string& values) { return "  Keys.Items = (\n" + values + ")\n"; }

}  // namespace

TEST(KeyLayoutText, TextOfAKeyShowsOneValuePerLine) {
  TKeyCollection keys;
  auto* key = new TKey(ktEnter);
  key->SetKeyCaption(klNormal, "\xC3");
  key->SetKeyCaption(klShift, "it's");
  // Control characters stand outside the quotes as # and their number, so the carriage return
  // splits this string into 'a'#13'b'. A quote inside a string is doubled, as in the caption
  // above.
  key->SetKeyValue(klNormal, "a\rb");
  key->SetLeft(-200);
  key->SetWidth(16);
  key->SetVisible(false);
  key->Font().SetName("Wingdings");
  key->Font().SetSize(16);
  key->Font().SetColor(-16777201);
  key->Font().SetStyle({fsBold, fsUnderline});
  keys.AddKey(key);
  const std::string text = KeyLayoutToText(Stream(keys));
  EXPECT_EQ(text, OneKeyText("    5\n    #195\n    'it''s'\n    ''\n    'a'#13'b'\n    ''\n    ''\n    -200\n    0\n"
                             "    16\n    8\n    False\n    True\n    'Wingdings'\n    16\n    -16777201\n    5"));
  EXPECT_EQ(KeyLayoutFromText(text), Stream(keys));
}

TEST(KeyLayoutText, EmptyLayoutAndTheClosingParenthesisOnItsOwnLine) {
  // The length is given because the second byte is zero, at which the literal would otherwise end.
  EXPECT_EQ(KeyLayoutToText(std::string("\x01\x00", 2)), "  Keys.Items = ()\n");
  EXPECT_EQ(KeyLayoutFromText("Keys.Items = (\n)\n"), std::string("\x01\x00", 2));
  EXPECT_EQ(KeyLayoutFromText("(\n  )"), std::string("\x01\x00", 2));
  std::string values = "0\n'a'\n'A'\n''\n'a'\n'A'\n''\n0\n8\n8\n8\nTrue\nTrue\n'MS Sans Serif'\n8\n0\n0";
  // Line breaks between the values mean nothing to the parser; only the dump has a fixed form.
  EXPECT_EQ(KeyLayoutFromText("Keys.Items = (\n" + values + "\n)"), KeyLayoutFromText("Keys.Items = (" + values + ")"));
  EXPECT_EQ(KeyLayoutFromText("(" + values + ")").size(), 51u);
}

TEST(KeyLayoutText, LongStringsContinueOverLines) {
  TKeyCollection keys;
  auto* key = new TKey(ktNormal);
  // These are 201 bytes, which make lines of 64, 64, 64 and 9. The second line holds 36 x, the one
  // byte of \xE4 and 27 y; in UTF-8 that character takes two bytes but still counts as one.
  key->SetKeyCaption(klNormal, std::string(100, 'x') + "\xE4" + std::string(100, 'y'));
  keys.AddKey(key);
  const std::string text = KeyLayoutToText(Stream(keys));
  // Characters show as themselves, in UTF-8; lines hold 64 bytes of the
  // code page.
  EXPECT_NE(text.find("    '" + std::string(64, 'x') + "' +\n    '" + std::string(36, 'x') + "\xC3\xA4" +
                      std::string(27, 'y') + "' +\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(KeyLayoutFromText(text), Stream(keys));
}

TEST(KeyLayoutText, TextThatIsNoKeyLayoutTellsWhereAndWhy) {
  std::string values = "0\n'a'\n'A'\n''\n'a'\n'A'\n''\n0\n8\n8\n8\nTrue\nTrue\n'MS Sans Serif'\n8\n0\n0";
  struct Case {
    std::string text, message;
  } cases[] = {
      {"Keys.Other = ()", "'Keys.Items' expected on line 1"},
      {"(\n0\n'a'\n)", "The list ends before value 3 (caption at klShift) of key 1 on line 4; a key has 17 values"},
      {"(\n'x'\n)", "A 32-bit integer expected as value 1 (kind) of key 1 on line 2"},
      {"(\n0\n'a'\n'A'\n''\n'a'\n'A'\n''\n0\n8\n8\n8\n1\n", "True or False expected as value 12 (visible) of key 1 on line 13"},
      {"(\n5000000000\n", "A 32-bit integer expected as value 1 (kind) of key 1 on line 2"},
      {"(\n0\n7\n", "A string expected as value 2 (caption at klNormal) of key 1 on line 3"},
      {"(" + values + ") 5", "End of text expected after the list on line 17"},
      {"(" + values + "\n'z'", "A 32-bit integer expected as value 1 (kind) of key 2 on line 18"},
      {"(" + values + "\n1)", "The list ends before value 2 (caption at klNormal) of key 2 on line 18; a key has 17 values"},
  };
  for (const auto& c : cases) {
    try {
      KeyLayoutFromText(c.text);
      ADD_FAILURE() << c.text;
    } catch (const EParserError& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
  }
}

TEST(KeyLayoutText, DumpOfABrokenStreamTellsTheKeyAndValue) {
  std::string bytes = KeyLayoutFromText("(0 'a' 'A' '' 'a' 'A' '' 0 8 8 8 True True 'MS Sans Serif' 8 0 0)");
  try {
    // The list start, the kind, the six strings, the four sizes and the two booleans take 1 + 2 +
    // 16 + 8 + 2 = 29 bytes. The cut thus leaves only the first byte of value 14.
    KeyLayoutToText(bytes.substr(0, 30));
    FAIL();
  } catch (const EReadError& e) {
    EXPECT_EQ(e.Message(), "Stream read error at key 1, value 14 (font name)");
  }
  EXPECT_THROW(KeyLayoutToText(std::string("\x02", 1)), EReadError);
}

// Every shipped layout: its text compiles, reads as keys, and dumps to the
// same text; the keys write the same bytes again.
TEST(ShippedLayouts, TextCompilesAndDumpsBackUnchanged) {
  for (const char* name : {"us-qwerty", "de-qwertz", "fr-azerty", "numeric-keypad"}) {
    SCOPED_TRACE(name);
    const std::string text = ReadFileBytes(LayoutSource(name));
    ASSERT_FALSE(text.empty());
    const std::string bytes = KeyLayoutFromText(text);
    // Holds the shipped files to the exact form of the dump: one edited by hand with other spacing
    // or line breaks fails here, even if it compiles to the same keys.
    EXPECT_EQ(KeyLayoutToText(bytes), text);
    EXPECT_EQ(KeyLayoutFromText(KeyLayoutToText(bytes)), bytes);
    TKeyCollection keys;
    Read(keys, bytes);
    EXPECT_EQ(Stream(keys), bytes);

    // The editing and navigation keys every layout has, symbol keys in the
    // symbol font with their glyphs.
    for (TKeyType kind : {ktEnter, KtTab, ktBackspace, ktEscape, ktDelete, ktInsert, ktHome, ktEnd, ktPageUp,
                          ktPageDown, ktLeft, ktRight, ktUp, ktDown}) {
      TKey* found = nullptr;
      for (TKey* key : keys)
        if (key->KeyType() == kind) found = key;
      ASSERT_NE(found, nullptr) << KeyTypeName(kind);
      // The arrows are computed from their distance to ktLeft, which gives 0xDF and the next kind
      // 0xE0, so these four kinds have to stay together and in order. A zero means that only the
      // presence of the key is checked.
      const int glyph = kind == ktEnter    ? 0xC3
                        : kind == ktPageUp   ? 0xF1
                        : kind == ktPageDown ? 0xF2
                        : kind >= ktLeft && kind <= ktDown ? 0xDF + (kind - ktLeft)
                                                           : 0;
      if (glyph != 0) {
        EXPECT_EQ(found->Font().Name(), "Wingdings") << KeyTypeName(kind);
        EXPECT_EQ(found->GetKeyCaption(klNormal), std::string(1, static_cast<char>(glyph))) << KeyTypeName(kind);
      }
    }
  }
}

TEST(ShippedLayouts, GermanAltGrLevelAtTheGermanPositions) {
  TKeyCollection keys;
  // The cases below are single bytes as CP1252 has them, such as \x80 for the euro sign. The text
  // compiles to the active code page, which this test does not set, so it depends on one that
  // gives the same bytes.
  Read(keys, KeyLayoutFromText(ReadFileBytes(LayoutSource("de-qwertz"))));
  struct Case {
    const char* normal;
    const char* altGr;
  } cases[] = {{"q", "@"}, {"e", "\x80"}, {"7", "{"}, {"8", "["}, {"9", "]"},   {"0", "}"},
               {"\xDF", "\\"}, {"+", "~"}, {"<", "|"}, {"m", "\xB5"}, {"2", "\xB2"}, {"3", "\xB3"}};
  for (const auto& c : cases) {
    TKey* found = nullptr;
    for (TKey* key : keys)
      if (key->KeyType() == ktNormal && key->GetKeyValue(klNormal) == c.normal) found = key;
    ASSERT_NE(found, nullptr) << c.normal;
    EXPECT_EQ(found->GetKeyValue(klAltGr), c.altGr) << c.normal;
    EXPECT_EQ(found->GetKeyCaption(klAltGr), c.altGr) << c.normal;
  }
  int altGr = 0, shift = 0, caps = 0;
  for (TKey* key : keys) {
    // The comparison adds 1 for a match and 0 otherwise.
    altGr += key->KeyType() == ktAltGr;
    shift += key->KeyType() == ktShift;
    caps += key->KeyType() == ktCapsLock;
  }
  EXPECT_EQ(altGr, 1);
  EXPECT_EQ(shift, 2);
  EXPECT_EQ(caps, 1);
}

// The text form is UTF-8: characters show as themselves and compile to the
// active code page; one that the code page cannot hold names its key.
TEST(KeyLayoutText, CharactersShowAsThemselvesInTheCodePageOfTheLayout) {
  const std::string key = "0\n'a'\n'\u00C4'#9\n'\u20AC'\n'\u00E4'\n''\n''\n0\n8\n8\n8\nTrue\nTrue\n'MS Sans Serif'\n8\n0\n0";
  // Puts four spaces before each line, as the dump does: "0" and "'a'" on two lines become "    0"
  // and "    'a'". The last line has no line break, so its end is taken from the size, and the
  // next start lies past it and ends the loop.
  auto indented = [](const std::string& values) {
    std::string out;
    for (size_t start = 0; start < values.size();) {
      size_t end = values.find('\n', start);
      if (end == std::string::npos) end = values.size();
      out += (out.empty() ? "    " : "\n    ") + values.substr(start, end - start);
      start = end + 1;
    }
    return out;
  };
  {
    tastora::test::TCodePageScope cp("CP1252");
    const std::string bytes = KeyLayoutFromText("(" + key + ")");
    // One byte for each character: the first string has length 2, for \xC4 and the tab, and the
    // euro sign is the single byte \x80.
    EXPECT_NE(bytes.find("\x06\x02\xC4\x09\x06\x01\x80\x06\x01\xE4"), std::string::npos);
    EXPECT_EQ(KeyLayoutToText(bytes), OneKeyText(indented(key)));
    // A number after # is a byte of the code page; 228 is 0xE4, the same character as the quoted
    // one.
    EXPECT_EQ(KeyLayoutFromText("(0 #228 '' '' '' '' '' 0 8 8 8 True True 'x' 8 0 0)"),
              KeyLayoutFromText("(0 '\u00E4' '' '' '' '' '' 0 8 8 8 True True 'x' 8 0 0)"));
  }
  {
    tastora::test::TCodePageScope cp("UTF-8");
    const std::string bytes = KeyLayoutFromText("(" + key + ")");
    // The same text now gives longer strings: two bytes and the tab make length 3, and the euro
    // sign takes three bytes. The dump still has to be the same text.
    EXPECT_NE(bytes.find("\x06\x03\xC3\x84\x09\x06\x03\xE2\x82\xAC"), std::string::npos);
    EXPECT_EQ(KeyLayoutToText(bytes), OneKeyText(indented(key)));
  }
  tastora::test::TCodePageScope cp("CP1251");
  try {
    // The second line holds values 1 to 5, so the character on the third is value 6. CP1251 has no
    // place for it, and it has to be refused rather than replaced by another character.
    KeyLayoutFromText("(\n0 'a' 'b' '' 'a'\n'\u00E4' '' 0 8 8 8 True True 'x' 8 0 0)");
    FAIL();
  } catch (const EParserError& e) {
    EXPECT_EQ(e.Message(),
              "The string holds a character that the code page cannot hold: the code page CP1251 has no character "
              "'\u00E4' on line 3, in value 6 (value at klShift) of key 1");
  }
}
