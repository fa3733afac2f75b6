// The Wayland output typing into a window of a real compositor: sway,
// headless, which tests/desktop/wayland_test.sh starts and runs these in.
// Skipped where no compositor is set ($WAYLAND_DISPLAY).

#include <gtest/gtest.h>

#include <cstdlib>

#include "desktop/WaylandKeyTarget.h"
#include "support/CodePageScope.h"
#include "tastora/runtime/desktop/OutputChoice.h"
#include "tastora/runtime/desktop/WaylandOutput.h"

using namespace tastora;
using tastora::testing::TWaylandKeyTarget;

namespace {

constexpr int kWaitMs = 10000;

class WaylandOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* compositor = std::getenv("WAYLAND_DISPLAY");
    if (compositor == nullptr || *compositor == '\0')
      GTEST_SKIP() << "no Wayland compositor (tests/desktop/wayland_test.sh runs these in one)";
    target = std::make_unique<TWaylandKeyTarget>("target");
    ASSERT_TRUE(target->Opened()) << target->Error();
  }

  // A seat without a keyboard gives no window the keyboard focus: the
  // target gets it once an output has made its virtual keyboard.
  void ExpectFocus() { EXPECT_TRUE(target->WaitForFocus(kWaitMs)) << "the compositor gave the target no keyboard focus"; }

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
  std::unique_ptr<TWaylandKeyTarget> target;
};

TEST_F(WaylandOutputTest, AutoChoosesTheVirtualKeyboardAndItTypesIntoTheFocusedWindow) {
  TChosenOutput chosen = ChooseDesktopOutput("auto");
  EXPECT_EQ(chosen.Name, "wayland");
  EXPECT_NE(chosen.Why.find("virtual keyboard"), std::string::npos) << chosen.Why;
  auto& output = dynamic_cast<TWaylandOutput&>(*chosen.Output);
  ExpectFocus();
  // The session's keymap is a US one (XKB_DEFAULT_LAYOUT=us): ö and ŋ are
  // on no key of it.
  output.Type(Text("Hello, W\xC3\xB6rld! \xC5\x8B"));
  ASSERT_TRUE(target->WaitForLines(15, kWaitMs)) << ::testing::PrintToString(target->Lines());
  EXPECT_EQ(target->Typed(), "Hello, W\xC3\xB6rld! \xC5\x8B") << ::testing::PrintToString(target->Lines());
  EXPECT_EQ(target->FocusChanges(), std::vector<std::string>{"focus in"});
}

TEST_F(WaylandOutputTest, ModifiersHeldOnTheKeyboardReachTheWindowAndNothingStaysDown) {
  TWaylandOutput output;
  ExpectFocus();
  output.Type(Text("a", TShiftState{ssCtrl}));
  output.Type(Key(KtTab, TShiftState{ssShift}));
  output.Type(Key(ktLeft));
  output.Type(Text("\xC5\x8B", TShiftState{ssCtrl}));
  output.Type(Key(ktEnter));
  ASSERT_TRUE(target->WaitForLines(5, kWaitMs)) << ::testing::PrintToString(target->Lines());
  std::vector<std::string> expected = {"key a 'a' ctrl", "key ISO_Left_Tab", "key Left", "key eng '\xC5\x8B' ctrl",
                                       "key Return"};
  EXPECT_EQ(target->Lines(), expected);
  target->Pump(100);
  EXPECT_TRUE(target->Pressed().empty()) << target->Pressed().size() << " keys stay down";
}

TEST_F(WaylandOutputTest, ManyCharactersTheKeymapLacksAllArrive) {
  // More than a keymap has spare keys for at once: the keys are taken
  // again, the oldest first.
  std::string text;
  for (uint32_t cp = 0x4E00; cp < 0x4E00 + 300; ++cp) {
    text += static_cast<char>(0xE0 | (cp >> 12));
    text += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (cp & 0x3F));
  }
  TWaylandOutput output;
  ExpectFocus();
  output.Type(Text(text));
  ASSERT_TRUE(target->WaitForLines(300, kWaitMs)) << target->Lines().size() << " keys arrived";
  EXPECT_EQ(target->Typed(), text);
}

}  // namespace
