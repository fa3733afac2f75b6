#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tastora/platform/controls/ActnList.h"
#include "tastora/platform/controls/Button.h"
#include "tastora/platform/controls/ComboBox.h"
#include "tastora/platform/controls/Menus.h"
#include "tastora/platform/controls/RadioGroup.h"
#include "tastora/platform/forms/Form.h"
#include "tastora/platform/forms/ScriptedUser.h"
#include "tastora/platform/input/Mouse.h"
#include "tastora/platform/streaming/FormStream.h"
#include "tastora/platform/streaming/FormText.h"

using namespace tastora;

namespace {

// A shown form with a radio group, a combo box and a button, and a log of
// their events.
class StdCtrls : public ::testing::Test {
 protected:
  void SetUp() override {
    form = new TForm(nullptr);
    form->SetBounds(50, 40, 400, 300);
    group = new TRadioGroup(form);
    group->SetParent(form);
    group->SetBounds(8, 8, 245, 254);
    group->SetColumns(2);
    for (const char* s : {"a", "b", "c", "d", "e"}) group->Items().Add(s);
    group->OnClick = TNotifyEvent::Function([this](TObject*) { log.push_back("click " + std::to_string(group->ItemIndex())); });
    combo = new TComboBox(form);
    combo->SetParent(form);
    combo->SetBounds(260, 8, 80, 21);
    combo->SetStyle(csDropDownList);
    for (const char* s : {"one", "two", "three"}) combo->Items().Add(s);
    combo->OnChange = TNotifyEvent::Function([this](TObject*) { log.push_back("change " + combo->Text()); });
    button = new TButton(form);
    button->SetParent(form);
    button->SetBounds(260, 200, 75, 25);
    form->Show();
  }
  void TearDown() override { delete form; }

  TForm* form = nullptr;
  TRadioGroup* group = nullptr;
  TComboBox* combo = nullptr;
  TButton* button = nullptr;
  std::vector<std::string> log;
};

TEST_F(StdCtrls, RadioGroupRaisesOnClickOnlyWhenItsIndexChanges) {
  group->SetItemIndex(2);
  group->SetItemIndex(2);
  group->SetItemIndex(99);  // taken to the last item
  group->SetItemIndex(-5);  // and to none
  EXPECT_EQ(log, (std::vector<std::string>{"click 2", "click 4", "click -1"}));
}

TEST_F(StdCtrls, RadioGroupItemsRunDownColumnsAndAClickSelectsOne) {
  // Three rows in the first column, two in the second.
  EXPECT_EQ(group->ItemRect(0).Left, group->ItemRect(2).Left);
  EXPECT_EQ(group->ItemRect(3).Top, group->ItemRect(0).Top);
  EXPECT_GT(group->ItemRect(3).Left, group->ItemRect(0).Right - 1);
  EXPECT_GT(group->ItemRect(1).Top, group->ItemRect(0).Top);
  person::Choose(*group, 4);
  person::Choose(*group, 4);
  person::Choose(*group, 1);
  // A click on the frame, away from every item, changes nothing.
  person::ClickAt(*group, {2, group->Height() - 2});
  EXPECT_EQ(log, (std::vector<std::string>{"click 4", "click 1"}));
  EXPECT_TRUE(group->Focused());
  // Arrow keys move the selection round.
  person::PressKey(*form, VK_UP);
  person::PressKey(*form, VK_UP);
  person::PressKey(*form, VK_UP);
  EXPECT_EQ(group->ItemIndex(), 3);
}

TEST_F(StdCtrls, RadioGroupReadFromAFormKeepsItsIndexUntilTheItemsAreThere) {
  TForm host(nullptr);
  int clicks = 0;
  ReadFormDescription(host, R"(object Host: TForm
  object Group: TRadioGroup
    ItemIndex = 1
    Items.Strings = (
      'x'
      'y')
  end
end
)");
  auto* read = As<TRadioGroup>(host.FindComponent("Group"));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->ItemIndex(), 1);
  EXPECT_EQ(read->Items().Count(), 2);
  read->OnClick = TNotifyEvent::Function([&](TObject*) { ++clicks; });
  read->SetItemIndex(0);
  EXPECT_EQ(clicks, 1);
}

TEST_F(StdCtrls, ComboBoxTellsOfTheUsersChoiceNotOfTheProgramsSetting) {
  EXPECT_EQ(combo->ItemIndex(), -1);
  EXPECT_EQ(combo->Text(), "");
  combo->SetItemIndex(1);
  EXPECT_EQ(combo->Text(), "two");
  combo->SetItemIndex(7);
  EXPECT_EQ(combo->ItemIndex(), -1);
  EXPECT_TRUE(log.empty());
  // Each arrow key in the list is a choice of its own.
  person::Choose(*combo, 2);
  EXPECT_FALSE(combo->DroppedDown());
  // Down at the last item stays there; no change, no event.
  person::PressKey(*form, VK_DOWN);
  person::PressKey(*form, VK_UP);
  EXPECT_EQ(log, (std::vector<std::string>{"change one", "change two", "change three", "change two"}));
  // Enter and Escape close an open list and press no button.
  button->SetDefault(true);
  form->SetModalResult(mrNone);
  person::Click(*combo);
  EXPECT_TRUE(combo->DroppedDown());
  EXPECT_TRUE(person::PressKey(*form, VK_RETURN));
  EXPECT_FALSE(combo->DroppedDown());
  EXPECT_EQ(form->ModalResult(), mrNone);
}

TEST_F(StdCtrls, ComboBoxListOpensOnTopAndAClickOnAnItemChoosesIt) {
  person::Click(*combo);
  TComboListBox* list = combo->ListBox();
  ASSERT_NE(list, nullptr);
  // Below the box, on top of everything, as wide as the box.
  EXPECT_EQ(BoundsOriginOnScreen(*list), combo->ClientToScreen({0, combo->Height()}));
  EXPECT_EQ(list->Width(), combo->Width());
  EXPECT_EQ(Screen().ControlAtPos(CentreOnScreen(*list)), list);
  int h = combo->ItemHeight();
  person::ClickAt(*list, {5, 1 + h + h / 2});
  EXPECT_EQ(combo->ItemIndex(), 1);
  EXPECT_EQ(combo->ListBox(), nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"change two"}));
  // Tab away from an open list closes it.
  person::Click(*combo);
  person::PressKey(*form, VK_TAB);
  EXPECT_FALSE(combo->DroppedDown());
}

TEST_F(StdCtrls, ActionsGiveButtonsAndMenuItemsTheirStateAndRunWithTheirClient) {
  TActionList list(form);
  auto* action = new TAction(form);
  action->SetActionList(&list);
  action->SetCaption("&New Key");
  std::vector<TComponent*> clients;
  action->OnExecute = TNotifyEvent::Function([&](TObject* sender) {
    EXPECT_EQ(sender, action);
    clients.push_back(action->ActionComponent());
  });
  TPopupMenu menu(form);
  auto* item = new TMenuItem(form);
  menu.Items().Add(item);
  item->SetAction(action);
  button->SetAction(action);
  EXPECT_EQ(button->Caption(), "&New Key");
  EXPECT_EQ(item->Caption(), "&New Key");
  action->SetCaption("&Other");
  EXPECT_EQ(button->Caption(), "&Other");
  person::Click(*button);
  item->Click();
  EXPECT_EQ(clients, (std::vector<TComponent*>{button, item}));
  EXPECT_EQ(action->ActionComponent(), nullptr);
  action->SetEnabled(false);
  EXPECT_FALSE(button->Enabled());
  item->Click();
  EXPECT_EQ(clients.size(), 2u);
  // An action that goes away leaves its clients without it.
  delete action;
  EXPECT_EQ(button->Action(), nullptr);
  EXPECT_EQ(item->Action(), nullptr);
  EXPECT_EQ(list.ActionCount(), 0);
}

TEST_F(StdCtrls, AnActionMayFreeItsClientWhileItRuns) {
  auto* action = new TAction(form);
  action->OnExecute = TNotifyEvent::Function([&](TObject*) { delete button; });
  button->SetAction(action);
  person::Click(*button);
  button = nullptr;
  EXPECT_EQ(action->ActionComponent(), nullptr);
}

// Actions sit in their action list and menu items in their menu, in a form
// file as on the form, and a form writes them back where it read them.
TEST(NestedComponents, ActionsAndMenuItemsReadIntoTheirHoldersAndWriteBack) {
  const std::string text = R"(object Host: TForm
  Left = 0
  Top = 0
  Caption = 'Host'
  ClientHeight = 100
  ClientWidth = 200
  object NewKeyBtn: TButton
    Left = 8
    Top = 8
    Width = 75
    Height = 24
    Action = NewKeyAction
    TabOrder = 0
  end
  object ActionList: TActionList
    object NewKeyAction: TAction
      Caption = '&New Key'
    end
    object DeleteKeyAction: TAction
      Caption = '&Delete Key'
    end
  end
  object PopupMenu: TPopupMenu
    object DeleteKey1: TMenuItem
      Action = DeleteKeyAction
    end
  end
end
)";
  TForm host(nullptr);
  ReadFormDescription(host, text);
  auto* list = As<TActionList>(host.FindComponent("ActionList"));
  auto* menu = As<TPopupMenu>(host.FindComponent("PopupMenu"));
  auto* item = As<TMenuItem>(host.FindComponent("DeleteKey1"));
  auto* button = As<TButton>(host.FindComponent("NewKeyBtn"));
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->ActionCount(), 2);
  EXPECT_EQ(list->Actions(0)->Name(), "NewKeyAction");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->GetParentMenu(), menu);
  EXPECT_EQ(item->Caption(), "&Delete Key");
  EXPECT_EQ(button->Caption(), "&New Key");
  TComponent* ran = nullptr;
  list->Actions(1)->OnExecute = TNotifyEvent::Function([&](TObject* a) { ran = As<TAction>(a)->ActionComponent(); });
  item->Click();
  EXPECT_EQ(ran, item);
  EXPECT_EQ(FormBinaryToText(WriteRootComponentToBytes(host)), text);
}

}  // namespace

// A list longer than DropDownCount shows a scroll bar, and every item can
// be reached with the wheel, a drag of the rows and the bar; only a tap
// chooses.
TEST_F(StdCtrls, ALongDropDownListScrollsByWheelDragAndScrollBar) {
  combo->Items().Clear();
  for (int i = 0; i < 47; ++i) combo->Items().Add("layout " + std::to_string(i));
  combo->SetDropDownCount(12);
  combo->SetItemIndex(-1);
  log.clear();
  auto open = [&] {
    if (!combo->DroppedDown()) person::Click(*combo);
    TComboListBox* list = combo->ListBox();
    EXPECT_NE(list, nullptr);
    return list;
  };
  TComboListBox* list = open();
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->HasScrollBar());
  EXPECT_EQ(list->VisibleRows(), 12);
  EXPECT_EQ(list->TopIndex(), 0);
  TPoint centre = CentreOnScreen(*list);
  // The wheel: three rows a notch, down to the end and no further.
  EXPECT_EQ(Wheel(centre, -kWheelNotch), list);
  EXPECT_EQ(list->TopIndex(), 3);
  for (int i = 0; i < 20; ++i) Wheel(centre, -kWheelNotch);
  EXPECT_EQ(list->TopIndex(), 47 - 12);
  Wheel(centre, 100 * kWheelNotch);
  EXPECT_EQ(list->TopIndex(), 0);
  // A drag upwards brings the later rows and chooses nothing.
  int h = combo->ItemHeight();
  TPoint from = list->ClientToScreen({10, list->Height() - h / 2});
  Drag(from, {from.x, from.y - 10 * h}, 10);
  EXPECT_EQ(list->TopIndex(), 10);
  EXPECT_TRUE(combo->DroppedDown());
  EXPECT_TRUE(log.empty());
  // The bar's down arrow, a row a press, to the last item.
  TScrollBarParts bar = list->ScrollBar();
  for (int i = 0; i < 40; ++i) person::ClickAt(*list, {bar.Down.Left + 2, bar.Down.Top + 2});
  EXPECT_EQ(list->TopIndex(), 47 - 12);
  EXPECT_TRUE(combo->DroppedDown());
  // A tap on the last row chooses the last item.
  person::ClickAt(*list, {10, 1 + 11 * h + h / 2});
  EXPECT_EQ(combo->ItemIndex(), 46);
  EXPECT_FALSE(combo->DroppedDown());
  // Opened again, the list shows the chosen item.
  list = open();
  EXPECT_GE(46, list->TopIndex());
  EXPECT_LT(46, list->TopIndex() + list->VisibleRows());
  person::PressKey(*form, VK_ESCAPE);
}
