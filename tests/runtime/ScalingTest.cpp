#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "tastora/runtime/keyboard/Tastora.h"

using namespace tastora;

namespace {

struct TKeySpec {
  int Left, Top, Width, Height;
  bool Visible = true;
  bool Enabled = true;
};

// A keyboard of the given client size whose key controls are built (and
// unscaled until ResizeKeyboard).
class Scaling : public ::testing::Test {
 protected:
  void Build(int width, int height, const std::vector<TKeySpec>& specs) {
    for (const TKeySpec& s : specs) {
      auto* key = new TKey(ktNormal);
      key->SetLeft(s.Left);
      key->SetTop(s.Top);
      key->SetWidth(static_cast<TKeyWidth>(s.Width));
      key->SetHeight(static_cast<TKeyHeight>(s.Height));
      key->SetVisible(s.Visible);
      key->SetEnabled(s.Enabled);
      kb.Keys()->AddKey(key);
    }
    kb.ReCreateKeys();
    kb.SetBounds(0, 0, width, height);  // the resize scales
    kb.ResizeKeyboard();
  }
  TRect At(int index) const { return kb.Keys()->GetItem(index)->Control->BoundsRect(); }
  static TRect R(int x, int y, int w, int h) { return {x, y, x + w, y + h}; }

  TTastora kb{nullptr};
};

std::vector<TKeySpec> TenInARow() {
  std::vector<TKeySpec> keys;
  for (int i = 0; i < 10; ++i) keys.push_back({i * 8, 0, 8, 8});
  return keys;
}

TEST_F(Scaling, TenKeysInARowFill400By80) {
  Build(400, 80, TenInARow());
  for (int i = 0; i < 10; ++i) EXPECT_EQ(At(i), R(i * 38, 0, 38, 72)) << i;
}

TEST_F(Scaling, NarrowClientShrinksTowardZeroAndAnExtraKeyStandsAt10) {
  auto keys = TenInARow();
  keys.push_back({4, 0, 8, 8});
  Build(200, 80, keys);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(At(i), R(i * 19, 0, 19, 72)) << i;
  EXPECT_EQ(At(10).Left, 10);
}

TEST_F(Scaling, SizesRoundTiesToEvenSoNeighboursTouch) {
  Build(164, 80, {{0, 0, 4, 8}, {4, 0, 12, 8}, {16, 0, 16, 8}});
  EXPECT_EQ(At(0).Left, 0);
  EXPECT_EQ(At(0).Width(), 18);
  EXPECT_EQ(At(1).Left, 18);
  EXPECT_EQ(At(1).Width(), 56);
  EXPECT_EQ(At(2).Left, 74);
  EXPECT_EQ(At(2).Width(), 74);
}

TEST_F(Scaling, BoundingBoxStartsAt10000And0) {
  // Keys right of 10000 are measured from 10000; keys left of 0 up to 0.
  Build(400, 80, {{10002, 10004, 8, 8}});
  // span 10 x 12, extra Trunc((96-10)/(10/8)*4) = 275, Trunc((18-12)/(12/8)*4) = 16
  EXPECT_EQ(At(0), R(2 * 4 + (2 * 275) / 8, 4 * 4 + (4 * 16) / 8, 32 + 275, 32 + 16));
  kb.Keys()->DeleteAllKeys();
  kb.FreeAllControls();
  Build(400, 80, {{-20, -10, 8, 8}});
  // span 20 x 10: the key starts at 0, the room up to 0 is kept.
  EXPECT_EQ(At(0).Left, 0);
  EXPECT_EQ(At(0).Top, 0);
  EXPECT_EQ(At(0).Width(), 32 + Trunc((96.0 - 20) / (20.0 / 8) * 4) * 8 / 8);
}

TEST_F(Scaling, NegativePositionsShiftToTheOrigin) {
  Build(400, 80, {{-16, -8, 8, 8}, {-8, -8, 8, 8}, {-16, 0, 8, 8}});
  EXPECT_EQ(At(0).Left, 0);
  EXPECT_EQ(At(0).Top, 0);
  EXPECT_GT(At(1).Left, 0);
  EXPECT_GT(At(2).Top, 0);
}

TEST_F(Scaling, ExactFitGivesUnscaledControls) {
  // span 80 across: (80 + 4) * 4 = 336 pixels; 8 down: (8 + 2) * 4 = 40.
  Build(336, 40, TenInARow());
  for (int i = 0; i < 10; ++i) EXPECT_EQ(At(i), R(i * 32, 0, 32, 32)) << i;
}

TEST_F(Scaling, InvisibleAndDisabledKeysCountAndAreScaled) {
  auto keys = TenInARow();
  keys[9].Visible = false;
  keys[8].Enabled = false;
  Build(400, 80, keys);
  EXPECT_EQ(At(9), R(342, 0, 38, 72));
  EXPECT_EQ(At(8), R(304, 0, 38, 72));
}

TEST_F(Scaling, OneKeyHighLayoutFillsTheHeight) {
  Build(400, 80, {{0, 0, 8, 8}, {8, 0, 16, 8}});
  EXPECT_EQ(At(0).Height(), 72);
  EXPECT_EQ(At(1).Height(), 72);
}

TEST_F(Scaling, NoKeysSetsNothing) {
  Build(400, 80, {});
  EXPECT_EQ(kb.ComponentCount(), 0);
}

TEST_F(Scaling, EveryResizeRescales) {
  Build(400, 80, TenInARow());
  kb.SetWidth(200);
  EXPECT_EQ(At(1), R(19, 0, 19, 72));
}

// Layouts from files may hold keys of no width or height: such an axis is
// not scaled, and nothing divides by zero.
TEST_F(Scaling, KeysOfNoSizeLeaveThatAxisUnscaled) {
  Build(400, 80, {{5, 3, 0, 8}, {5, 3, 0, 8}});
  EXPECT_EQ(At(0), R(0, 0, 0, 72));
  kb.Keys()->DeleteAllKeys();
  kb.FreeAllControls();
  Build(400, 80, {{2, 7, 8, 0}, {10, 7, 8, 0}});
  EXPECT_EQ(At(1).Top, 0);
  EXPECT_EQ(At(1).Height(), 0);
  EXPECT_EQ(At(1).Left, 8 * 4 + (8 * Trunc((96.0 - 16) / (16.0 / 8) * 4)) / 8);
}

// The scaling arithmetic in 64 bits, the way the steps read.
int64_t Extra(int64_t available, int64_t span) { return Trunc(double(available - span) / (double(span) / 8) * 4); }
int64_t Position(int64_t d, int64_t extra) { return d * 4 + (d * extra) / 8; }

// Positions at the ends of the 32-bit range: no overflow anywhere, and a
// result beyond what an int holds stands at the nearest int.
TEST_F(Scaling, HugePositionsNeitherOverflowNorWrap) {
  Build(400, 80, {{INT_MIN, INT_MIN, 8, 8}, {INT_MAX - 100, INT_MAX - 100, 80, 80}});
  int64_t span = int64_t{INT_MAX} - 100 + 80 - int64_t{INT_MIN};
  int64_t dx = int64_t{INT_MAX} - 100 - int64_t{INT_MIN};
  int64_t extraAcross = Extra(96, span), extraDown = Extra(18, span);
  EXPECT_EQ(At(0).Left, 0);
  EXPECT_EQ(At(0).Top, 0);
  EXPECT_EQ(kb.Keys()->GetItem(1)->Control->Left(), Position(dx, extraAcross));
  EXPECT_EQ(kb.Keys()->GetItem(1)->Control->Top(), Position(dx, extraDown));
  EXPECT_EQ(kb.Keys()->GetItem(1)->Control->Width(), 320 + Round(80.0 / 8 * double(extraAcross)));
}

TEST_F(Scaling, ResultsBeyondAnIntStandAtTheNearestInt) {
  Build(400, 80, {{0, 0, 8, 8}, {INT_MAX - 100, 0, 8, 8}});
  kb.SetBounds(0, 0, INT_MAX, 80);
  int64_t span = int64_t{INT_MAX} - 100 + 8;
  int64_t exact = Position(int64_t{INT_MAX} - 100, Extra(INT_MAX / 4 - 4, span));
  ASSERT_GT(exact, INT_MAX);
  EXPECT_EQ(kb.Keys()->GetItem(1)->Control->Left(), INT_MAX);
}

}  // namespace
