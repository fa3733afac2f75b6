#include <gtest/gtest.h>

#include "runtime/keyboard/Tastora.h"

using namespace tastora;

TEST(Smoke, Builds) {
  TTastora kb(nullptr);
  EXPECT_EQ(kb.Width(), 400);
}
