// The X11 output typing into a window of a real display (Xvfb in the test
// command); skipped where no display can be opened.

#include <gtest/gtest.h>

#include <cstdlib>

#include "desktop/XKeyTarget.h"
#include "support/CodePageScope.h"
#include "tastora/runtime/desktop/XTestOutput.h"

using namespace tastora;
using tastora::testing::TXKeyTarget;

namespace {

// Gives each test a focused window and an output to type into it. Members are destroyed in reverse
// order, so the output goes while the window is still open, and the UTF-8 scope outlasts both.
class XTestOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') GTEST_SKIP() << "no X display (DISPLAY is not set)";
    target = std::make_unique<TXKeyTarget>("target", true);
    if (!target->Opened()) GTEST_SKIP() << "cannot open the X display " << display;
    output = std::make_unique<TXTestOutput>();
  }

  static TKeyStroke Text(const std::string& text, TShiftState modifiers = {}) {
    TKeyStroke stroke;
    stroke.Text = text;
    stroke.Modifiers = modifiers;
    return stroke;
  }
  static TKeyStroke Key(TKeyType kind, TShiftState modifiers = {}) {
    TKeyStroke stroke;
    stroke.Kind = kind;
    stroke.VirtualKey = VirtualKeyOf(kind);
    stroke.Modifiers = modifiers;
    return stroke;
  }

  tastora::test::TCodePageScope utf8{"UTF-8"};
  std::unique_ptr<TXKeyTarget> target;
  std::unique_ptr<TXTestOutput> output;
};

TEST_F(XTestOutputTest, TypesCharactersWithTheirShiftAndThoseTheKeymapLacks) {
  // Xvfb's keymap is a US one: ö and ŋ are on no key.
  output->Type(Text("Hello, W\xC3\xB6rld! \xC5\x8B"));
  // Lines count key presses, not bytes: the text is 15 characters in 17 bytes.
  ASSERT_TRUE(target->WaitForLines(15, 3000)) << ::testing::PrintToString(target->Lines());
  EXPECT_EQ(target->Typed(), "Hello, W\xC3\xB6rld! \xC5\x8B") << ::testing::PrintToString(target->Lines());
  // A lower bound only: what matters is that a character missing from the keymap took a spare key.
  EXPECT_GE(output->BoundSpareKeys(), 1);
  output->RestoreSpareKeys();
  EXPECT_EQ(output->BoundSpareKeys(), 0);
}

TEST_F(XTestOutputTest, ModifiersHeldOnTheKeyboardReachTheWindow) {
  output->Type(Text("a", TShiftState{ssCtrl}));
  output->Type(Key(KtTab, TShiftState{ssShift}));
  output->Type(Key(ktLeft));
  output->Type(Key(ktEnter));
  ASSERT_TRUE(target->WaitForLines(4, 3000)) << ::testing::PrintToString(target->Lines());
  // Shift turns Tab into the keysym ISO_Left_Tab. It is not listed as a modifier, since the target
  // passes on only the Control state.
  std::vector<std::string> expected = {"key a 'a' ctrl", "key ISO_Left_Tab", "key Left", "key Return"};
  EXPECT_EQ(target->Lines(), expected);
}

TEST_F(XTestOutputTest, NothingStaysPressedAndTheKeymapComesBack) {
  // The A needs Shift, ŋ needs a spare keycode, and Control is held for both, so each kind of
  // leftover could show up below.
  output->Type(Text("A\xC5\x8B", TShiftState{ssCtrl}));
  // The target looks keysyms up in the current keymap, so it must have read ŋ before the reset
  // clears that key.
  ASSERT_TRUE(target->WaitForLines(2, 3000));
  output.reset();  // the spare keycode is cleared as the output goes
  // A fresh connection has no cached keymap and asks the server for the state left behind.
  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr);
  EXPECT_EQ(TXKeyTarget::PressedKeys(display), std::vector<int>{});
  int first = 0, count = 0, width = 0;
  XDisplayKeycodes(display, &first, &count);
  // XDisplayKeycodes returns the lowest and highest keycode, so count first holds the highest: 8
  // and 255 make 248 keycodes.
  count = count - first + 1;
  KeySym* syms = XGetKeyboardMapping(display, static_cast<KeyCode>(first), count, &width);
  bool eng = false;
  // The table has width keysyms for each keycode; scanning all of them finds ŋ at any shift level.
  for (int i = 0; i < count * width; ++i) eng = eng || syms[i] == 0x3bf  /* eng */;
  XFree(syms);
  XCloseDisplay(display);
  EXPECT_FALSE(eng) << "the spare keycode still types ŋ";
}

}  // namespace
