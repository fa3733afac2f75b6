// The table of kinds: the stored numbers of the kinds, and what each one is.

#include <gtest/gtest.h>
#include "tastora/platform/streaming/Stream.h"

#include "tastora/runtime/keys/Key.h"
#include "tastora/runtime/keys/KeyCollection.h"
#include "tastora/runtime/keys/KeyKinds.h"
#include "tastora/runtime/keys/KeyLayoutText.h"
#include "tastora/runtime/keys/KeyRecord.h"
#include "tastora/runtime/layouts/LayoutCheck.h"
#include "tastora/runtime/layouts/LayoutJson.h"

using namespace tastora;

TEST(KeyKinds, NewKindsFollowTheOldOnesWhichKeepTheirNumbers) {
  // The kind is stored in layouts as its number, so a new kind may only go at the end; moving an
  // old one would change what saved layouts mean.
  EXPECT_EQ(ktFunction, 18);
  EXPECT_EQ(ktCtrl, 19);
  EXPECT_EQ(ktPage, 20);
  EXPECT_EQ(sizeof(TKeyType), 1u);
  for (const TKeyKind& k : KeyKinds()) {
    // For ktNormal itself this start value already matches, so there only the returned true tells
    // that the name was found.
    TKeyType back = ktNormal;
    ASSERT_TRUE(KeyTypeFromName(k.Name, back)) << k.Name;
    EXPECT_EQ(back, k.Kind);
  }
  EXPECT_EQ(KeyTypeName(ktCtrl), "ktCtrl");
  EXPECT_EQ(KeyTypeName(ktPage), "ktPage");
  // A byte above the kinds names none and does nothing.
  const TKeyKind& none = KeyKindOf(static_cast<TKeyType>(21));
  EXPECT_STREQ(none.Name, "");
  EXPECT_EQ(none.Output, koNone);
  EXPECT_FALSE(none.Modifier);
}

TEST(KeyKinds, ModifiersAndRepeatingKinds) {
  std::vector<TKeyType> modifiers, repeating;
  for (const TKeyKind& k : KeyKinds()) {
    if (k.Modifier) modifiers.push_back(k.Kind);
    // With "a" and false an ordinary character does not repeat, which leaves the kinds that repeat
    // by themselves.
    if (KindRepeats(k.Kind, "a", false)) repeating.push_back(k.Kind);
  }
  EXPECT_EQ(modifiers, (std::vector<TKeyType>{ktShift, ktCapsLock, ktAltGr, ktCtrl}));
  EXPECT_EQ(repeating, (std::vector<TKeyType>{ktBackspace, ktDelete, ktLeft, ktRight, ktUp, ktDown}));
  // The space bar repeats; other characters only where the keyboard says so.
  EXPECT_TRUE(KindRepeats(ktNormal, " ", false));
  EXPECT_TRUE(KindRepeats(ktNormal, "a", true));
  // The keyboard's setting does not reach ktEnter.
  EXPECT_FALSE(KindRepeats(ktEnter, "", true));
}

TEST(KeyKinds, NewKindsGoThroughEveryLayoutForm) {
  TKeyCollection keys;
  auto* ctrl = new TKey(ktCtrl);
  ctrl->SetKeyCaption(klNormal, "Ctrl");
  keys.AddKey(ctrl);
  auto* page = new TKey(ktPage);
  page->SetKeyCaption(klNormal, "?123");
  page->SetKeyValue(klNormal, "symbols");
  page->SetLeft(8);
  keys.AddKey(page);
  TMemoryStream out;
  {
    TWriter writer(out, TFiler::kDefaultBufferSize);
    keys.WriteKeys(writer);
  }
  const std::string bytes = out.Bytes();
  // Byte 0 starts the list and byte 1 marks a one-byte integer, so byte 2 is the kind of the first
  // key: 19, ktCtrl.
  EXPECT_EQ(static_cast<unsigned char>(bytes[2]), 19);
  EXPECT_EQ(KeyLayoutFromText(KeyLayoutToText(bytes)), bytes);
  const std::string json = KeyLayoutToJson(bytes);
  EXPECT_NE(json.find("\"kind\": \"ktPage\""), std::string::npos) << json;
  EXPECT_EQ(KeyLayoutFromJson(json), bytes);
}

TEST(KeyKinds, TheCheckerNamesAPageKeyThatNamesNoLayout) {
  TKeyCollection keys;
  for (const char* name : {"", "symbols", "../secret"}) {
    auto* page = new TKey(ktPage);
    page->SetKeyCaption(klNormal, name);
    page->SetKeyValue(klNormal, name);
    // Count is read before the key is added, so the three keys stand at 20, 40 and 60, each in a
    // row of its own.
    page->SetTop(20 * static_cast<int>(keys.Count()) + 20);
    keys.AddKey(page);
  }
  // A kind read from a stream is not checked, so a layout can hold such a key; the cast makes one
  // directly.
  auto* odd = new TKey(static_cast<TKeyType>(99));
  odd->SetLeft(20);
  odd->SetTop(100);
  keys.AddKey(odd);
  std::vector<std::string> lines;
  for (const auto& f : CheckLayout(keys)) lines.push_back(FormatFinding(f));
  // Findings count keys from 0, unlike the stream and text errors, which count from 1: '../secret'
  // is the third key and is called key 2. The empty page name gives no finding, and the last key
  // has no caption, hence the ''.
  EXPECT_EQ(lines, (std::vector<std::string>{"key 2 '../secret': shows the page '../secret', which is no layout's name",
                                             "key 3 '': has the kind 99, which names no kind"}));
}
