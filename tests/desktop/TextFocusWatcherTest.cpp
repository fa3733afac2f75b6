// The text focus watcher without a session bus refuses, saying why, so that
// the keyboard runs on without showing by itself; with one it is tried by
// tests/desktop/auto_show_test.sh beside a GTK application.

#include <gtest/gtest.h>

#include "support/EnvScope.h"
#include "tastora/runtime/desktop/TextFocusWatcher.h"

using namespace tastora;
using tastora::test::TEnvScope;

namespace {

TEST(TextFocusWatcher, WithoutASessionBusItRefusesSayingWhy) {
  TEnvScope bus("DBUS_SESSION_BUS_ADDRESS", nullptr);
  try {
    TTextFocusWatcher watcher;
    FAIL() << "watched the focus without a session bus";
  } catch (const EDesktopOutput& e) {
    EXPECT_NE(std::string(e.what()).find("no session bus"), std::string::npos) << e.what();
  }
}

}  // namespace
