// The layout checker finds each fault once, naming the key.

#include <gtest/gtest.h>

#include "tastora/runtime/layouts/LayoutCheck.h"

using namespace tastora;

namespace {

TKey* Add(TKeyCollection& keys, TKeyType kind, int left, int top, const std::string& caption,
          const std::string& value = "x") {
  auto* key = new TKey(kind);
  key->SetLeft(left);
  key->SetTop(top);
  key->SetKeyCaption(klNormal, caption);
  if (kind == ktNormal) key->SetKeyValue(klNormal, value);
  keys.AddKey(key);
  return key;
}

std::vector<std::string> Lines(const TKeyCollection& keys) {
  std::vector<std::string> lines;
  for (const auto& f : CheckLayout(keys)) lines.push_back(FormatFinding(f));
  return lines;
}

}  // namespace

TEST(LayoutCheck, ASoundLayoutHasNoFindings) {
  TKeyCollection keys;
  Add(keys, ktShift, 0, 0, "Shift");
  Add(keys, ktShift, 40, 0, "Shift");  // a pair of Shift keys is no fault
  TKey* a = Add(keys, ktNormal, 8, 0, "a", "a");
  a->SetKeyValue(klShift, "A");
  Add(keys, ktNormal, 16, 0, "", " ");  // a space bar shows nothing
  Add(keys, ktEnter, 24, 0, "Enter");
  EXPECT_TRUE(CheckLayout(keys).empty());
}

TEST(LayoutCheck, EachFaultIsOneLineNamingTheKey) {
  TKeyCollection keys;
  Add(keys, ktNormal, 0, 0, "a");
  Add(keys, ktNormal, 4, 4, "b");                  // overlaps a
  Add(keys, ktNormal, 100, 0, "c")->SetWidth(0);  // no width
  Add(keys, ktNormal, -8, 20, "d");                // negative
  Add(keys, ktNormal, 20, 20, "e", "");            // types nothing
  Add(keys, ktNormal, 40, 40, "a");                // looks like key 0
  Add(keys, ktNormal, 60, 40, "f")->SetKeyValue(klShift, "F");   // no Shift key
  Add(keys, ktNormal, 80, 40, "g")->SetKeyValue(klAltGr, "@");   // no Alt Gr key
  EXPECT_EQ(Lines(keys), (std::vector<std::string>{
                             "key 0 'a': overlaps key 1 'b'",
                             "key 0 'a': has the same captions on every level as key 5 'a'",
                             "key 2 'c': has a width of 0",
                             "key 3 'd': stands at a negative position (left -8, top 20)",
                             "key 4 'e': is a character key with no value on any level",
                             "key 6 'f': has a Shift value, but no Shift or Caps Lock key reaches it",
                             "key 7 'g': has an Alt Gr value, but no Alt Gr key reaches it",
                         }));
  // A Caps Lock key reaches the Shift level, an Alt Gr key its own.
  Add(keys, ktCapsLock, 0, 60, "Caps");
  Add(keys, ktAltGr, 20, 60, "Alt Gr");
  EXPECT_EQ(Lines(keys).size(), 5u);
}
