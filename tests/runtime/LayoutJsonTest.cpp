// The JSON form of a layout: byte for byte the layout file again, readable
// by hand, and refused with the line and the key when it is broken.

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/CodePageScope.h"
#include "support/TempDir.h"
#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/graphics/Color.h"
#include "tastora/runtime/keys/KeyTypes.h"
#include "tastora/runtime/keys/KeyLayoutText.h"
#include "tastora/runtime/keys/KeyRecord.h"
#include "tastora/runtime/layouts/LayoutForms.h"
#include "tastora/runtime/layouts/LayoutJson.h"

using namespace tastora;
using tastora::test::TCodePageScope;

namespace {

// Layout files are looked up below TASTORA_SOURCE_DIR, or below the working directory when the
// variable is unset. The null check has to come first, since a std::string must not be built from
// a null pointer.
std::string SourceFile(const std::string& path) {
  const char* root = std::getenv("TASTORA_SOURCE_DIR");
  return std::string(root != nullptr ? root : ".") + "/" + path;
}

}  // namespace

// The chain is text file, layout bytes, JSON, layout bytes. The two byte strings are compared
// rather than two texts, so a field lost or rounded on the way shows up even where the JSON looks
// right.
TEST(LayoutJson, ShippedLayoutsGoToJsonAndBackByteForByte) {
  // The scope comes before the first conversion: captions are single bytes of the code page in the
  // layout and UTF-8 in the JSON, so both directions need the same code page.
  TCodePageScope cp("CP1252");
  for (const char* name : {"us-qwerty", "de-qwertz", "fr-azerty", "numeric-keypad"}) {
    SCOPED_TRACE(name);
    const std::string bytes = KeyLayoutFromText(test::ReadFileBytes(SourceFile(std::string("layouts/") + name + ".txt")));
    const std::string json = KeyLayoutToJson(bytes);
    EXPECT_EQ(KeyLayoutFromJson(json), bytes);
    // The form is told from the content alone, as no file name is passed in.
    EXPECT_EQ(LayoutFormOf(json), lfJson);
  }
}

// Values outside their ranges, as a layout file may hold them, survive,
// as far as a key can hold them; a size that no key has is refused by name.
TEST(LayoutJson, OddValuesOfALayoutFileSurvive) {
  TCodePageScope cp("CP1252");
  TKeyRecord odd;
  odd.Kind = 200;
  // The lone byte C3 is a whole character in CP1252 but only the first half of one in UTF-8, so it
  // survives only if it is converted and not copied. The quotes and the backslash need escaping in
  // JSON.
  odd.Captions = {"\xC3", "it's \"q\"", "a\\b"};
  // E4 80 is two characters in CP1252, 300 characters are more than a length of one byte could
  // count, and a tab may not stand raw in a JSON string.
  odd.Values = {"\xE4\x80", std::string(300, 'x'), "\t"};
  odd.Left = -70000;
  odd.Width = 255;  // what a key's byte holds at most
  odd.Height = 1;
  odd.Visible = false;
  odd.FontName = "Wingdings";
  odd.FontSize = 16;
  odd.FontColor = 0x12345678;  // no colour name
  // Bold is 1, italic 2 and underline 4, so 5 alone could be written as names. The extra 16 has no
  // name, and a list of names would lose it.
  odd.StyleBits = 16 + 5;      // a bit that names no style
  TKeyRecord plain;
  plain.FontName = "Arial";
  plain.StyleBits = 3;
  const std::string bytes = WriteKeyRecords({odd, plain});
  const std::string json = KeyLayoutToJson(bytes);
  EXPECT_EQ(KeyLayoutFromJson(json), bytes);
  EXPECT_NE(json.find("\"kind\": 200"), std::string::npos) << json;
  // 16 + 5 = 21: the whole value is written as a number once a single bit has no name, while the
  // plain key's 3 becomes the list of bold and italic below.
  EXPECT_NE(json.find("\"style\": 21"), std::string::npos);
  EXPECT_NE(json.find("\"style\": [\"bold\", \"italic\"]"), std::string::npos);
  EXPECT_NE(json.find("\"normal\": \"\u00C3\""), std::string::npos);  // the glyph as U+00C3
  EXPECT_NE(json.find("\"normal\": \"\u00E4\u20AC\""), std::string::npos);
  // One value below the range and two above it. Cut to a byte, 256 would turn into 0 and 300 into
  // 44, so these have to be refused rather than stored.
  for (int32_t width : {0, 256, 300}) {
    odd.Width = width;
    try {
      // The whole chain stands inside the try block, so the test holds whichever of the steps
      // refuses the width.
      KeyLayoutFromJson(KeyLayoutToJson(WriteKeyRecords({odd})));
      ADD_FAILURE() << width << " accepted";
    } catch (const EParserError& e) {
      EXPECT_NE(e.Message().find("key 1: \"width\" must be 1 to 255 layout units"), std::string::npos) << e.Message();
    }
  }
  // A layout without keys is valid and takes two bytes. The length is passed explicitly because
  // the second byte is zero and would otherwise end the string.
  EXPECT_EQ(KeyLayoutFromJson("{\"keys\": []}"), std::string("\x01\x00", 2));
}

// The first key leaves out its height, visibility and font, the second its kind, width and height.
// The checks on the first key pin the defaults, those on the second the conversion of what is
// given.
TEST(LayoutJson, AHandWrittenLayoutTakesDefaultsForWhatItLeavesOut) {
  TCodePageScope cp("CP1252");
  const std::string json = R"({
    "keys": [
      {"kind": "ktShift", "caption": {"normal": "Shift"}, "width": 16},
      {"caption": {"normal": "ä", "shift": "Ä"}, "value": {"normal": "ä", "shift": "Ä"}, "left": 16,
       "font": {"name": "Arial", "size": 14, "color": "clRed", "style": ["underline"]}}
    ]
  })";
  // Reading the bytes back into records lets the test check single fields, and shows that a layout
  // made from JSON reads like any other.
  std::vector<TKeyRecord> keys = ReadKeyRecords(KeyLayoutFromJson(json));
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[0].Kind, ktShift);
  EXPECT_EQ(keys[0].Width, 16);
  EXPECT_EQ(keys[0].Height, 8);
  EXPECT_TRUE(keys[0].Visible);
  EXPECT_EQ(keys[0].FontName, "MS Sans Serif");
  // The two UTF-8 bytes of the capital letter in the JSON have become the one byte C4 of CP1252.
  EXPECT_EQ(keys[1].Captions[klShift], "\xC4");
  EXPECT_EQ(keys[1].Values[klNormal], "\xE4");
  EXPECT_EQ(keys[1].FontColor, clRed);
  // Underline alone is the bit 4.
  EXPECT_EQ(keys[1].StyleBits, 4);
}

TEST(LayoutJson, BrokenLayoutsNameTheLineAndTheKey) {
  TCodePageScope cp("CP1252");
  struct Case {
    const char* json;
    // The whole message is expected, not a part of it, so a change of wording in the reader has to
    // be made here too.
    const char* message;
  } cases[] = {
      {"{\"keys\": [\n{\"kind\": \"ktNormal\"},\n{\"kind\": \"ktNormal\",\n \"width\": }\n]}",
       "line 4, column 11: syntax error while parsing value - unexpected '}'; expected '[', '{', or a literal "
       "(in key 2, which starts on line 3)"},
      {"{\"keys\": [\n{\"caption\": {\"normal\": \"a\"},\n \"widht\": 8}\n]}",
       "line 3, key 1 'a': unknown field \"widht\""},
      {"{\"keys\": [\n{},\n{\"kind\": \"ktNothing\"}]}",
       "line 3, key 2: \"kind\" must name a key kind (\"ktNormal\", \"ktShift\", \"KtTab\", ...), not \"ktNothing\""},
      // A long value is quoted in part, cut before a whole character.
      {"{\"keys\": [{\"kind\": \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\u00D6yz\"}]}",
       "line 1, key 1: \"kind\" must name a key kind (\"ktNormal\", \"ktShift\", \"KtTab\", ...), not "
       "\"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...\""},
      {"{\"keys\": [{\"left\": 1.5}]}", "line 1, key 1: \"left\" must be a whole number of 32 bits, not 1.5"},
      {"{\"keys\": [{\"top\": 3000000000}]}",
       "line 1, key 1: \"top\" must be a whole number of 32 bits, not 3000000000"},
      {"{\"keys\": [\n{\"caption\": {\"normal\": \"\u0142\"}}]}",
       "line 2, key 1 '\u0142': \"caption\".normal: the code page CP1252 has no character '\u0142'"},
      {"{\"keys\": [{\"caption\": {\"upper\": \"A\"}}]}",
       "line 1, key 1: \"caption\" has no level \"upper\" (normal, shift, altGr)"},
      {"{\"keys\": [{\"font\": {\"style\": [\"wavy\"]}}]}",
       "line 1, key 1: \"font\".style has \"wavy\", which is no style (bold, italic, underline, strikeout)"},
      {"{\"keys\": [{\"visible\": 1}]}", "line 1, key 1: \"visible\" must be true or false, not 1"},
      {"{\n\"keys\": [],\n\"colour\": 1}", "line 3: unknown field \"colour\" (a layout has \"keys\", and may have "
                                          "\"$schema\", \"name\" and \"description\")"},
      {"{\"name\": \"x\"}", "line 1: a layout needs a list \"keys\" of key objects"},
      {"{\"keys\": [\n{},\n 7]}", "key 2 (after line 2) is no object: 7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    try {
      // The result is dropped, as only the exception matters. ADD_FAILURE below notes a case that
      // was accepted and lets the remaining ones run, where FAIL would leave the test.
      KeyLayoutFromJson(c.json);
      ADD_FAILURE() << "accepted";
    } catch (const EParserError& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
  }
}

// The failure lies on the way to JSON, so it is an EConvertError, unlike the EParserError that
// reading broken JSON throws.
TEST(LayoutJson, BytesThatAreNoTextOfTheCodePageAreRefusedByName) {
  TCodePageScope cp("UTF-8");
  TKeyRecord key;
  // In UTF-8 the byte E4 opens a sequence of three bytes, and here nothing follows it. JSON text
  // has to be UTF-8, so there is no faithful way to write this caption.
  key.Captions[klShift] = "\xE4";  // Windows-1252, no UTF-8
  try {
    KeyLayoutToJson(WriteKeyRecords({key}));
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_NE(e.Message().find("key 1: the caption holds bytes that are no text of the code page UTF-8"),
              std::string::npos)
        << e.Message();
  }
}

// Numbers beyond any range, deep nesting, values that no key holds and
// fields given twice are refused with the line and the key, never cut and
// never with the JSON library's own error.
TEST(LayoutJson, WhatDoesNotFitIsRefusedByName) {
  TCodePageScope cp("CP1252");
  // The brackets are balanced, so the text is valid JSON and only its depth is a problem. A reader
  // that called itself for each list would need 100000 nested calls.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  // The members are std::string and not const char* as in the table further up, because several
  // texts and messages are put together at run time.
  const struct {
    // The numbers sit just past limits. 18446744073709551615 is the largest unsigned 64-bit value
    // and would become -1 if it were cut to a signed one; 310 nines exceed the largest double. The
    // deep list is refused by its type where a caption is expected, and by its depth in the name,
    // whose value is not otherwise checked here.
    std::string json;
    // Long input is quoted up to 40 characters and then dots, so the 310 nines and the 1000
    // letters k do not flood the message.
    std::string message;
  } cases[] = {
      {"{\"keys\": [\n{\"left\": 1e400}]}", "line 2: number overflow parsing '1e400' (in key 1, which starts on line 2)"},
      {"{\"keys\": [{\"top\": " + std::string(310, '9') + "}]}",
       "line 1: number overflow parsing '" + std::string(40, '9') + "...' (in key 1, which starts on line 1)"},
      {"{\"keys\": [{\"width\": 300}]}",
       "line 1, key 1: \"width\" must be 1 to 255 layout units (1 to 80 for a sound key), not 300"},
      {"{\"keys\": [{\"height\": -5}]}",
       "line 1, key 1: \"height\" must be 1 to 255 layout units (1 to 80 for a sound key), not -5"},
      {"{\"keys\": [{\"width\": 0}]}",
       "line 1, key 1: \"width\" must be 1 to 255 layout units (1 to 80 for a sound key), not 0"},
      {"{\"keys\": [{\"kind\": 999}]}", "line 1, key 1: \"kind\" must name a key kind or be a number 0 to 255, not 999"},
      {"{\"keys\": [{\"kind\": -1}]}", "line 1, key 1: \"kind\" must name a key kind or be a number 0 to 255, not -1"},
      {"{\"keys\": [{\"left\": 18446744073709551615}]}",
       "line 1, key 1: \"left\" must be a whole number of 32 bits, not 18446744073709551615"},
      {"{\"keys\": [{\"caption\": {\"normal\": \"a\"},\n \"width\": 8, \"width\": 16}]}",
       "line 2, key 1 'a': \"width\" is given twice"},
      {"{\"keys\": [{\"font\": {\"size\": 8, \"size\": 9}}]}", "line 1, key 1: \"size\" is given twice"},
      {"{\"keys\": [{}],\n\"keys\": []}", "line 2: \"keys\" is given twice"},
      {"{\"keys\": [{\"caption\": " + deep + "}]}",
       "line 1, key 1: \"caption\" must be an object with \"normal\", \"shift\" and \"altGr\""},
      {"{\"keys\": [{\"caption\": {\"normal\": " + deep + "}}]}",
       "line 1, key 1: \"caption\".normal must be a string, not a list"},
      {"{\"name\": " + deep + ", \"keys\": []}", "line 1: the JSON nests deeper than 32 levels, which no layout does"},
      {"{\"keys\": [{\"kind\": \"" + std::string(1000, 'k') + "\"}]}",
       "line 1, key 1: \"kind\" must name a key kind (\"ktNormal\", \"ktShift\", \"KtTab\", ...), not \"" +
           std::string(40, 'k') + "...\""},
  };
  for (const auto& c : cases) {
    // The trace is cut to 80 characters, since the cases with the deep list are more than 200000
    // characters long.
    SCOPED_TRACE(c.json.substr(0, 80));
    try {
      KeyLayoutFromJson(c.json);
      ADD_FAILURE() << "accepted";
    } catch (const EParserError& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
  }
}

// Text that JSON parsers read in different ways is read one way: as the
// standard has it, and refused in the same words however it is broken.
TEST(LayoutJson, TextThatParsersReadDifferentlyIsReadOneWay) {
  TCodePageScope cp("CP1252");
  // nlohmann-json's way: the text ends at a zero byte.
  const std::string nul("{\"keys\": [{}]}\0{\"keys\": []}", 26);
  const struct {
    // A byte order mark is skipped. 1e-400 and 18446744073709551616 pass in the description, which
    // no key uses, while 1.0 is refused for a position although its value is whole. Columns count
    // bytes: in the last case ED is byte 12 and A0 byte 13, where the error is reported because ED
    // may not be followed by A0 in UTF-8.
    std::string json;
    std::string message;  // empty: read, with one key
  } cases[] = {
      {"\xEF\xBB\xBF{\"keys\": [{}]}", ""},
      {"{\"keys\": [{}], \"description\": [1e-400, 0.5, -0, 18446744073709551616]}", ""},
      {"{\"keys\": [{\"left\": -9223372036854775809}]}",
       "line 1, key 1: \"left\" must be a whole number of 32 bits, not -9223372036854775809"},
      {"{\"keys\": [{\"top\": 1.0}]}", "line 1, key 1: \"top\" must be a whole number of 32 bits, not 1.0"},
      {nul, ""},
      {"{\"keys\": [{\"caption\": {\"normal\": \"\\udc00\"}}]}",
       "line 1, column 40: syntax error while parsing value - invalid string: surrogate U+DC00..U+DFFF must follow "
       "U+D800..U+DBFF; last read: '\"\\udc00' (in key 1, which starts on line 1)"},
      {"{\"keys\": [{\"caption\": {\"normal\": \"\xC0\xAF\"}}]}",
       "line 1, column 35: syntax error while parsing value - invalid string: ill-formed UTF-8 byte; last read: "
       "'\"\xC0' (in key 1, which starts on line 1)"},
      // A surrogate half, in UTF-8, in a field name that the layout skips.
      {"{\"name\": {\"\xED\xA0\x80\": 1}, \"keys\": [{}]}",
       "line 1, column 13: syntax error while parsing object key - invalid string: ill-formed UTF-8 byte; last "
       "read: '\"\xED\xA0'; expected string literal"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    try {
      // Accepted text is read on into records, so the check covers a usable layout and not just
      // the absence of an exception.
      const std::vector<TKeyRecord> keys = ReadKeyRecords(KeyLayoutFromJson(c.json));
      // Reached only when nothing was thrown: a case that expects a message fails here. The other
      // way round, a case that expects none fails in the handler below, where the message is not
      // empty.
      EXPECT_EQ(c.message, "");
      EXPECT_EQ(keys.size(), 1u);
    } catch (const EParserError& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
  }
}
