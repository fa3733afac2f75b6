/*
 * Checks how the choice of an output fails: the message of the automatic choice must say of each
 * output why it was passed over. Each test of that choice sets the display variables for its own
 * scope and is skipped where /dev/uinput is writable, since a choice could then succeed.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "support/EnvScope.h"
#include "tastora/runtime/desktop/DesktopOutput.h"
#include "tastora/runtime/desktop/OutputChoice.h"

using namespace tastora;
using tastora::test::TEnvScope;

namespace {

TEST(OutputChoice, WithNothingToTypeIntoItRefusesNamingEachOutputAndWhy) {
  TEnvScope display("DISPLAY", nullptr);
  TEnvScope wayland("WAYLAND_DISPLAY", nullptr);
  if (access("/dev/uinput", W_OK) == 0) GTEST_SKIP() << "/dev/uinput can be written here";
  try {
    ChooseDesktopOutput("auto");
    FAIL() << "an output was chosen without a display or a uinput device";
  } catch (const EDesktopOutput& e) {
    std::string message = e.what();
    EXPECT_NE(message.find("no output can type into the applications of this session"), std::string::npos) << message;
    EXPECT_NE(message.find("x11: no X display to type into (DISPLAY is not set)"), std::string::npos) << message;
    EXPECT_NE(message.find("uinput: /dev/uinput cannot be written"), std::string::npos) << message;
  }
}

TEST(OutputChoice, OnAWaylandSessionTheCompositorIsTriedFirst) {
  TEnvScope display("DISPLAY", nullptr);
  // The variable is set but names a compositor that is not there, so the message must list wayland
  // as tried, and uinput as not usable.
  TEnvScope wayland("WAYLAND_DISPLAY", "tastora-test-no-compositor");
  if (access("/dev/uinput", W_OK) == 0) GTEST_SKIP() << "/dev/uinput can be written here";
  try {
    ChooseDesktopOutput("auto");
    FAIL() << "an output was chosen without a compositor";
  } catch (const EDesktopOutput& e) {
    std::string message = e.what();
    EXPECT_NE(message.find("tried wayland: cannot connect to the Wayland compositor 'tastora-test-no-compositor', "
                           "not uinput: "),
              std::string::npos)
        << message;
  }
}

TEST(OutputChoice, AnUnknownOutputIsAnError) {
  // A name that is no output fails as a bad value, with another exception type than an output that
  // cannot be used.
  EXPECT_THROW(ChooseDesktopOutput("carrier-pigeon"), EConvertError);
}

}  // namespace
