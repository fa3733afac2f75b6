#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tastora/platform/controls/CheckBox.h"
#include "tastora/platform/controls/ControlMetrics.h"
#include "tastora/platform/controls/ListBox.h"
#include "tastora/platform/forms/Form.h"
#include "tastora/platform/forms/ScriptedUser.h"
#include "tastora/platform/input/Mouse.h"
#include "tastora/platform/input/Screen.h"
#include "tastora/platform/streaming/FormStream.h"

using namespace tastora;

namespace {

// A shown form with a list of 30 items, far more than its box shows, and
// a check box; their events go into a log.
class ListAndCheckBox : public ::testing::Test {
 protected:
  void SetUp() override {
    form = std::make_unique<TForm>(nullptr);
    form->SetBounds(50, 40, 300, 260);
    list = new TListBox(form.get());
    list->SetParent(form.get());
    list->SetBounds(8, 8, 120, 100);
    for (int i = 0; i < 30; ++i) list->Items().Add("item" + std::to_string(i));
    list->OnClick = TNotifyEvent::Function([this](TObject*) { log.push_back("click " + std::to_string(list->ItemIndex())); });
    list->OnDblClick = TNotifyEvent::Function([this](TObject*) { log.push_back("dblclick " + std::to_string(list->ItemIndex())); });
    check = new TCheckBox(form.get());
    check->SetParent(form.get());
    check->SetBounds(140, 8, 100, 17);
    check->SetCaption("&Bold");
    check->OnClick = TNotifyEvent::Function([this](TObject*) { log.push_back(check->Checked() ? "checked" : "unchecked"); });
    form->Show();
    list->SetFocus();
  }
  void TearDown() override { form->Hide(); }

  std::unique_ptr<TForm> form;
  TListBox* list = nullptr;
  TCheckBox* check = nullptr;
  std::vector<std::string> log;
};

TEST_F(ListAndCheckBox, KeysMoveTheSelectionAndKeepItInView) {
  int rows = list->VisibleRows();
  ASSERT_LT(rows, 30);
  ASSERT_TRUE(list->HasScrollBar());
  struct {
    uint16_t Key;
    int Index;
  } const steps[] = {{VK_DOWN, 0}, {VK_DOWN, 1}, {VK_END, 29}, {VK_UP, 28}, {VK_HOME, 0},
                     {VK_NEXT, rows - 1}, {VK_NEXT, 2 * (rows - 1)}, {VK_PRIOR, rows - 1}, {VK_UP, rows - 2}};
  for (const auto& s : steps) {
    person::PressKey(*form, s.Key);
    EXPECT_EQ(list->ItemIndex(), s.Index) << s.Key;
    // The selection always shows.
    EXPECT_GT(list->ItemRect(s.Index).Height(), 0) << s.Key;
  }
  EXPECT_EQ(log.size(), std::size(steps));
  // A key that changes nothing raises nothing.
  person::PressKey(*form, VK_HOME);
  log.clear();
  person::PressKey(*form, VK_UP);
  EXPECT_TRUE(log.empty());
  // A typed letter goes to the next item that starts with it.
  person::Type(*form, "i");
  EXPECT_EQ(list->ItemIndex(), 1);
}

TEST_F(ListAndCheckBox, ClicksSelectDoubleClicksAndEnterChooseTheScrollBarScrolls) {
  person::Choose(*list, 2);
  EXPECT_EQ(log, std::vector<std::string>{"click 2"});
  person::DoubleClick(*list, 3);
  EXPECT_EQ(log, (std::vector<std::string>{"click 2", "click 3", "dblclick 3"}));
  // An item out of sight is reached with the scroll bar's arrow.
  log.clear();
  person::Choose(*list, 25);
  EXPECT_EQ(list->ItemIndex(), 25);
  EXPECT_GT(list->TopIndex(), 0);
  EXPECT_EQ(log, std::vector<std::string>{"click 25"});
  // A click on the track pages up without choosing anything.
  log.clear();
  int top = list->TopIndex();
  TRect thumb = list->ScrollBar().Thumb;
  person::ClickAt(*list, {(thumb.Left + thumb.Right) / 2, list->ScrollBar().Up.Bottom + 1});
  EXPECT_EQ(list->TopIndex(), std::max(0, top - list->VisibleRows()));
  EXPECT_EQ(list->ItemIndex(), 25);
  EXPECT_TRUE(log.empty());
  // Enter on a form without a default button chooses the selection.
  person::PressKey(*form, VK_RETURN);
  EXPECT_EQ(log, std::vector<std::string>{"dblclick 25"});
}

TEST_F(ListAndCheckBox, ProgramSettingsRaiseNothingAndOutOfRangeSelectsNone) {
  list->SetItemIndex(20);
  EXPECT_GE(20, list->TopIndex());
  EXPECT_LT(20, list->TopIndex() + list->VisibleRows());
  list->SetItemIndex(99);
  EXPECT_EQ(list->ItemIndex(), -1);
  list->SetTopIndex(1000);
  EXPECT_EQ(list->TopIndex(), 30 - list->VisibleRows());
  EXPECT_TRUE(log.empty());
  // A box tall enough for all items has no scroll bar and starts at the top.
  list->SetHeight(1000);
  EXPECT_FALSE(list->HasScrollBar());
  EXPECT_EQ(list->TopIndex(), 0);
}

TEST_F(ListAndCheckBox, ACheckBoxTogglesByClickAndSpaceAndTellsEveryChange) {
  person::Click(*check);
  EXPECT_TRUE(check->Checked());
  person::PressKey(*form, VK_SPACE);
  EXPECT_FALSE(check->Checked());
  check->SetChecked(true);
  check->SetChecked(true);
  EXPECT_EQ(log, (std::vector<std::string>{"checked", "unchecked", "checked"}));
  check->SetEnabled(false);
  person::Click(*check);
  EXPECT_TRUE(check->Checked());
}

TEST(ListBoxStreaming, ItemsAndSelectionComeFromAFormDescription) {
  TForm form(nullptr);
  ReadFormDescription(form, R"(object F: TForm
  object L: TListBox
    ItemIndex = 1
    Items.Strings = (
      'one'
      'two')
  end
  object C: TCheckBox
    Caption = 'Bold'
    Checked = True
  end
end
)");
  auto* list = As<TListBox>(form.FindComponent("L"));
  auto* check = As<TCheckBox>(form.FindComponent("C"));
  ASSERT_NE(list, nullptr);
  ASSERT_NE(check, nullptr);
  EXPECT_EQ(list->Items().Count(), 2);
  EXPECT_EQ(list->ItemIndex(), 1);
  EXPECT_TRUE(check->Checked());
}

}  // namespace

namespace {

// Touch mode for one test: rows and bars a finger wide, and presses beside
// a button or check box that go to it. The form shows before touch mode
// comes on, so that its controls keep their small sizes (a form first shown
// in touch mode makes them a finger large).
class TouchList : public ListAndCheckBox {
 protected:
  void SetUp() override {
    ListAndCheckBox::SetUp();
    ControlMetrics().Touch = true;
    list->SetHeight(200);
  }
  void TearDown() override {
    ListAndCheckBox::TearDown();
    ControlMetrics().Touch = false;
  }
};

}  // namespace

TEST_F(ListAndCheckBox, TheWheelAndADragOfTheRowsScrollTheListAndADragChoosesNothingMore) {
  TPoint centre = CentreOnScreen(*list);
  EXPECT_EQ(Wheel(centre, -kWheelNotch), list);
  EXPECT_EQ(list->TopIndex(), 3) << "three rows a notch";
  Wheel(centre, 100 * kWheelNotch);
  EXPECT_EQ(list->TopIndex(), 0);
  int h = list->ItemHeight();
  TPoint from = list->ClientToScreen({10, list->VisibleRows() * h - h / 2});
  Drag(from, {from.x, from.y - 4 * h}, 8);
  EXPECT_EQ(list->TopIndex(), 4) << "the rows follow the pointer";
  // With the mouse the press selected its item, as it always has; the drag
  // raised no click.
  EXPECT_EQ(list->ItemIndex(), list->VisibleRows() - 1);
  EXPECT_TRUE(log.empty());
}

TEST_F(TouchList, RowsAndTheBarAreAFingerWideAndATapSelectsOnItsLift) {
  EXPECT_GE(list->ItemHeight(), kTouchTarget);
  EXPECT_GE(list->ScrollBarRect().Width(), kTouchTarget);
  EXPECT_GE(list->ItemRect(0).Width(), 120 - 4 - kTouchTarget);
  int h = list->ItemHeight();
  // Every item can be reached by dragging: the last one too.
  for (int i = 0; i < 10; ++i) {
    TPoint from = list->ClientToScreen({10, list->VisibleRows() * h - 2});
    Drag(from, {from.x, from.y - list->VisibleRows() * h + 4}, 6);
  }
  EXPECT_EQ(list->TopIndex(), 30 - list->VisibleRows());
  EXPECT_EQ(list->ItemIndex(), -1) << "a finger that scrolls selects nothing";
  EXPECT_TRUE(log.empty());
  TPoint last = list->ClientToScreen({10, list->ItemRect(29).Top + h / 2});
  PointerDown(1, last);
  EXPECT_EQ(list->ItemIndex(), -1) << "not before the lift";
  PointerUp(1, last);
  EXPECT_EQ(list->ItemIndex(), 29);
  EXPECT_EQ(log, (std::vector<std::string>{"click 29"}));
  person::DoubleClickAt(*list, list->ScreenToClient(last));
  EXPECT_EQ(log.back(), "dblclick 29");
}

TEST_F(TouchList, APressBesideACheckBoxWithinAFingersWidthIsItsOwn) {
  // 17 pixels high at 8: a finger 14 pixels below it still means it.
  TPoint below = form->ClientToScreen({check->Left() + 5, check->Top() + check->Height() + 14});
  EXPECT_EQ(Screen().ControlAtPos(below), check);
  PointerDown(1, below);
  PointerUp(1, below);
  EXPECT_EQ(log, (std::vector<std::string>{"checked"}));
  // Beyond the finger's width, and for the list itself, nothing is grown.
  TPoint far = form->ClientToScreen({check->Left() + 5, check->Top() + kTouchTarget});
  EXPECT_EQ(Screen().ControlAtPos(far), form.get());
  EXPECT_EQ(TouchBounds(*list), list->BoundsRect());
  ControlMetrics().Touch = false;
  EXPECT_EQ(Screen().ControlAtPos(below), form.get()) << "only in touch mode";
}
