// Keys of the physical keyboard in a live window: they reach the memo the
// way the on-screen keys do, with their modifiers, and copy and paste go
// through the desktop's clipboard.

#include <gtest/gtest.h>

#include "apps/tastora/DemoForm.h"
#include "live/LiveFixture.h"

namespace tastora::livetest {

namespace {

TEST_F(LiveTest, CtrlKeysOfThePhysicalKeyboardEditTheDemosMemo) {
  tool::TDemoForm demo(nullptr, {{"sample", "", ""}});
  demo.ChooseLayout(0);
  demo.Show();
  Settle();
  const TMemo& memo = demo.Memo();
  PushText("hello world");
  PumpUntil([&] { return memo.Text() == "hello world"; }, "the typed text");
  PushKey(SDLK_BACKSPACE, KMOD_LCTRL);
  PumpUntil([&] { return memo.Text() == "hello "; }, "Ctrl+Backspace to take the word");
  PushKey(SDLK_a, KMOD_LCTRL);
  PushKey(SDLK_c, KMOD_LCTRL);
  PushKey(SDLK_RIGHT);
  PushKey(SDLK_v, KMOD_LCTRL);
  PumpUntil([&] { return memo.Text() == "hello hello "; }, "Ctrl+A, Ctrl+C, Ctrl+V to copy");
  PushKey(SDLK_z, KMOD_LCTRL);
  PumpUntil([&] { return memo.Text() == "hello "; }, "Ctrl+Z to take the paste back");
}

}  // namespace

}  // namespace tastora::livetest
