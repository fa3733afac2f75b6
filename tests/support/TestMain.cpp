#include <gtest/gtest.h>

#include "tastora/platform/core/LeakSuppressions.h"

TASTORA_LEAK_SUPPRESSIONS;

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
