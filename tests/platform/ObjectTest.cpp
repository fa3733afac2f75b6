/*
 * Checks that a component made with nullptr reports its class name.
 */
#include <gtest/gtest.h>

#include "platform/core/Component.h"

using namespace tastora;

TEST(Smoke, Component) {
  TComponent c(nullptr);
  EXPECT_EQ(c.ClassName(), "TComponent");
}
