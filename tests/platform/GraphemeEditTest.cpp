// Under UTF-8 the caret, Backspace and Delete step over what a person sees
// as one character; a single-byte code page keeps one byte a character.

#include <gtest/gtest.h>

#include <string>

#include "support/CodePageScope.h"
#include "tastora/platform/controls/Memo.h"
#include "tastora/platform/core/Graphemes.h"

using namespace tastora;
using tastora::test::TCodePageScope;

namespace {

struct TCluster {
  const char* Name;
  std::string Text;  // one whole character
};

const TCluster kClusters[] = {
    {"CombiningAccent", "e\u0301"},
    {"ThumbsUpWithSkinTone", "\U0001F44D\U0001F3FD"},
    {"WomanTechnologist", "\U0001F469\u200D\U0001F4BB"},
    {"Flag", "\U0001F1E9\U0001F1EA"},
    {"HangulJamo", "\u1100\u1161\u11A8"},
    {"HangulSyllable", "\uD55C"},
    {"FamilyOfFour", "\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466"},
};

class WholeCharacters : public ::testing::TestWithParam<TCluster> {};

TEST_P(WholeCharacters, BackspaceDeleteAndTheCaretTakeThemWhole) {
  TCodePageScope cp("UTF-8");
  const std::string& ch = GetParam().Text;
  const int n = static_cast<int>(ch.size());
  TMemo memo(nullptr);
  memo.SetText("a" + ch + ch + "b");
  memo.SetSelStart(1 + 2 * n);
  memo.Perform(WM_CHAR, VK_BACK, 0);
  EXPECT_EQ(memo.Text(), "a" + ch + "b");
  EXPECT_EQ(memo.SelStart(), 1 + n);
  memo.Perform(WM_KEYDOWN, VK_LEFT, 0);
  EXPECT_EQ(memo.SelStart(), 1);
  memo.Perform(WM_KEYDOWN, VK_RIGHT, 0);
  EXPECT_EQ(memo.SelStart(), 1 + n);
  memo.SetSelStart(1);
  memo.Perform(WM_KEYDOWN, VK_DELETE, 0);
  EXPECT_EQ(memo.Text(), "ab");
}

INSTANTIATE_TEST_SUITE_P(Clusters, WholeCharacters, ::testing::ValuesIn(kClusters),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(WholeCharacters, FlagsPairUpInARow) {
  TCodePageScope cp("UTF-8");
  const std::string flags = "\U0001F1E9\U0001F1EA\U0001F1EB\U0001F1F7";  // two flags, eight bytes each
  EXPECT_EQ(ClusterLengthBefore(flags, 16), 8);
  EXPECT_EQ(ClusterLengthAt(flags, 8), 8);
}

TEST(WholeCharacters, SingleByteCodePagesKeepOneByteACharacter) {
  TCodePageScope cp("CP1252");
  TMemo memo(nullptr);
  memo.SetText("e\xCC\x81");  // the bytes of e + U+0301 are three characters here
  memo.Perform(WM_CHAR, VK_BACK, 0);
  EXPECT_EQ(memo.Text(), "e\xCC");
  memo.Perform(WM_KEYDOWN, VK_LEFT, 0);
  EXPECT_EQ(memo.SelStart(), 1);
}

TEST(WholeCharacters, BrokenUtf8StepsOneByteAtATime) {
  TCodePageScope cp("UTF-8");
  TMemo memo(nullptr);
  memo.SetText("a\xFF\x80");
  memo.Perform(WM_CHAR, VK_BACK, 0);
  EXPECT_EQ(memo.Text(), "a\xFF");
  EXPECT_EQ(ClusterLengthAt("\xFF" "b", 0), 1);
}

// A cluster typed byte by byte (as the keyboard sends a value) and then
// taken back with one Backspace.
TEST(WholeCharacters, TypedEmojiGoesWithOneBackspace) {
  TCodePageScope cp("UTF-8");
  TMemo memo(nullptr);
  for (unsigned char byte : std::string("ok\U0001F44D\U0001F3FD")) memo.Perform(WM_CHAR, byte, 0);
  memo.Perform(WM_CHAR, VK_BACK, 0);
  EXPECT_EQ(memo.Text(), "ok");
}

}  // namespace
