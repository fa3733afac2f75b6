// The layout editor panel opens the key properties dialog for a key, as an
// application's "key properties" command does, with a scripted user.

#include <gtest/gtest.h>

#include <stdexcept>

#include "tastora/platform/controls/Button.h"
#include "tastora/platform/controls/ComboBox.h"
#include "tastora/platform/controls/Edit.h"
#include "tastora/platform/forms/Form.h"
#include "tastora/platform/forms/ScriptedUser.h"
#include "tastora/platform/forms/SwitchScanner.h"
#include "tastora/platform/input/Mouse.h"
#include "tastora/runtime/editor/KeyPropertiesF.h"
#include "tastora/runtime/editor/LayoutEditor.h"

using namespace tastora;

namespace {

class LayoutEditorDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    panel.SetBounds(0, 0, 402, 302);
    panel.NewKey();
    key = panel.GetKey(0);
    key->SetKeyCaption(klNormal, "a");
    key->SetKeyValue(klNormal, "a");
    key->SetLeft(10);
    key->UpdateControl();
    components = panel.ComponentCount();
  }
  // The user retypes the normal caption, picks a width of 16 units and
  // leaves with the given button.
  void ScriptEdit(bool ok) {
    user.Act([this, ok](TCustomForm& f) {
      auto& form = static_cast<TKeyPropertiesForm&>(f);
      EXPECT_EQ(form.Owner(), &panel);
      EXPECT_EQ(form.NormalCaptionEdit->Text(), "a");
      person::Retype(*form.NormalCaptionEdit, "Q");
      person::Choose(*form.KeyWidthComboBox, 3);
      person::Click(ok ? *form.OKBtn : *form.CancelBtn);
    });
  }

  TTastoraLayoutEditor panel{nullptr};
  TKey* key = nullptr;
  int components = 0;
  TScriptedUser user;
};

TEST_F(LayoutEditorDialog, OkWritesTheKeyAndRefreshesItsControl) {
  ScriptEdit(true);
  TUserScope scope(user);
  panel.ShowKeyPropertiesDialog(key);
  EXPECT_TRUE(user.Done());
  EXPECT_EQ(user.Seen(), std::vector<std::string>{"form Key Properties"});
  EXPECT_EQ(key->GetKeyCaption(klNormal), "Q");
  EXPECT_EQ(key->Width(), 16);
  EXPECT_EQ(key->Control->Caption(), "Q");
  EXPECT_EQ(key->Control->BoundsRect(), (TRect{40, 0, 104, 32}));
  // The dialog is gone; the panel holds its grid and key control only.
  EXPECT_EQ(panel.ComponentCount(), components);
}

TEST_F(LayoutEditorDialog, CancelLeavesTheKeyAndDoesNotRefreshTheControl) {
  // A caption changed behind the control's back shows whether the control
  // was refreshed.
  key->SetKeyCaption(klShift, "A");
  key->SetKeyCaption(klNormal, "a");
  ScriptEdit(false);
  TUserScope scope(user);
  key->Control->SetCaption("stale");
  panel.ShowKeyPropertiesDialog(key);
  EXPECT_TRUE(user.Done());
  EXPECT_EQ(key->KeyType(), ktNormal);
  EXPECT_EQ(key->GetKeyCaption(klNormal), "a");
  EXPECT_EQ(key->GetKeyCaption(klShift), "A");
  EXPECT_EQ(key->GetKeyValue(klNormal), "a");
  EXPECT_EQ(key->Width(), 8);
  EXPECT_EQ(key->Height(), 8);
  EXPECT_EQ(key->Control->Caption(), "stale");
  EXPECT_EQ(panel.ComponentCount(), components);
}

TEST_F(LayoutEditorDialog, DialogIsFreedWhenShowingItFails) {
  user.Act([](TCustomForm&) { throw std::runtime_error("the user's machine went away"); });
  TUserScope scope(user);
  EXPECT_THROW(panel.ShowKeyPropertiesDialog(key), std::runtime_error);
  EXPECT_EQ(panel.ComponentCount(), components);
  EXPECT_EQ(key->GetKeyCaption(klNormal), "a");
}

TEST_F(LayoutEditorDialog, ClickingAKeyOpensItsProperties) {
  Screen().AddRoot(&panel);
  panel.OnKeyClicked = TKeyClickedEvent::Function([this](TKey* k) { panel.ShowKeyPropertiesDialog(k); });
  ScriptEdit(true);
  TUserScope scope(user);
  ASSERT_TRUE(Tap(*key->Control));
  EXPECT_TRUE(user.Done());
  EXPECT_EQ(key->Control->Caption(), "Q");
  Screen().RemoveRoot(&panel);
}

}  // namespace

namespace {

// A switch user's way through the editor: to the key area, along its keys
// to the one wanted, into its properties, and out with OK, two switches
// only (Space steps, Enter picks).
TEST(LayoutEditorSwitches, AKeyIsChosenEditedAndConfirmedWithTwoSwitches) {
  TScanSettings settings;
  settings.Mode = smStep;
  SetScanSettings(settings);
  TForm form(nullptr);
  form.SetBounds(0, 0, 500, 400);
  auto* other = new TButton(&form);
  other->SetParent(&form);
  other->SetBounds(0, 0, 75, 25);
  other->SetTabOrder(0);
  auto* panel = new TTastoraLayoutEditor(&form);
  panel->SetParent(&form);
  panel->SetBounds(0, 40, 402, 302);
  panel->SetTabStop(true);
  panel->SetTabOrder(1);
  for (TPoint at : {TPoint{40, 0}, TPoint{0, 0}, TPoint{0, 12}}) {
    panel->NewKey();
    TKey* key = panel->GetKey(panel->KeyCount() - 1);
    key->SetLeft(at.x);
    key->SetTop(at.y);
    key->UpdateControl();
  }
  panel->OnKeyClicked = TKeyClickedEvent::Function([panel](TKey* key) { panel->ShowKeyPropertiesDialog(key); });
  form.Show();

  TScriptedUser user;
  user.Act([](TCustomForm& f) {
    auto& dialog = static_cast<TKeyPropertiesForm&>(f);
    auto press = [&dialog](uint16_t key, int times = 1) {
      for (int i = 0; i < times; ++i) EXPECT_TRUE(dialog.KeyDown(key));
    };
    press(VK_SPACE);
    press(VK_RETURN);
    press(VK_SPACE, ktFunction);
    press(VK_RETURN);
    // The caption, the width, the height and Font... to OK.
    press(VK_SPACE, 5);
    EXPECT_EQ(dialog.Scanner().Lit(), dialog.OKBtn);
    press(VK_RETURN);
  });
  TUserScope scope(user);
  form.KeyDown(VK_SPACE);
  form.KeyDown(VK_SPACE);
  EXPECT_EQ(form.Scanner().Lit(), panel);
  form.KeyDown(VK_RETURN);
  // The keys in the order they are read: the one at the left first.
  TKey* left = panel->GetKey(1);
  TKey* right = panel->GetKey(0);
  TRect client = panel->ClientRect();
  TRect at = left->Control->BoundsRect();
  EXPECT_EQ(form.Scanner().LitRect(),
            (TRect{at.Left + client.Left, at.Top + client.Top, at.Right + client.Left, at.Bottom + client.Top}));
  form.KeyDown(VK_SPACE);
  form.KeyDown(VK_RETURN);
  EXPECT_TRUE(user.Done());
  EXPECT_EQ(panel->CurrentKey(), right);
  EXPECT_EQ(right->KeyType(), ktFunction);
  EXPECT_EQ(left->KeyType(), ktNormal);
  // The scanning goes on in the editor's window.
  EXPECT_EQ(form.Scanner().Lit(), panel);
  form.Hide();
  SetScanSettings({});
}

}  // namespace
