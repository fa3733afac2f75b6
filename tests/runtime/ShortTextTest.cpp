#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "tastora/runtime/keys/ShortText.h"

using namespace tastora;

namespace {

// Texts on both sides of the inline limit, with the bytes that the heap
// form's marker and a C string's end use.
const std::string kTexts[] = {
    "",
    "a",
    std::string("\0\x80", 2),
    std::string(TShortText::kInlineBytes, '\x80'),
    std::string(TShortText::kInlineBytes + 1, 'b'),
    std::string(300, '\0') + "end",
};

TEST(ShortText, KeepsEveryTextWholeThroughCopyMoveAndReassignment) {
  for (const std::string& text : kTexts) {
    SCOPED_TRACE(text.size());
    TShortText t(text);
    EXPECT_EQ(t.View(), text);
    EXPECT_EQ(t.Size(), text.size());
    TShortText copy(t);
    EXPECT_EQ(copy.View(), text);
    TShortText moved(std::move(copy));
    EXPECT_EQ(moved.View(), text);
    EXPECT_TRUE(copy.Empty());  // NOLINT(bugprone-use-after-move): a moved-from text is empty
    for (const std::string& other : kTexts) {
      TShortText u(other);
      u = t;
      EXPECT_EQ(u.View(), text);
      u = TShortText(other);
      EXPECT_EQ(u.View(), other);
    }
  }
}

TEST(ShortText, TakesAPartOfItselfInEitherForm) {
  for (const std::string& text : {std::string("abcdefghijk"), std::string(40, 'z') + "tail"}) {
    TShortText t(text);
    t = t.View().substr(1);
    EXPECT_EQ(t.View(), text.substr(1));
    t = t;
    EXPECT_EQ(t.View(), text.substr(1));
  }
}

}  // namespace
