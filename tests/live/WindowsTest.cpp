// Windows of their own: a combo box's drop-down list and a popup menu open
// as windows above their form and take their answer by a click; a press
// elsewhere closes them. A drag goes on when the pointer leaves the window.

#include "live/LiveFixture.h"
#include "tastora/platform/controls/ComboBox.h"
#include "tastora/platform/controls/Menus.h"
#include "tastora/platform/controls/Panel.h"
#include "tastora/platform/forms/PopupList.h"
#include "tastora/platform/input/Mouse.h"
#include "tastora/platform/input/Screen.h"
#include "tastora/runtime/editor/LayoutEditor.h"
#include "tastora/runtime/keys/Key.h"

namespace tastora::livetest {

namespace {

// A form with a combo box of three items.
class ComboTest : public LiveTest {
 protected:
  void SetUp() override {
    LiveTest::SetUp();
    if (IsSkipped()) return;
    FForm = std::make_unique<TForm>(nullptr);
    FForm->SetBounds(50, 50, 300, 200);
    FCombo = new TComboBox(FForm.get());
    FCombo->SetParent(FForm.get());
    FCombo->SetBounds(10, 10, 150, 22);
    FCombo->SetStyle(csDropDownList);
    for (const char* item : {"us-qwerty", "de-qwertz", "fr-azerty"}) FCombo->Items().Add(item);
    FCombo->SetItemIndex(0);
    FCombo->OnChange = TNotifyEvent::Function([this](TObject*) { ++FChanges; });
    FForm->Show();
    WindowOf(*FForm);
  }
  void TearDown() override {
    FForm.reset();
    LiveTest::TearDown();
  }
  std::unique_ptr<TForm> FForm;
  TComboBox* FCombo = nullptr;
  int FChanges = 0;
};

TEST_F(ComboTest, TheDropDownListIsAWindowWhoseClickChoosesAnItem) {
  ClickAt(*FCombo);
  PumpUntil([&] { return FCombo->ListBox() != nullptr && FUser->Backend().WindowOf(FCombo->ListBox()) != nullptr; },
            "the list's window");
  TComboListBox& list = *FCombo->ListBox();
  // The list's window stands below the box, on the screen.
  TPoint belowBox = FCombo->ClientToScreen({0, FCombo->Height()});
  EXPECT_EQ(WindowOf(list).WindowToScreen(0, 0).x, belowBox.x);
  EXPECT_EQ(WindowOf(list).WindowToScreen(0, 0).y, belowBox.y);
  int row = FCombo->ItemHeight();
  PushMouseAt(list, {20, 1 + row + row / 2}, SDL_MOUSEBUTTONDOWN);
  PushMouseAt(list, {20, 1 + row + row / 2}, SDL_MOUSEBUTTONUP);
  PumpUntil([&] { return FCombo->ItemIndex() == 1; }, "de-qwertz to be chosen");
  PumpUntil([&] { return FUser->Backend().WindowOf(&list) == nullptr; }, "the list's window to close");
  EXPECT_EQ(FChanges, 1);
}

TEST_F(ComboTest, APressElsewhereClosesTheListWithoutAChoice) {
  ClickAt(*FCombo);
  PumpUntil([&] { return FCombo->DroppedDown(); }, "the list to drop down");
  PushMouseAt(*FForm, {250, 150}, SDL_MOUSEBUTTONDOWN);
  PushMouseAt(*FForm, {250, 150}, SDL_MOUSEBUTTONUP);
  PumpUntil([&] { return !FCombo->DroppedDown(); }, "the list to close");
  EXPECT_EQ(FCombo->ItemIndex(), 0);
  EXPECT_EQ(FChanges, 0);
}

TEST_F(LiveTest, APopupMenuOpensAsAWindowAtThePointer) {
  TForm form(nullptr);
  form.SetBounds(50, 50, 300, 200);
  auto* menu = new TPopupMenu(&form);
  std::vector<std::string> chosen;
  for (const char* caption : {"&Delete", "&Properties"}) {
    auto* item = new TMenuItem(&form);
    item->SetCaption(caption);
    item->OnClick = TNotifyEvent::Function([&chosen, caption](TObject*) { chosen.push_back(caption); });
    menu->Items().Add(item);
  }
  auto* panel = new TPanel(&form);
  panel->SetParent(&form);
  panel->SetBounds(10, 10, 200, 100);
  panel->SetPopupMenu(menu);
  form.Show();
  WindowOf(form);
  TPoint opened;
  OnModal<TPopupList>([&](TPopupList& list) {
    opened = WindowOf(list).WindowToScreen(0, 0);
    TRect second = list.ItemRect(1);
    TPoint p{(second.Left + second.Right) / 2, (second.Top + second.Bottom) / 2};
    PushMouseAt(list, p, SDL_MOUSEBUTTONDOWN);
    PushMouseAt(list, p, SDL_MOUSEBUTTONUP);
  });
  ClickAt(*panel, SDL_BUTTON_RIGHT);
  PumpUntil([&] { return !chosen.empty(); }, "an item to be chosen");
  EXPECT_EQ(chosen, (std::vector<std::string>{"&Properties"}));
  // It opened where the right button went down.
  TPoint pressed = WindowOf(form).WindowToScreen(CentreInWindow(*panel).x, CentreInWindow(*panel).y);
  EXPECT_EQ(opened.x, pressed.x);
  EXPECT_EQ(opened.y, pressed.y);
  PumpUntil([&] { return Screen().ModalRoot() == nullptr; }, "the menu to close");
}

TEST_F(LiveTest, ADragOfTheLayoutEditorGoesOnOutsideTheWindow) {
  TForm form(nullptr);
  form.SetBounds(200, 200, 100, 100);
  form.SetClientWidth(400);
  form.SetClientHeight(300);
  auto* panel = new TTastoraLayoutEditor(&form);
  panel->SetParent(&form);
  panel->SetAlign(alClient);
  panel->SetLimitDesignArea(false);
  panel->NewKey();
  TKey* key = panel->GetKey(0);
  form.Show();
  TPoint start = CentreInWindow(*key->Control);
  // The real pointer stands where the drag starts, so that what the
  // display reports of it on its own agrees with the events below.
  SDL_WarpMouseInWindow(WindowOf(form).Handle(), start.x, start.y);
  Settle();
  PushMouseAt(form, start, SDL_MOUSEBUTTONDOWN);
  // Left of and above the window, where only a captured mouse reports.
  for (TPoint p : {TPoint{start.x - 20, start.y}, TPoint{-60, -40}}) PushMouseAt(form, p, SDL_MOUSEMOTION);
  PushMouseAt(form, {-60, -40}, SDL_MOUSEBUTTONUP);
  PumpUntil([&] { return key->Left() < 0 && key->Top() < 0; }, "the key to follow the pointer out of the window");
  // The key's centre followed the pointer's place on the screen.
  TPoint screen = WindowOf(form).WindowToScreen(-60, -40);
  TPoint p = panel->ScreenToClient(screen);
  EXPECT_EQ(key->Left(), ((p.x / 4) * 4 - 16) / 4);
  EXPECT_EQ(key->Top(), ((p.y / 4) * 4 - 16) / 4);
}

}  // namespace

}  // namespace tastora::livetest
