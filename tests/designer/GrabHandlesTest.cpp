// The selection's grab handles: a control of the designer window drawn
// over the selected control, following it wherever it goes, never in the
// form file and never in the way of the mouse; a drag of one sizes the
// selection from that side or corner. Delete deletes the selection with its
// handles, and the arrow keys move it or, with Shift, size it.

#include <gtest/gtest.h>

#include "designer/DesignerFixture.h"
#include "support/TempDir.h"
#include "tastora/platform/forms/ScriptedUser.h"
#include "tastora/platform/input/Mouse.h"
#include "tastora/platform/input/Screen.h"
#include "tastora/platform/render/Image.h"
#include "tastora/platform/streaming/SafeSave.h"

using namespace tastora;
using namespace tastora::test;

namespace {

class GrabHandlesTest : public DesignerFixture {
 protected:
  designer::TGrabHandles& Handles() { return host->Handles(); }
  // The handles stand two pixels around control, on top of the desk.
  void ExpectAround(const TControl& control) {
    ASSERT_TRUE(Handles().Visible());
    EXPECT_EQ(Handles().Target(), &control);
    TPoint target = BoundsOriginOnScreen(control);
    TPoint handles = BoundsOriginOnScreen(Handles());
    EXPECT_EQ(handles.x, target.x - 2);
    EXPECT_EQ(handles.y, target.y - 2);
    EXPECT_EQ(Handles().Width(), control.Width() + 4);
    EXPECT_EQ(Handles().Height(), control.Height() + 4);
    TWinControl& desk = *Handles().Parent();
    EXPECT_EQ(desk.Controls(desk.ControlCount() - 1), &Handles());
  }
};

TEST_F(GrabHandlesTest, TheHandlesFollowTheSelectionWhereverItGoes) {
  auto* keyboard = static_cast<TControl*>(host->Drop("TTastora", {16, 16}));
  ExpectAround(*keyboard);
  auto* button = static_cast<TControl*>(host->Drop("TButton", {16, 200}));
  ExpectAround(*button);
  // Dragged: the handles move with every step, not only at the release.
  TPoint at = CentreOnScreen(*button);
  Press(at);
  MoveTo({at.x + 40, at.y});
  ExpectAround(*button);
  Release({at.x + 40, at.y});
  EXPECT_EQ(button->Left(), 56);
  // Resized and moved from the inspector.
  Designer().Select(keyboard);
  ExpectAround(*keyboard);
  host->SetProperty("Width", "300");
  host->SetProperty("Top", "40");
  ExpectAround(*keyboard);
  // The form moves on the desk: the handles keep to the keyboard on it.
  Designer().Select(&Form());
  EXPECT_FALSE(Handles().Visible());
  host->SetProperty("Left", "64");
  Designer().Select(keyboard);
  ExpectAround(*keyboard);
  // Freed by other means than Delete: the handles go with it.
  Designer().Select(button);
  delete button;
  EXPECT_EQ(Handles().Target(), nullptr);
  EXPECT_FALSE(Handles().Visible());
  // A new form leaves nothing selected but the form.
  Designer().Select(keyboard);
  Designer().New();
  EXPECT_FALSE(Handles().Visible());
}

TEST_F(GrabHandlesTest, TheHandlesBelongToTheWindowAndLetTheMouseThrough) {
  auto* button = static_cast<TControl*>(host->Drop("TButton", {16, 16}));
  EXPECT_EQ(Handles().Owner(), &host->Window());
  TTempDir dir;
  Designer().Save(dir.File("form.txt"), true);
  EXPECT_EQ(LoadBytes(dir.File("form.txt")).find("Grab"), std::string::npos);
  // A press on the handles' corner inside the button reaches the button.
  Designer().Select(&Form());
  Designer().Select(button);
  TPoint corner = button->ClientToScreen({1, 1});
  EXPECT_EQ(Screen().ControlAtPos(corner), button);
  Designer().Select(&Form());
  Press(corner);
  Release(corner);
  EXPECT_EQ(Designer().Selection(), button);
}

// An empty keyboard is the colour of the form; its handles and the dotted
// line around it show where it is.
TEST_F(GrabHandlesTest, AnEmptyKeyboardShowsByItsHandlesAndOutline) {
  auto* keyboard = static_cast<TControl*>(host->Drop("TTastora", {40, 40}));
  TImage image = host->Render();
  auto at = [&](int x, int y) {
    TPoint p = keyboard->ClientToScreen({x, y});
    return image.Pixel(p.x - host->Window().Left(), p.y - host->Window().Top());
  };
  int w = keyboard->Width(), h = keyboard->Height();
  for (TPoint p : {TPoint{-2, -2}, TPoint{w / 2, -2}, TPoint{w + 1, -2}, TPoint{-2, h / 2}, TPoint{w + 1, h / 2},
                   TPoint{-2, h + 1}, TPoint{w / 2, h + 1}, TPoint{w + 1, h + 1}})
    EXPECT_EQ(at(p.x, p.y), ColorToRGB(clBlack)) << p.x << "," << p.y;
  // The dotted line: every other pixel just outside the edges.
  int black = 0;
  for (int x = 10; x < 30; ++x) black += at(x, -1) == ColorToRGB(clBlack);
  EXPECT_EQ(black, 10);
  // Inside, the keyboard shows as it is.
  EXPECT_EQ(at(w / 2, h / 2), ColorToRGB(clBtnFace));
  EXPECT_EQ(at(4, 4), ColorToRGB(clBtnFace));
}

TEST_F(GrabHandlesTest, DeleteDeletesTheSelectedComponentButNotTheForm) {
  auto* edit = static_cast<TControl*>(host->Drop("TEdit", {16, 16}));
  auto* keyboard = static_cast<TTastora*>(host->Drop("TTastora", {16, 80}));
  host->SetProperty("LinkedControl", "Edit1");
  Designer().Save(TTempDir().File("x.dfm"), false);  // unmodified from here
  Designer().Select(edit);
  EXPECT_TRUE(person::PressKey(host->Window(), VK_DELETE));
  EXPECT_EQ(Form().FindComponent("Edit1"), nullptr);
  EXPECT_EQ(keyboard->LinkedControl(), nullptr);
  EXPECT_EQ(Designer().Selection(), &Form());
  EXPECT_FALSE(Handles().Visible());
  EXPECT_TRUE(Designer().IsModified());
  EXPECT_EQ(host->Inspector().Title(), "Form1: TForm");
  // The form stays, and so does the keyboard.
  EXPECT_FALSE(person::PressKey(host->Window(), VK_DELETE));
  EXPECT_EQ(Designer().Form()->FindComponent("Tastora1"), keyboard);
  // A new name takes the deleted one's place.
  EXPECT_EQ(host->Drop("TEdit", {16, 16})->Name(), "Edit1");
}

// A handle's middle, on the screen.
TPoint HandleCentre(const designer::TGrabHandles& handles, int index) {
  TRect r = handles.HandleRect(index);
  return handles.ClientToScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
}

// Each handle moves its own edges onto the grid line nearest the pointer,
// and only those. The button stands at 16, 16, 75 x 25: its right edge at
// 91 and its bottom at 41 are off the grid.
TEST_F(GrabHandlesTest, ADraggedHandleSizesFromItsSideOrCornerOntoTheGrid) {
  struct TCase {
    int Handle;
    TRect Bounds;  // after a drag of 24, 16
  };
  const TCase cases[] = {
      {0, {40, 32, 91, 41}}, {1, {16, 32, 91, 41}}, {2, {16, 32, 112, 41}}, {3, {40, 16, 91, 41}},
      {4, {16, 16, 112, 41}}, {5, {40, 16, 91, 56}}, {6, {16, 16, 91, 56}}, {7, {16, 16, 112, 56}},
  };
  auto* button = static_cast<TControl*>(host->Drop("TButton", {16, 16}));
  for (const TCase& c : cases) {
    button->SetBounds(16, 16, 75, 25);
    Designer().Select(button);
    Designer().Save(TTempDir().File("x.dfm"), false);  // unmodified from here
    TPoint from = HandleCentre(Handles(), c.Handle);
    Drag(from, {from.x + 24, from.y + 16});
    TRect bounds{button->Left(), button->Top(), button->Left() + button->Width(), button->Top() + button->Height()};
    EXPECT_EQ(bounds, c.Bounds) << "handle " << c.Handle;
    EXPECT_EQ(Designer().Selection(), button);
    EXPECT_TRUE(Designer().IsModified()) << "handle " << c.Handle;
    ExpectAround(*button);
  }
}

TEST_F(GrabHandlesTest, SizingKeepsTheMinimumAndASmallMoveChangesNothing) {
  auto* button = static_cast<TControl*>(host->Drop("TButton", {16, 16}));
  auto* edit = static_cast<TControl*>(host->Drop("TEdit", {16, 48}));
  Designer().Select(button);
  // The right edge dragged far past the left one stops a minimum away.
  TPoint right = HandleCentre(Handles(), 4);
  Drag(right, {right.x - 200, right.y});
  EXPECT_EQ(button->Left(), 16);
  EXPECT_EQ(button->Width(), designer::TDesignerHost::kMinSize);
  // The top edge dragged below the bottom one, likewise.
  TPoint top = HandleCentre(Handles(), 1);
  Drag(top, {top.x, top.y + 200});
  EXPECT_EQ(button->Top() + button->Height(), 41);
  EXPECT_EQ(button->Height(), designer::TDesignerHost::kMinSize);
  // Two pixels are a press, not a drag.
  Designer().Save(TTempDir().File("x.dfm"), false);
  TPoint corner = HandleCentre(Handles(), 7);
  Drag(corner, {corner.x + 2, corner.y + 2});
  EXPECT_EQ(button->Width(), designer::TDesignerHost::kMinSize);
  EXPECT_FALSE(Designer().IsModified());
  // The part of a handle outside the control grabs it too, though the edit
  // lies below; away from the handles, a press selects what is there.
  edit->SetBounds(16, 48, 121, 21);
  Designer().Select(edit);
  TPoint outside = Handles().ClientToScreen({0, 0});
  EXPECT_NE(Screen().ControlAtPos(outside), edit);
  Drag(outside, {outside.x - 16, outside.y - 8});
  EXPECT_EQ(edit->Left(), 0);
  EXPECT_EQ(edit->Top(), 40);
  EXPECT_EQ(edit->Left() + edit->Width(), 137);
  Tap(*button);
  EXPECT_EQ(Designer().Selection(), button);
}

// Arrows move the selection to the next grid point that way; Shift moves
// its right or bottom edge instead; Ctrl goes by one pixel.
TEST_F(GrabHandlesTest, ArrowKeysMoveAndShiftArrowsSizeTheSelection) {
  struct TCase {
    uint16_t Key;
    TShiftState Shift;
    TRect Bounds;  // from 17, 16, 75 x 25
  };
  const TCase cases[] = {
      {VK_LEFT, {}, {16, 16, 91, 41}},
      {VK_RIGHT, {}, {24, 16, 99, 41}},
      {VK_UP, {}, {17, 8, 92, 33}},
      {VK_DOWN, {}, {17, 24, 92, 49}},
      {VK_LEFT, {ssCtrl}, {16, 16, 91, 41}},
      {VK_DOWN, {ssCtrl}, {17, 17, 92, 42}},
      {VK_RIGHT, {ssShift}, {17, 16, 96, 41}},
      {VK_LEFT, {ssShift}, {17, 16, 88, 41}},
      {VK_UP, {ssShift}, {17, 16, 92, 40}},
      {VK_DOWN, {ssShift}, {17, 16, 92, 48}},
      {VK_RIGHT, {ssShift, ssCtrl}, {17, 16, 93, 41}},
  };
  auto* button = static_cast<TControl*>(host->Drop("TButton", {16, 16}));
  for (const TCase& c : cases) {
    button->SetBounds(17, 16, 75, 25);
    EXPECT_TRUE(person::PressKey(host->Window(), c.Key, c.Shift));
    TRect bounds{button->Left(), button->Top(), button->Left() + button->Width(), button->Top() + button->Height()};
    EXPECT_EQ(bounds, c.Bounds) << "key " << c.Key << " shift " << c.Shift.Bits();
    ExpectAround(*button);
  }
  // Never smaller than the minimum.
  button->SetBounds(16, 16, 10, 10);
  EXPECT_TRUE(person::PressKey(host->Window(), VK_LEFT, {ssShift}));
  EXPECT_EQ(button->Width(), designer::TDesignerHost::kMinSize);
  // The form itself stays where it is.
  Designer().Select(&Form());
  int left = Form().Left();
  person::PressKey(host->Window(), VK_RIGHT);
  EXPECT_EQ(Form().Left(), left);
}

}  // namespace
