// The layout editor panel under the mouse: clicks, right clicks and drags
// through the input dispatch, as a user makes them.

#include <gtest/gtest.h>

#include <vector>

#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/input/Mouse.h"
#include "tastora/runtime/editor/LayoutEditor.h"

using namespace tastora;

namespace {

// A panel shown on its own at screen (100, 50), with a client area of 400
// by 300 pixels, and a log of its two events.
class LayoutEditorMouse : public ::testing::Test {
 protected:
  void SetUp() override {
    panel.SetLeft(100);
    panel.SetTop(50);
    panel.SetClientWidth(400);
    panel.SetClientHeight(300);
    Screen().AddRoot(&panel);
    panel.OnKeyClicked = TKeyClickedEvent::Function([this](TKey* key) { clicked.push_back(key); });
    panel.OnKeyRightClicked = TKeyClickedEvent::Function([this](TKey* key) { rightClicked.push_back(key); });
  }
  void TearDown() override { Screen().RemoveRoot(&panel); }

  TKey* AddKey(int left, int top, int width = 8) {
    panel.NewKey();
    TKey* key = panel.GetKey(panel.KeyCount() - 1);
    key->SetLeft(left);
    key->SetTop(top);
    key->SetWidth(static_cast<TKeyWidth>(width));
    return key;
  }
  // A point of the panel's client area on the screen.
  TPoint At(int x, int y) const { return panel.ClientToScreen({x, y}); }
  static TPoint Centre(TKey* key) { return CentreOnScreen(*key->Control); }
  static TPoint Offset(TPoint p, int dx, int dy) { return {p.x + dx, p.y + dy}; }

  TTastoraLayoutEditor panel{nullptr};
  std::vector<TKey*> clicked;
  std::vector<TKey*> rightClicked;
};

TEST_F(LayoutEditorMouse, SmallMovesStillClickLargerOnesDrag) {
  struct TCase {
    int Dx, Dy;
    bool Clicks;
  };
  const TCase cases[] = {{0, 0, true},  {2, 2, true},   {-2, 2, true},  {2, -2, true}, {-2, -2, true},
                         {3, 0, false}, {0, 3, false},  {-3, 0, false}, {0, -3, false}, {3, 3, false}};
  TKey* key = AddKey(10, 10);
  for (const TCase& c : cases) {
    clicked.clear();
    key->SetLeft(10);
    key->SetTop(10);
    TPoint start = Centre(key);
    Press(start);
    MoveTo(Offset(start, c.Dx, c.Dy));
    Release(Offset(start, c.Dx, c.Dy));
    if (c.Clicks) {
      EXPECT_EQ(clicked, std::vector<TKey*>{key}) << c.Dx << "," << c.Dy;
      EXPECT_EQ(key->Left(), 10);
      EXPECT_EQ(key->Top(), 10);
    } else {
      EXPECT_TRUE(clicked.empty()) << c.Dx << "," << c.Dy;
    }
    // Whatever came before, the next plain click on the key is reported.
    clicked.clear();
    ASSERT_TRUE(Tap(*key->Control));
    EXPECT_EQ(clicked, std::vector<TKey*>{key}) << c.Dx << "," << c.Dy;
  }
  EXPECT_TRUE(rightClicked.empty());
}

TEST_F(LayoutEditorMouse, DragPutsTheKeysCentreOnTheCursorRaster) {
  TKey* key = AddKey(10, 10);
  TPoint start = Centre(key);
  Press(start);
  MoveTo(Offset(start, 5, 0));
  // Over a 32 by 32 key at panel position (101, 55): (100 - 16) div 4 and
  // (52 - 16) div 4.
  MoveTo(At(101, 55));
  EXPECT_EQ(key->Left(), 21);
  EXPECT_EQ(key->Top(), 9);
  EXPECT_EQ(key->Control->BoundsRect(), (TRect{84, 36, 116, 68}));
  Release(At(101, 55));
  EXPECT_TRUE(clicked.empty());
  EXPECT_EQ(key->Left(), 21);
}

TEST_F(LayoutEditorMouse, EveryPressedKeyFollowsTheCursorNotOnlyTheFirst) {
  TKey* first = AddKey(0, 0);
  TKey* second = AddKey(40, 30);
  Drag(Centre(second), At(201, 101));
  EXPECT_EQ(second->Left(), (200 - 16) / 4);
  EXPECT_EQ(second->Top(), (100 - 16) / 4);
  EXPECT_EQ(first->Left(), 0);
  EXPECT_EQ(first->Top(), 0);
  EXPECT_TRUE(clicked.empty());
}

// Where a drag leaves the key for a cursor at a point of the client area.
struct TDragCase {
  const char* Name;
  bool Limit;
  int Width;         // layout units
  int ClientWidth;   // pixels
  TPoint Cursor;     // panel client coordinates
  int Left, Top;
};

class LayoutEditorDragEdge : public LayoutEditorMouse, public ::testing::WithParamInterface<TDragCase> {};

TEST_P(LayoutEditorDragEdge, KeyLandsWhereTheLimitAllows) {
  const TDragCase& c = GetParam();
  panel.SetClientWidth(c.ClientWidth);
  panel.SetLimitDesignArea(c.Limit);
  TKey* key = AddKey(20, 20, c.Width);
  TPoint start = Centre(key);
  Press(start);
  MoveTo(Offset(start, 0, 3));
  MoveTo(At(c.Cursor.x, c.Cursor.y));
  EXPECT_EQ(key->Left(), c.Left);
  EXPECT_EQ(key->Top(), c.Top);
  EXPECT_EQ(key->Control->Left(), c.Left * 4);
  EXPECT_EQ(key->Control->Top(), c.Top * 4);
  Release(At(c.Cursor.x, c.Cursor.y));
}

INSTANTIATE_TEST_SUITE_P(
    Edges, LayoutEditorDragEdge,
    ::testing::Values(
        // 10 pixels from the left edge: unclamped the key would be at -2.
        TDragCase{"NearLeft", true, 8, 400, {10, 100}, 0, 21},
        // Less than 16 pixels from the right edge, and beyond it.
        TDragCase{"NearRight", true, 8, 400, {390, 100}, (400 - 32) / 4, 21},
        TDragCase{"BeyondRight", true, 8, 400, {460, 100}, (400 - 32) / 4, 21},
        TDragCase{"NearRightOddWidth", true, 8, 403, {395, 100}, (403 - 32) / 4, 21},
        // 16 pixels from the right edge is not less than 16.
        TDragCase{"AtRightLimit", true, 8, 400, {384, 100}, (384 - 16) / 4, 21},
        TDragCase{"NearTop", true, 8, 400, {100, 5}, 21, 0},
        TDragCase{"NearBottom", true, 8, 400, {100, 295}, 21, (300 - 32) / 4},
        TDragCase{"BeyondTopLeft", true, 8, 400, {-31, -31}, 0, 0},
        // A key wider than the client area: both tests hold, the far edge
        // comes last and its negative value stays.
        TDragCase{"WiderThanPanel", true, 80, 300, {150, 100}, (300 - 320) / 4, 21},
        // Without the limit the key goes anywhere; the divisions truncate
        // toward zero: (-28 - 16) div 4 = -11 and, for a 20-pixel key,
        // (-28 - 10) div 4 = -9.
        TDragCase{"UnlimitedNegative", false, 8, 400, {-31, -31}, -11, -11},
        TDragCase{"UnlimitedNegativeOddHalf", false, 5, 400, {-31, 100}, -9, 21},
        TDragCase{"UnlimitedBeyond", false, 8, 400, {460, 350}, (460 - 16) / 4, (348 - 16) / 4},
        TDragCase{"UnlimitedNearLeft", false, 8, 400, {10, 100}, -2, 21}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(LayoutEditorMouse, OtherButtonsReportAtOnceAndNeverDrag) {
  TKey* key = AddKey(10, 10);
  for (TMouseButton button : {mbRight, mbMiddle}) {
    rightClicked.clear();
    TPoint start = Centre(key);
    Press(start, button);
    // Reported on the press, before the button comes up.
    EXPECT_EQ(rightClicked, std::vector<TKey*>{key});
    MoveTo(Offset(start, 40, 40));
    Release(Offset(start, 40, 40), button);
    EXPECT_EQ(key->Left(), 10);
    EXPECT_EQ(key->Top(), 10);
    EXPECT_TRUE(clicked.empty());
    EXPECT_EQ(rightClicked.size(), 1u);
  }
}

TEST_F(LayoutEditorMouse, RightPressDuringADragLeavesTheDragAlone) {
  TKey* key = AddKey(10, 10);
  TPoint start = Centre(key);
  Press(start);
  MoveTo(Offset(start, 4, 0));
  Press(Offset(start, 4, 0), mbRight);
  EXPECT_EQ(rightClicked, std::vector<TKey*>{key});
  Release(Offset(start, 4, 0), mbRight);
  MoveTo(At(201, 101));
  EXPECT_EQ(key->Left(), (200 - 16) / 4);
  Release(At(201, 101));
  EXPECT_TRUE(clicked.empty());
}

TEST_F(LayoutEditorMouse, DragEndingOffTheKeyLeavesNoDragBehind) {
  TKey* dragged = AddKey(10, 10);
  TKey* other = AddKey(50, 20);
  // The limit holds the key at the left edge while the cursor goes on, so
  // the release is off the key and no click ends the drag.
  TPoint start = Centre(dragged);
  Press(start);
  MoveTo(Offset(start, -10, 0));
  MoveTo(At(-60, 40));
  EXPECT_EQ(dragged->Left(), 0);
  Release(At(-60, 40));
  EXPECT_TRUE(clicked.empty());
  // Moving over keys without a button moves none of them.
  MoveTo(Centre(other));
  MoveTo(Offset(Centre(other), 10, 5));
  MoveTo(Centre(dragged));
  EXPECT_EQ(other->Left(), 50);
  EXPECT_EQ(other->Top(), 20);
  EXPECT_EQ(dragged->Left(), 0);
  // And the next plain click is a click.
  ASSERT_TRUE(Tap(*other->Control));
  EXPECT_EQ(clicked, std::vector<TKey*>{other});
  ASSERT_TRUE(Tap(*dragged->Control));
  EXPECT_EQ(clicked, (std::vector<TKey*>{other, dragged}));
}

TEST_F(LayoutEditorMouse, HandlersMayDeleteTheKeyTheyAreToldOf) {
  // An application's "delete key" command, on a click or from the right
  // button; the sanitizers see any use of the freed key or control.
  panel.OnKeyClicked = TKeyClickedEvent::Function([this](TKey* key) { panel.DeleteKey(key); });
  panel.OnKeyRightClicked = TKeyClickedEvent::Function([this](TKey* key) { panel.DeleteKey(key); });
  TKey* kept = AddKey(40, 40);
  TKey* left = AddKey(10, 10);
  EXPECT_TRUE(Tap(*left->Control));
  TKey* right = AddKey(20, 20);
  EXPECT_TRUE(Tap(*right->Control, mbRight));
  ASSERT_EQ(panel.KeyCount(), 1);
  EXPECT_EQ(panel.GetKey(0), kept);
  EXPECT_EQ(panel.ControlCount(), 439 + 1);
  // A right press during a drag may delete the dragged key too.
  TPoint start = Centre(kept);
  Press(start);
  MoveTo(Offset(start, 5, 5));
  Press(Offset(start, 5, 5), mbRight);
  MoveTo(Offset(start, 30, 30));
  Release(Offset(start, 30, 30), mbRight);
  Release(Offset(start, 30, 30));
  EXPECT_EQ(panel.KeyCount(), 0);
  EXPECT_EQ(panel.ControlCount(), 439);
}

TEST_F(LayoutEditorMouse, DeletingTheDraggedKeyEndsTheDrag) {
  // The pressed control goes mid-drag, so its release never comes; moving
  // over another key afterwards with no button held must not drag it.
  panel.OnKeyRightClicked = TKeyClickedEvent::Function([this](TKey* key) { panel.DeleteKey(key); });
  TKey* other = AddKey(60, 40);
  TKey* dragged = AddKey(10, 10);
  TPoint start = Centre(dragged);
  Press(start);
  MoveTo(Offset(start, 5, 5));
  Press(Offset(start, 5, 5), mbRight);
  Release(Offset(start, 5, 5), mbRight);
  Release(Offset(start, 5, 5));
  ASSERT_EQ(panel.KeyCount(), 1);
  MoveTo(Centre(other));
  MoveTo(Offset(Centre(other), 12, 12));
  EXPECT_EQ(other->Left(), 60);
  EXPECT_EQ(other->Top(), 40);
  ASSERT_TRUE(Tap(*other->Control));
  EXPECT_EQ(clicked, std::vector<TKey*>{other});
}

TEST_F(LayoutEditorMouse, UnassignedEventsAreNotRaised) {
  panel.OnKeyClicked = {};
  panel.OnKeyRightClicked = {};
  TKey* key = AddKey(10, 10);
  EXPECT_TRUE(Tap(*key->Control));
  EXPECT_TRUE(Tap(*key->Control, mbRight));
}

TEST_F(LayoutEditorMouse, HandlersNeedAKeyControlAsSender) {
  EXPECT_THROW(panel.BtnClick(&panel), EInvalidCast);
  EXPECT_THROW(panel.BtnMouseDown(&panel, mbRight, {}, 0, 0), EInvalidCast);
}

}  // namespace
