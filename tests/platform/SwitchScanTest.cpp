// A window worked with switches alone, on a clock of the test's own: its
// controls lit in turn, lists and drop-downs scanning their items, edit
// boxes held, buttons and check boxes tapped, and the highlight drawn.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tastora/platform/controls/Button.h"
#include "tastora/platform/controls/CheckBox.h"
#include "tastora/platform/controls/ComboBox.h"
#include "tastora/platform/controls/Edit.h"
#include "tastora/platform/controls/ListBox.h"
#include "tastora/platform/controls/RadioGroup.h"
#include "tastora/platform/forms/Form.h"
#include "tastora/platform/forms/SwitchScanner.h"
#include "tastora/platform/render/Renderer.h"
#include "support/TestClock.h"

using namespace tastora;

namespace {

// OK, a check box, a drop-down of three, a list of four, an edit box, a
// disabled button and a hidden one; the scanning is row-column at 1 s.
class SwitchScan : public ::testing::Test {
 protected:
  void SetUp() override {
    TScanSettings settings;
    settings.Mode = smRowColumn;
    SetScanSettings(settings);
    form.SetBounds(0, 0, 400, 300);
    ok = Add<TButton>("OK", 8, 8, 75, 25);
    ok->OnClick = TNotifyEvent::Function([this](TObject*) { log.push_back("ok"); });
    check = Add<TCheckBox>("Check", 100, 8, 100, 17);
    combo = Add<TComboBox>("Combo", 8, 40, 120, 22);
    combo->SetStyle(csDropDownList);
    for (const char* item : {"one", "two", "three"}) combo->Items().Add(item);
    combo->OnChange = TNotifyEvent::Function([this](TObject*) { log.push_back("combo " + combo->Text()); });
    list = Add<TListBox>("List", 8, 70, 120, 100);
    for (const char* item : {"red", "green", "blue", "black"}) list->Items().Add(item);
    list->OnClick = TNotifyEvent::Function([this](TObject*) { log.push_back("list " + std::to_string(list->ItemIndex())); });
    edit = Add<TEdit>("Edit", 140, 70, 120, 22);
    Add<TButton>("Disabled", 140, 100, 75, 25)->SetEnabled(false);
    Add<TButton>("Hidden", 140, 130, 75, 25)->SetVisible(false);
    form.Show();
  }
  void TearDown() override {
    form.Hide();
    SetScanSettings({});
  }

  template <class T>
  T* Add(const char* name, int left, int top, int width, int height) {
    auto* control = new T(&form);
    control->SetName(name);
    control->SetParent(&form);
    control->SetBounds(left, top, width, height);
    control->SetTabStop(true);
    control->SetTabOrder(order++);
    return control;
  }

  // The switch keys as the form takes them.
  void Select() { EXPECT_TRUE(form.KeyDown(VK_RETURN)); }
  void Move() { EXPECT_TRUE(form.KeyDown(VK_SPACE)); }
  // "NAME" or "NAME ITEM" of what is lit, "" for nothing.
  std::string Lit() {
    const TControl* lit = form.Scanner().Lit();
    if (lit == nullptr) return "";
    std::string name = lit == combo->ListBox() ? "ComboList" : lit->Name();
    return form.Scanner().LitItem() < 0 ? name : name + " " + std::to_string(form.Scanner().LitItem());
  }

  TTestClock clock;
  TForm form{nullptr};
  int order = 0;
  TButton* ok = nullptr;
  TCheckBox* check = nullptr;
  TComboBox* combo = nullptr;
  TListBox* list = nullptr;
  TEdit* edit = nullptr;
  std::vector<std::string> log;
};

TEST_F(SwitchScan, TheControlsAreLitInTabOrderOnTimeAndStopAfterTheirRounds) {
  EXPECT_EQ(Lit(), "");
  Select();
  std::vector<std::string> seen{Lit()};
  for (int i = 0; i < 5; ++i) {
    clock.Advance(999);
    EXPECT_EQ(Lit(), seen.back());
    clock.Advance(1);
    seen.push_back(Lit());
  }
  // The disabled and the hidden button are passed by.
  EXPECT_EQ(seen, (std::vector<std::string>{"OK", "Check", "Combo", "List", "Edit", "OK"}));
  // Three rounds of five without a choice, then it stops.
  clock.Advance(9999);
  EXPECT_TRUE(form.Scanner().Scanning());
  clock.Advance(1);
  EXPECT_FALSE(form.Scanner().Scanning());
  EXPECT_EQ(Lit(), "");
  EXPECT_TRUE(log.empty());
}

TEST_F(SwitchScan, AButtonAndACheckBoxAreTappedAndTheScanningGoesOnFromThem) {
  Select();
  Select();
  EXPECT_EQ(log, (std::vector<std::string>{"ok"}));
  // Switches do nothing in the pause after a choice.
  Select();
  clock.Advance(500);
  EXPECT_EQ(log.size(), 1u);
  EXPECT_EQ(Lit(), "OK");
  clock.Advance(1000);
  EXPECT_EQ(Lit(), "Check");
  Select();
  EXPECT_TRUE(check->Checked());
  EXPECT_TRUE(check->Focused());
}

TEST_F(SwitchScan, ADropDownOpensAndScansItsItemsThenTheWayBackOut) {
  Select();
  clock.Advance(2000);
  EXPECT_EQ(Lit(), "Combo");
  Select();
  ASSERT_TRUE(combo->DroppedDown());
  EXPECT_EQ(Lit(), "ComboList 0");
  clock.Advance(1000);
  EXPECT_EQ(Lit(), "ComboList 1");
  // Lighting an item chooses nothing yet.
  EXPECT_TRUE(log.empty());
  Select();
  EXPECT_FALSE(combo->DroppedDown());
  EXPECT_EQ(combo->Text(), "two");
  EXPECT_EQ(log, (std::vector<std::string>{"combo two"}));
  clock.Advance(500);
  EXPECT_EQ(Lit(), "Combo");
  // After the last item the open list is lit as a whole: a switch there
  // goes back to the controls and changes nothing.
  Select();
  clock.Advance(3000);
  EXPECT_EQ(Lit(), "ComboList");
  EXPECT_TRUE(combo->DroppedDown());
  Select();
  EXPECT_FALSE(combo->DroppedDown());
  EXPECT_EQ(combo->Text(), "two");
  clock.Advance(1000);
  EXPECT_EQ(Lit(), "List");
}

TEST_F(SwitchScan, ALongListScansBlocksOfItsItemsFirstThenTheItemsOfTheBlockPicked) {
  TScanSettings settings;
  settings.Mode = smStep;
  SetScanSettings(settings);
  auto* longList = Add<TListBox>("Long", 280, 8, 110, 100);
  for (int i = 0; i < 20; ++i) longList->Items().Add("item " + std::to_string(i));
  const TFormScanner& scan = form.Scanner();
  Select();
  for (int i = 0; i < 5; ++i) Move();
  ASSERT_EQ(Lit(), "Long");
  // Blocks of eight: 0-7, 8-15, 16-19, then the list as a whole.
  Select();
  EXPECT_EQ(scan.LitBlock(), 0);
  EXPECT_EQ(Lit(), "Long");
  EXPECT_EQ(scan.LitRect().Top, longList->ItemRect(0).Top);
  EXPECT_EQ(scan.LitRect().Bottom, std::min(longList->ItemRect(7).Bottom, longList->Height()));
  Move();
  Move();
  EXPECT_EQ(scan.LitBlock(), 2);
  // The block is brought into sight.
  EXPECT_LE(longList->TopIndex(), 16);
  EXPECT_EQ(scan.LitRect().Top, longList->ItemRect(16).Top);
  EXPECT_GE(scan.LitRect().Top, 0);
  Move();
  EXPECT_EQ(scan.LitBlock(), -1);
  EXPECT_EQ(scan.LitItem(), -1);
  Move();
  EXPECT_EQ(scan.LitBlock(), 0);
  Move();
  Move();
  // Into the last block: its items, then the block once more, the way back
  // out to the blocks.
  Select();
  EXPECT_EQ(Lit(), "Long 16");
  for (int i = 0; i < 4; ++i) Move();
  EXPECT_EQ(scan.LitItem(), -1);
  EXPECT_EQ(scan.LitBlock(), 2);
  Move();
  EXPECT_EQ(Lit(), "Long 16");
  for (int i = 0; i < 4; ++i) Move();
  Select();
  EXPECT_EQ(scan.LitBlock(), 2);
  Move();
  Select();
  EXPECT_EQ(scan.LitBlock(), -1);
  EXPECT_EQ(Lit(), "Long");
  EXPECT_EQ(longList->ItemIndex(), -1);
  // A block of the middle, and an item of it picked.
  Select();
  Move();
  Select();
  EXPECT_EQ(Lit(), "Long 8");
  Move();
  Select();
  EXPECT_EQ(longList->ItemIndex(), 9);
  EXPECT_EQ(Lit(), "Long");
  // The short list of four is lit item by item, as it was.
  for (int i = 0; i < 4; ++i) Move();
  ASSERT_EQ(Lit(), "List");
  Select();
  EXPECT_EQ(Lit(), "List 0");
}

TEST_F(SwitchScan, AListScansItsItemsAndTheRoundsLeadBackOut) {
  Select();
  clock.Advance(3000);
  Select();
  EXPECT_EQ(Lit(), "List 0");
  clock.Advance(2000);
  Select();
  EXPECT_EQ(list->ItemIndex(), 2);
  EXPECT_EQ(log, (std::vector<std::string>{"list 2"}));
  clock.Advance(500);
  EXPECT_EQ(Lit(), "List");
  // Four items and the way out a round; after three rounds the control
  // is lit again, as a whole.
  Select();
  clock.Advance(14999);
  EXPECT_EQ(form.Scanner().LitItem(), -1);
  EXPECT_EQ(Lit(), "List");
  clock.Advance(1);
  EXPECT_EQ(Lit(), "List");
  clock.Advance(1000);
  EXPECT_EQ(Lit(), "Edit");
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(SwitchScan, AnEditBoxKeepsTheFocusUntilTheNextSwitch) {
  Select();
  clock.Advance(4000);
  EXPECT_EQ(Lit(), "Edit");
  Select();
  EXPECT_TRUE(edit->Focused());
  EXPECT_EQ(form.Scanner().Inside(), edit);
  clock.Advance(10000);
  EXPECT_EQ(Lit(), "Edit");
  // Keys other than the switches type into it.
  form.KeyPress('x');
  EXPECT_EQ(edit->Text(), "x");
  Select();
  EXPECT_EQ(form.Scanner().Inside(), nullptr);
  EXPECT_EQ(Lit(), "OK");
}

TEST_F(SwitchScan, TwoSwitchesStepAndPickWithNothingMovingByItself) {
  TScanSettings settings;
  settings.Mode = smStep;
  SetScanSettings(settings);
  Move();
  clock.Advance(10000);
  EXPECT_EQ(Lit(), "OK");
  Move();
  Move();
  Move();
  EXPECT_EQ(Lit(), "List");
  Select();
  Move();
  EXPECT_EQ(Lit(), "List 1");
  Select();
  EXPECT_EQ(list->ItemIndex(), 1);
  // No pause in step scanning: the next switch works at once.
  Move();
  EXPECT_EQ(Lit(), "Edit");
}

TEST_F(SwitchScan, TheHighlightIsDrawnAroundTheLitControlOnly) {
  auto highlighted = [this](const TControl& control) {
    TImage picture = RenderControl(form);
    TPoint at = control.ClientToScreen({0, 0});
    TPoint origin = form.ClientToScreen({0, 0});
    TRect client = form.ClientRect();
    // The frame's outer line, half way down the control's left edge.
    TColor pixel = picture.Pixel(at.x - origin.x + client.Left, at.y - origin.y + client.Top + control.Height() / 2);
    return ColorToRGB(pixel) == ColorToRGB(clHighlight);
  };
  EXPECT_FALSE(highlighted(*list));
  Select();
  clock.Advance(3000);
  EXPECT_TRUE(highlighted(*list));
  EXPECT_FALSE(highlighted(*ok));
  form.Scanner().Stop();
  EXPECT_FALSE(highlighted(*list));
}

TEST_F(SwitchScan, ScanningOffLeavesTheSwitchKeysToTheControls) {
  SetScanSettings({});
  ok->SetFocus();
  EXPECT_TRUE(form.KeyDown(VK_RETURN));
  EXPECT_EQ(log, (std::vector<std::string>{"ok"}));
  EXPECT_FALSE(form.Scanner().Scanning());
}

}  // namespace
