/*
 * Sends mouse and finger events into a small tree of controls and checks which control receives
 * them, in what order and with which coordinates. Screen finds the control under a point among its
 * roots; a press then captures that control, and later moves and the release go to it until the
 * button or finger lifts. Handlers put on the controls write each event to a log that the tests
 * compare as text. The last tests switch controls to design mode, where a designer object receives
 * the events instead. Points passed in are screen coordinates, while handlers see client
 * coordinates.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tastora/platform/controls/Menus.h"
#include "tastora/platform/controls/Panel.h"
#include "tastora/platform/controls/SpeedButton.h"
#include "tastora/platform/input/Mouse.h"

using namespace tastora;

namespace {

// A form-like root at (100, 50) with a one-pixel bevel, holding a panel
// with a button, and a button of its own.
class InputDispatch : public ::testing::Test {
 protected:
  void SetUp() override {
    root = new TPanel(nullptr);
    root->SetBounds(100, 50, 300, 200);  // client origin (101, 51)
    inner = new TPanel(root);
    inner->SetParent(root);
    inner->SetBounds(10, 10, 100, 100);  // client origin (111, 61)
    // Without a bevel the client area starts at the panel's own corner, so the button stands at
    // 111 + 20 = 131 across and 61 + 20 = 81 down.
    inner->SetBevelOuter(bvNone);
    button = new TSpeedButton(root);
    button->SetParent(inner);
    button->SetBounds(20, 20, 40, 30);  // on screen (131, 81) to (171, 111)
    other = new TSpeedButton(root);
    other->SetParent(root);
    other->SetBounds(150, 10, 50, 50);  // on screen (251, 61)
    // Hit tests start from the registered roots, so the tree cannot be reached before this call.
    Screen().AddRoot(root);
    Record(button, "button");
    Record(other, "other");
    Record(inner, "inner");
  }
  // Deleting the root frees the controls it owns and takes it off the screen's list, so the next
  // test starts without it.
  void TearDown() override { delete root; }

  // Gives a control four handlers that log its name, the button number, client coordinates and an
  // L while the left button is held, as in "button down 0 3,3 L". The name is captured by value
  // because the handlers outlive this call. A test that assigns its own handler afterwards
  // replaces the logging for that event.
  void Record(TControl* c, std::string name) {
    c->OnMouseDown = TMouseEvent::Function([this, name](TObject*, TMouseButton b, TShiftState s, int x, int y) {
      log.push_back(name + " down " + std::to_string(b) + " " + std::to_string(x) + "," + std::to_string(y) +
                    (s.Contains(ssLeft) ? " L" : ""));
    });
    c->OnMouseMove = TMouseMoveEvent::Function([this, name](TObject*, TShiftState s, int x, int y) {
      log.push_back(name + " move " + std::to_string(x) + "," + std::to_string(y) + (s.Contains(ssLeft) ? " L" : ""));
    });
    c->OnMouseUp = TMouseEvent::Function([this, name](TObject*, TMouseButton b, TShiftState s, int x, int y) {
      log.push_back(name + " up " + std::to_string(b) + " " + std::to_string(x) + "," + std::to_string(y) +
                    (s.Contains(ssLeft) ? " L" : ""));
    });
    c->OnClick = TNotifyEvent::Function([this, name](TObject*) { log.push_back(name + " click"); });
  }

  TPanel* root = nullptr;
  TPanel* inner = nullptr;
  TSpeedButton* button = nullptr;
  TSpeedButton* other = nullptr;
  std::vector<std::string> log;
};

TEST_F(InputDispatch, HitTestFindsTheTopmostVisibleEnabledControl) {
  // One pixel inside the button's corner at (131, 81); the next point, one pixel left of its edge,
  // belongs to inner.
  EXPECT_EQ(Screen().ControlAtPos({132, 82}), button);
  EXPECT_EQ(Screen().ControlAtPos({130, 82}), inner);
  // The bevel is part of the root itself, so its outermost pixel still hits it.
  EXPECT_EQ(Screen().ControlAtPos({100, 50}), root);
  EXPECT_EQ(Screen().ControlAtPos({99, 50}), nullptr);
  EXPECT_EQ(Screen().ControlAtPos({251, 61}), other);
  // A disabled control is passed over and its parent is hit in its place.
  button->SetEnabled(false);
  EXPECT_EQ(Screen().ControlAtPos({132, 82}), inner);
  button->SetEnabled(true);
  // Hiding the panel takes the button inside it out of reach too, so the root is hit.
  inner->SetVisible(false);
  EXPECT_EQ(Screen().ControlAtPos({132, 82}), root);
  inner->SetVisible(true);
  // A control added later lies on top.
  auto* cover = new TSpeedButton(root);
  cover->SetParent(inner);
  cover->SetBounds(0, 0, 100, 100);
  EXPECT_EQ(Screen().ControlAtPos({132, 82}), cover);
  delete cover;
  EXPECT_EQ(Screen().ControlAtPos({132, 82}), button);
}

TEST_F(InputDispatch, ChildrenAreHitOnlyInsideTheParentsClientArea) {
  // A child that reaches into the bevel of its parent is not hit there.
  other->SetBounds(-5, -5, 20, 20);
  // The control now covers the screen from (96, 46), but the root's bevel cuts it off until the
  // client origin at (101, 51).
  EXPECT_EQ(Screen().ControlAtPos({100, 50}), root);
  EXPECT_EQ(Screen().ControlAtPos({101, 51}), other);
}

TEST_F(InputDispatch, TopmostRootWinsAndRootsLeaveWhenDestroyed) {
  auto* popup = new TPanel(nullptr);
  popup->SetBounds(120, 70, 50, 50);
  // A newly added root goes on top, so the popup hides the button until the other root is brought
  // to the front.
  Screen().AddRoot(popup);
  EXPECT_EQ(Screen().ControlAtPos({132, 82}), popup);
  Screen().BringToFront(root);
  EXPECT_EQ(Screen().ControlAtPos({132, 82}), button);
  delete popup;
  EXPECT_FALSE(Screen().HasRoot(popup));
  // A root that gets a parent no longer counts as top-level.
  EXPECT_EQ(Screen().ControlAtPos({132, 82}), button);
}

TEST_F(InputDispatch, ModalRootTakesAllInput) {
  TPanel dialog(nullptr);
  dialog.SetBounds(500, 500, 50, 50);
  // The dialog was never added as a root; BeginModal alone makes it reachable and shuts out the
  // rest, so a point over the button finds nothing.
  Screen().BeginModal(&dialog);
  EXPECT_EQ(Screen().ControlAtPos({132, 82}), nullptr);
  EXPECT_EQ(Screen().ControlAtPos({510, 510}), &dialog);
  Screen().EndModal(&dialog);
  EXPECT_EQ(Screen().ControlAtPos({132, 82}), button);
}

TEST_F(InputDispatch, PressMoveReleaseClickInOrderInClientCoordinates) {
  Press({134, 84});
  MoveTo({139, 89});
  Release({140, 90});
  // Offsets from the button's origin at (131, 81): 134 - 131 = 3, 139 - 131 = 8 and 140 - 131 = 9.
  // The release carries no L because the button is already up by then, and the click comes after
  // it.
  std::vector<std::string> expected = {"button down 0 3,3 L", "button move 8,8 L", "button up 0 9,9", "button click"};
  EXPECT_EQ(log, expected);
  EXPECT_EQ(Mouse.CursorPos(), (TPoint{140, 90}));
  EXPECT_EQ(Mouse.Capture(), nullptr);
}

TEST_F(InputDispatch, PressedControlCapturesMovesAndReleaseOutsideIt) {
  Press({134, 84});
  EXPECT_EQ(Mouse.Capture(), button);
  MoveTo({260, 70});  // over other
  Release({260, 70});
  // Coordinates stay relative to the captured button, so they can leave its bounds: 260 - 131 =
  // 129 and 70 - 81 = -11. No click follows, because the release is not over the button.
  std::vector<std::string> expected = {"button down 0 3,3 L", "button move 129,-11 L", "button up 0 129,-11"};
  EXPECT_EQ(log, expected);
  // Without a button held, moves go to the control under the cursor.
  log.clear();
  MoveTo({260, 70});
  EXPECT_EQ(log, std::vector<std::string>{"other move 9,9"});
}

TEST_F(InputDispatch, ReleaseBackOverThePressedControlClicks) {
  Press({134, 84});
  MoveTo({260, 70});
  MoveTo({135, 85});
  // Only the place of the release decides on the click; having left the control in between does
  // not cancel it.
  Release({135, 85});
  EXPECT_EQ(log.back(), "button click");
}

TEST_F(InputDispatch, EachFingerIsAPointerOfItsOwnThatCapturesItsControl) {
  std::vector<TPointerId> pointers;
  // These handlers replace the logging ones, so the log below has no "up" lines and the pointer
  // ids are collected instead.
  for (TControl* c : {static_cast<TControl*>(button), static_cast<TControl*>(other)})
    c->OnMouseUp = TMouseEvent::Function(
        [&](TObject*, TMouseButton, TShiftState, int, int) { pointers.push_back(DispatchedPointer()); });
  PointerDown(7, {134, 84});
  PointerDown(9, {260, 70});
  // Finger 9 and the mouse now both hold other, each with a capture of its own.
  Press({260, 70});  // the mouse as well, on the same control
  EXPECT_EQ(PointerCapture(7), button);
  EXPECT_EQ(PointerCapture(9), other);
  EXPECT_EQ(Mouse.Capture(), other);
  // Each finger's moves and lift go to the control it pressed, wherever they
  // are, and a lift over that control clicks it.
  PointerMove(9, {134, 84});
  PointerUp(7, {135, 85});
  // This finger lifts over button while holding other, so it clicks neither. The "other click" in
  // the log comes from the mouse release.
  PointerUp(9, {134, 84});
  Release({260, 70});
  EXPECT_EQ(pointers, (std::vector<TPointerId>{7, 9, kMousePointer}));
  // The move of finger 9 is measured from other's origin at (251, 61): 134 - 251 = -117 and 84 -
  // 61 = 23.
  EXPECT_EQ(log, (std::vector<std::string>{"button down 0 3,3 L", "other down 0 9,9 L", "other down 0 9,9 L",
                                           "other move -117,23 L", "button click", "other click"}));
  EXPECT_EQ(PointerCapture(7), nullptr);
  // Outside a dispatch the current pointer reads as the mouse.
  EXPECT_EQ(DispatchedPointer(), kMousePointer);
}

TEST_F(InputDispatch, RightPressOpensThePopupMenuAfterOnMouseDown) {
  TPopupMenu menu(nullptr);
  menu.OnPopup = TNotifyEvent::Function([&](TObject*) { log.push_back("popup"); });
  button->SetPopupMenu(&menu);
  Press({134, 84}, mbRight);
  Release({134, 84}, mbRight);
  // The menu opens on the press, not on the release. The right button logs as 1 without an L, and
  // it raises no click.
  std::vector<std::string> expected = {"button down 1 3,3", "popup", "button up 1 3,3"};
  EXPECT_EQ(log, expected);
  EXPECT_EQ(menu.PopupComponent(), button);
  EXPECT_EQ(menu.PopupPoint(), (TPoint{134, 84}));
}

TEST_F(InputDispatch, HandlersMayFreeTheControl) {
  // The control dies inside its own release handler, so the click that would come next must be
  // dropped; only the press is left in the log.
  button->OnMouseUp = TMouseEvent::Function([&](TObject*, TMouseButton, TShiftState, int, int) {
    delete button;
    button = nullptr;
  });
  Press({134, 84});
  Release({134, 84});
  EXPECT_EQ(log, std::vector<std::string>{"button down 0 3,3 L"});

  // Freed while it holds the mouse: the rest goes nowhere.
  other->OnMouseDown = TMouseEvent::Function([&](TObject*, TMouseButton, TShiftState, int, int) {
    delete other;
    other = nullptr;
  });
  Press({260, 70});
  // Deleting the control inside its press handler must also clear the capture, or the next move
  // would go to a freed object.
  EXPECT_EQ(Mouse.Capture(), nullptr);
  MoveTo({261, 71});
  Release({261, 71});
  TPopupMenu menu(nullptr);
  inner->SetPopupMenu(&menu);
  inner->OnMouseDown = TMouseEvent::Function([&](TObject*, TMouseButton, TShiftState, int, int) {
    delete inner;
    inner = nullptr;
  });
  // The point lies in inner but outside the button. Its handler frees the panel before the popup
  // step, so the menu never gets a component.
  Press({115, 65}, mbRight);
  EXPECT_EQ(menu.PopupComponent(), nullptr);
}

TEST_F(InputDispatch, TapPressesAndReleasesAtTheCentre) {
  EXPECT_TRUE(Tap(*button));
  // The centre of a 40 by 30 button is 20,15, which is (131 + 20, 81 + 15) = (151, 96) on the
  // screen.
  std::vector<std::string> expected = {"button down 0 20,15 L", "button up 0 20,15", "button click"};
  EXPECT_EQ(log, expected);
  EXPECT_EQ(Mouse.CursorPos(), (TPoint{151, 96}));
  button->SetEnabled(false);
  log.clear();
  // Tap reports that the control was not reached, yet the press and release still happen at that
  // point and click the panel beneath.
  EXPECT_FALSE(Tap(*button));
  EXPECT_EQ(log.back(), "inner click");
}

TEST_F(InputDispatch, ClickHandlerMayDispatchAgain) {
  int clicks = 0;
  button->OnClick = TNotifyEvent::Function([&](TObject*) {
    // The inner tap runs to its end inside the outer one's click. The count guards against endless
    // nesting and shows that the outer click is not raised again.
    if (++clicks == 1) Tap(*other);
  });
  Tap(*button);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(log.back(), "other click");
}


// A designer's side of the dispatch, recording what reaches it.
class RecordingDesignInput : public TDesignInput {
 public:
  // Unlike the handlers of the fixture, the designer gets screen coordinates, so the log shows
  // 134,84 rather than 3,3.
  void DesignMouseDown(TControl& control, TMouseButton button, TShiftState, TPoint screen) override {
    log.push_back("design down " + std::to_string(button) + " " + control.Name() + " " + At(screen));
  }
  void DesignMouseMove(TControl& control, TShiftState, TPoint screen) override {
    log.push_back("design move " + control.Name() + " " + At(screen));
  }
  void DesignMouseUp(TControl& control, TMouseButton button, TShiftState, TPoint screen) override {
    log.push_back("design up " + std::to_string(button) + " " + control.Name() + " " + At(screen));
  }
  static std::string At(TPoint p) { return std::to_string(p.x) + "," + std::to_string(p.y); }
  std::vector<std::string> log;
};

TEST_F(InputDispatch, DesignedControlsGiveTheirMouseEventsToTheDesigner) {
  RecordingDesignInput design;
  // The designer is a global setting and this one is a local object, so the previous one is put
  // back before the test ends.
  TDesignInput* previous = SetDesignInput(&design);
  button->SetName("Button");
  TPopupMenu menu(nullptr);
  menu.OnPopup = TNotifyEvent::Function([&](TObject*) { log.push_back("popup"); });
  button->SetPopupMenu(&menu);
  // Design mode set on the root reaches the button through ownership.
  root->SetDesigning(true);

  // A left click with a move: captured by the designer, no handler, no click.
  Press({134, 84});
  MoveTo({300, 200});
  Release({135, 85});
  // A right click: no popup menu either.
  Press({134, 84}, mbRight);
  Release({134, 84}, mbRight);
  std::vector<std::string> expected = {"design down 0 Button 134,84", "design move Button 300,200",
                                       "design up 0 Button 135,85", "design down 1 Button 134,84",
                                       "design up 1 Button 134,84"};
  EXPECT_EQ(design.log, expected);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(menu.PopupComponent(), nullptr);

  // Without a designer the events go nowhere.
  SetDesignInput(nullptr);
  // The button is still in design mode, so its own handlers stay silent even with no designer to
  // take the events.
  Tap(*button);
  EXPECT_TRUE(log.empty());

  // Once out of design mode the control has its events back.
  SetDesignInput(&design);
  root->SetDesigning(false);
  Tap(*button);
  EXPECT_EQ(log.back(), "button click");
  // The size is unchanged, so the last tap did not reach the designer although it is set again.
  EXPECT_EQ(design.log.size(), expected.size());
  SetDesignInput(previous);
}

TEST_F(InputDispatch, ComponentsMadeForADesignedOwnerAreDesignedToo) {
  root->SetDesigning(true);
  auto* late = new TSpeedButton(inner);  // owned by a designed owner, as a keyboard's key controls are
  EXPECT_TRUE(late->IsDesigning());
  auto* plain = new TSpeedButton(nullptr);
  EXPECT_FALSE(plain->IsDesigning());
  // Joining a designed owner passes the mode on, and the root now frees this component as well.
  root->InsertComponent(plain);
  EXPECT_TRUE(plain->IsDesigning());
}

}  // namespace
