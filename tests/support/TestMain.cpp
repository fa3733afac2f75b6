#include <gtest/gtest.h>

#include "tastora/platform/core/LeakSuppressions.h"
#include "tastora/runtime/RunClasses.h"

TASTORA_LEAK_SUPPRESSIONS;

int main(int argc, char** argv) {
  tastora::RegisterRunClasses();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
