// The code page at the edges: characters it cannot hold are named, UTF-8
// is a code page of its own, and edits step over whole characters.

#include <gtest/gtest.h>

#include "support/CodePageScope.h"
#include "tastora/platform/controls/Memo.h"
#include "tastora/platform/controls/Messages.h"
#include "tastora/platform/core/CodePage.h"
#include "tastora/platform/core/Exceptions.h"

using namespace tastora;
using tastora::test::TCodePageScope;

TEST(CodePageText, CharactersTheCodePageLacksAreNamedOnceEach) {
  TCodePageScope cp("CP1252");
  EXPECT_TRUE(MissingInCodePage("Grüße €").empty());
  EXPECT_EQ(MissingInCodePage("a\u0142b\u0142\u2190"), (std::vector<std::string>{"\u0142", "\u2190"}));
  try {
    Utf8ToAnsiStrict("ż");
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "the code page CP1252 has no character 'ż'");
  }
  EXPECT_EQ(Utf8ToAnsiStrict("ä"), "\xE4");
  TCodePageScope greek("ISO-8859-7");
  EXPECT_TRUE(MissingInCodePage("αβγ").empty());
  EXPECT_EQ(Utf8ToAnsiStrict("α"), "\xE1");
}

TEST(CodePageText, UnknownCodePagesAreRefusedAndTheOldOneStays) {
  TCodePageScope cp("CP1252");
  EXPECT_FALSE(IsKnownCodePage("NO-SUCH-PAGE"));
  EXPECT_FALSE(IsKnownCodePage(""));
  EXPECT_THROW(SetAnsiCodePage("NO-SUCH-PAGE"), EConvertError);
  EXPECT_EQ(AnsiCodePage(), "CP1252");
  EXPECT_TRUE(IsKnownCodePage("UTF-8"));
  EXPECT_TRUE(IsKnownCodePage("CP1251"));
}

TEST(CodePageText, Utf8CodePageKeepsTextAndMeasuresCharacters) {
  TCodePageScope cp("UTF-8");
  EXPECT_TRUE(IsUtf8CodePage());
  const std::string text = "a\u0434\u20AC\U0001F600";  // 1, 2, 3 and 4 bytes
  EXPECT_EQ(AnsiToUtf8(text), text);
  EXPECT_EQ(Utf8ToAnsiStrict(text), text);
  EXPECT_EQ(AnsiToUtf8("a\xFF"), "a?");
  EXPECT_FALSE(IsCodePageText("a\xFF"));
  const int at[] = {1, 2, 3, 4, 0};
  for (int pos = 0, i = 0; i < 4; pos += at[i], ++i) EXPECT_EQ(CharLengthAt(text, pos), at[i]) << i;
  EXPECT_EQ(CharLengthBefore(text, 10), 4);
  EXPECT_EQ(CharLengthBefore(text, 6), 3);
  EXPECT_EQ(CharLengthBefore(text, 3), 2);
  EXPECT_EQ(CharLengthBefore(text, 1), 1);
  EXPECT_EQ(CharLengthBefore("\x80\x80", 2), 1);  // stray bytes count alone
  TCodePageScope single("CP1252");
  EXPECT_EQ(CharLengthAt(text, 1), 1);
}

// A memo in the UTF-8 code page gets a character byte by byte, as the
// keyboard sends it, and edits it whole.
TEST(CodePageText, MemoEditsWholeCharactersInUtf8) {
  TCodePageScope cp("UTF-8");
  TMemo memo(nullptr);
  for (unsigned char byte : std::string("д€x")) memo.Perform(WM_CHAR, byte, 0);
  EXPECT_EQ(memo.Text(), "д€x");
  memo.Perform(WM_KEYDOWN, VK_LEFT, 0);
  memo.Perform(WM_KEYDOWN, VK_LEFT, 0);
  EXPECT_EQ(memo.SelStart(), 2);
  memo.Perform(WM_CHAR, VK_BACK, 0);
  EXPECT_EQ(memo.Text(), "€x");
  memo.Perform(WM_KEYDOWN, VK_DELETE, 0);
  EXPECT_EQ(memo.Text(), "x");
  memo.Perform(WM_KEYDOWN, VK_INSERT, 0);  // overwrite
  for (unsigned char byte : std::string("ж")) memo.Perform(WM_CHAR, byte, 0);
  EXPECT_EQ(memo.Text(), "ж");
}

// UTF-8 as the standard has it: one form per character, no surrogate
// halves. Text that enters the system otherwise is refused, and says where.
TEST(CodePageText, OverlongFormsAndSurrogatesAreNoUtf8) {
  TCodePageScope cp("UTF-8");
  struct {
    const char* Name;
    std::string Bytes;
    const char* Why;  // nullptr: valid
  } const cases[] = {
      {"slash, overlong in two bytes", "a\xC0\xAF", "not valid UTF-8 at byte 1: an overlong form"},
      {"NUL, overlong in two bytes", "\xC0\x80", "not valid UTF-8 at byte 0: an overlong form"},
      {"overlong in three bytes", "\xE0\x80\xAF", "not valid UTF-8 at byte 0: an overlong form"},
      {"overlong in four bytes", "\xF0\x80\x80\xAF", "not valid UTF-8 at byte 0: an overlong form"},
      {"a high surrogate", "x\xED\xA0\x80", "not valid UTF-8 at byte 1: a UTF-16 surrogate"},
      {"a low surrogate", "\xED\xBF\xBF", "not valid UTF-8 at byte 0: a UTF-16 surrogate"},
      {"past U+10FFFF", "\xF4\x90\x80\x80", "not valid UTF-8 at byte 0: a code point past U+10FFFF"},
      {"cut short", "ab\xE2\x82", "not valid UTF-8 at byte 2: a character cut short"},
      {"the last of the BMP before the surrogates", "\xED\x9F\xBF", nullptr},
      {"the first after them", "\xEE\x80\x80", nullptr},
      {"U+10FFFF", "\xF4\x8F\xBF\xBF", nullptr},
      {"the shortest two-byte form", "\xC2\x80", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    std::string why;
    EXPECT_EQ(IsValidUtf8(c.Bytes, &why), c.Why == nullptr);
    if (c.Why == nullptr) {
      EXPECT_EQ(Utf8ToAnsiStrict(c.Bytes), c.Bytes);
      continue;
    }
    EXPECT_EQ(why, c.Why);
    try {
      Utf8ToAnsiStrict(c.Bytes);
      ADD_FAILURE() << "taken";
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), c.Why);
    }
    // Where text is shown, not checked, the bad bytes become '?'.
    EXPECT_EQ(Utf8ToAnsi(c.Bytes).find(c.Bytes), std::string::npos);
  }
}
