// The demo's list of layouts, by the names people read: a layout given on
// the command line is its own entry when it is a shipped one.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "apps/tastora/LiveSetup.h"
#include "support/TempDir.h"
#include "tastora/runtime/layouts/ShippedLayouts.h"

namespace tastora::livetest {

TEST(DemoLayouts, AShippedLayoutGivenByNameStartsAtItsOwnEntryAndAFileOfTheUsersComesFirst) {
  std::vector<tool::TDemoLayout> layouts = tool::ShippedLayouts(tool::ShippedLayoutFolder());
  size_t count = layouts.size();
  int index = tool::StartLayoutIndex(layouts, FindShippedLayout("de-qwertz"));
  ASSERT_GE(index, 0);
  EXPECT_EQ(layouts.size(), count) << "no second entry for it";
  EXPECT_EQ(layouts[static_cast<size_t>(index)].Name, "German (QWERTZ)");
  test::TTempDir dir;
  std::string mine = dir.File("mine.kly");
  std::ofstream(mine) << "x";
  EXPECT_EQ(tool::StartLayoutIndex(layouts, mine), 0);
  EXPECT_EQ(layouts.front().Name, "mine.kly");
  EXPECT_EQ(layouts.size(), count + 1);
}

}  // namespace tastora::livetest
