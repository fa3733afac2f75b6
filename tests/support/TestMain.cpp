#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "tastora/platform/core/LeakSuppressions.h"
#include "tastora/runtime/RunClasses.h"

TASTORA_LEAK_SUPPRESSIONS;

int main(int argc, char** argv) {
  // What the tests' keyboards learn goes to a folder of their own, never to
  // the user's words.
  char pattern[] = "/tmp/tastora-data-XXXXXX";
  const char* data = ::mkdtemp(pattern);
  if (data != nullptr) ::setenv("XDG_DATA_HOME", data, 1);
  tastora::RegisterRunClasses();
  ::testing::InitGoogleTest(&argc, argv);
  int result = RUN_ALL_TESTS();
  std::error_code error;
  if (data != nullptr) std::filesystem::remove_all(data, error);
  return result;
}
