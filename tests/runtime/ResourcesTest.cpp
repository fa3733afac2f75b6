/*
 * Checks a form resource held in the program against its file in the source tree, and that unknown
 * and empty names give empty contents.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "tastora/runtime/resources/RunResources.h"

using namespace tastora;

namespace {

// An unset variable and a file that cannot be opened both give an empty string, on which the test
// skips.
std::string SourceFile(const std::string& path) {
  const char* root = std::getenv("TASTORA_SOURCE_DIR");
  if (root == nullptr) return {};
  std::ifstream in(std::string(root) + "/" + path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

TEST(RunResources, HoldTheirFilesByteForByteAndNothingElse) {
  std::string file = SourceFile("runtime/editor/KeyPropertiesF.form");
  if (file.empty()) GTEST_SKIP() << "TASTORA_SOURCE_DIR names no source tree";
  EXPECT_EQ(RunResource("KeyPropertiesF.form"), file);
  EXPECT_TRUE(RunResource("NoSuch.form").empty());
  EXPECT_TRUE(RunResource("").empty());
}

}  // namespace
