// The selection's grab handles: a control of the designer window drawn
// over the selected control, following it wherever it goes, never in the
// form file and never in the way of the mouse; and Delete, which deletes
// the selection with its handles.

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

}  // namespace
