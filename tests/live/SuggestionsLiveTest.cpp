// The demo's suggestion bar on a real display: clicks on drawn keys, the
// bar's words a moment later, and a click on one that types it.

#include "apps/tastora/DemoForm.h"
#include "live/LiveFixture.h"
#include "tastora/platform/core/CodePage.h"
#include "tastora/runtime/keyboard/KeyTaps.h"
#include "tastora/runtime/layouts/ShippedLayouts.h"

namespace tastora::livetest {

namespace {

TEST_F(LiveTest, TheDemosBarCompletesAWordAndPredictsTheNext) {
  tool::TDemoForm demo(nullptr, {{"English (US, QWERTY)", FindShippedLayout("us-qwerty"), "us-qwerty"}});
  demo.ChooseLayout(0);
  demo.Show();
  // The alternates and the words go by the layout's language, not by the
  // name the list shows.
  EXPECT_EQ(demo.Keyboard().Language(), "en");
  EXPECT_EQ(demo.Suggestions().Language(), "en");
  TTastoraSuggestions& bar = demo.Suggestions();
  ASSERT_TRUE(bar.Visible());
  auto click = [&](const std::string& caption) {
    TKey* key = FindKeyByCaption(demo.Keyboard(), caption);
    ASSERT_NE(key, nullptr) << caption;
    ClickAt(*key->Control);
  };
  click("Shift");
  for (char c : std::string("i would like to meet yo")) click(std::string(1, c));
  PumpUntil([&] { return !bar.Suggestions().empty() && bar.Suggestions().front() == "you"; }, "you offered first");
  ClickAt(bar.Cell(1));
  PumpUntil([&] { return demo.Memo().Text() == "I would like to meet you "; }, "the memo to read the word");
  // After the space the next word is predicted.
  PumpUntil([&] { return bar.TypedWord().empty() && bar.Suggestions().size() == 3; }, "the next word");
}

}  // namespace

}  // namespace tastora::livetest
