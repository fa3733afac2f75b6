#include <gtest/gtest.h>

#include "tastora/platform/controls/Panel.h"

using namespace tastora;

// The parent keeps count of its aligned children to skip realigning plain
// ones; every way in and out of alignment must keep the count right.
TEST(AlignCount, AlignmentFollowsEveryChangeOfChildren) {
  TPanel parent(nullptr);
  parent.SetBevelOuter(bvNone);
  parent.SetBounds(0, 0, 200, 100);
  auto* top = new TPanel(&parent);
  top->SetAlign(alTop);  // aligned before it has a parent
  top->SetHeight(20);
  top->SetParent(&parent);
  EXPECT_EQ(top->BoundsRect(), (TRect{0, 0, 200, 20}));
  auto* plain = new TPanel(&parent);
  plain->SetParent(&parent);
  plain->SetBounds(5, 50, 10, 10);
  parent.SetWidth(300);
  EXPECT_EQ(top->Width(), 300);
  EXPECT_EQ(plain->BoundsRect(), (TRect{5, 50, 15, 60}));
  // Aligned after it joined, then no longer.
  plain->SetAlign(alClient);
  EXPECT_EQ(plain->BoundsRect(), (TRect{0, 20, 300, 100}));
  top->SetAlign(alNone);
  parent.SetWidth(250);
  EXPECT_EQ(top->Width(), 300);
  EXPECT_EQ(plain->BoundsRect(), (TRect{0, 0, 250, 100}));
  // An aligned child that leaves takes its count along.
  plain->SetParent(nullptr);
  delete plain;
  top->SetAlign(alBottom);
  parent.SetHeight(80);
  EXPECT_EQ(top->BoundsRect(), (TRect{0, 60, 250, 80}));
}
