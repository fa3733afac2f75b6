// The layout editor's window and the key properties dialog with keys alone,
// headless, through the input dispatch: no pointer is needed anywhere.

#include <gtest/gtest.h>

#include "apps/tastora/LayoutEditorForm.h"
#include "support/ScriptedFormUser.h"
#include "support/TempDir.h"
#include "tastora/platform/controls/Edit.h"
#include "tastora/platform/controls/RadioGroup.h"
#include "tastora/runtime/editor/KeyFocusFrame.h"
#include "tastora/runtime/editor/KeyPropertiesF.h"
#include "tastora/runtime/keys/Key.h"
#include "tastora/runtime/keys/KeyCollection.h"

namespace tastora {

namespace {

using test::TScriptedFormUser;

// Three keys: a b on the first row, c below a.
void WriteThreeKeys(const std::string& file) {
  TKeyCollection keys;
  const struct {
    const char* Caption;
    int Left, Top;
  } placed[] = {{"a", 0, 0}, {"b", 8, 0}, {"c", 0, 8}};
  for (const auto& p : placed) {
    auto* key = new TKey(ktNormal);
    key->SetKeyCaption(klNormal, p.Caption);
    key->SetKeyValue(klNormal, p.Caption);
    key->SetLeft(p.Left);
    key->SetTop(p.Top);
    keys.AddKey(key);
  }
  keys.SaveToFile(file);
}

// Tab until control has the focus; false when a round of the form's stops
// never reaches it.
bool TabTo(TCustomForm& form, TWinControl& control) {
  for (int i = 0; i < 40 && !control.Focused(); ++i) person::PressKey(form, VK_TAB);
  return control.Focused();
}

const TKeyFocusFrame* FrameOf(const TTastoraLayoutEditor& panel) {
  for (int i = 0; i < panel.ControlCount(); ++i)
    if (auto* frame = Is<TKeyFocusFrame>(panel.Controls(i)) ? static_cast<TKeyFocusFrame*>(panel.Controls(i)) : nullptr)
      return frame;
  return nullptr;
}

TEST(KeysOnly, TheKeyPropertiesDialogIsOpenedChangedAndClosedWithKeys) {
  test::TTempDir dir;
  const std::string file = dir.File("three.kly");
  WriteThreeKeys(file);
  tool::TLayoutEditorForm editor(nullptr, file);
  editor.Show();
  TTastoraLayoutEditor& panel = editor.LayoutPanel();
  ASSERT_EQ(panel.KeyCount(), 3);
  ASSERT_TRUE(TabTo(editor, panel));

  // The current key is framed while the panel has the focus; the arrows
  // walk the rows and columns.
  ASSERT_NE(FrameOf(panel), nullptr);
  EXPECT_EQ(FrameOf(panel)->BoundsRect(), panel.GetKey(0)->Control->BoundsRect());
  person::PressKey(editor, VK_DOWN);
  EXPECT_EQ(panel.CurrentKey(), panel.GetKey(2));
  person::PressKey(editor, VK_UP);
  person::PressKey(editor, VK_RIGHT);
  TKey* b = panel.GetKey(1);
  ASSERT_EQ(panel.CurrentKey(), b);
  EXPECT_EQ(FrameOf(panel)->BoundsRect(), b->Control->BoundsRect());

  TScriptedFormUser user;
  // Enter opens the dialog; Tab to the caption, type it; Shift+Tab back to
  // the kinds and Down to the next; Enter is OK.
  user.Then([](TCustomForm& dialog) {
    auto* caption = As<TEdit>(dialog.FindComponent("NormalCaptionEdit"));
    ASSERT_TRUE(TabTo(dialog, *caption));
    person::Type(dialog, "Q");
    auto* kinds = As<TRadioGroup>(dialog.FindComponent("KeyTypeRadioGroup"));
    person::PressKey(dialog, VK_TAB, {ssShift});
    ASSERT_TRUE(kinds->Focused());
    person::PressKey(dialog, VK_DOWN);
    person::PressKey(dialog, VK_RETURN);
  });
  // Space opens it again; what is typed there goes with Escape.
  user.Then([](TCustomForm& dialog) {
    person::Type(dialog, "nothing");
    person::PressKey(dialog, VK_ESCAPE);
  });
  test::TScriptedFormUser* scripted = &user;
  TUserScope scope(*scripted);
  person::PressKey(editor, VK_RETURN);
  EXPECT_EQ(b->GetKeyCaption(klNormal), "Q");
  EXPECT_EQ(b->KeyType(), ktShift);
  person::PressKey(editor, VK_SPACE);
  EXPECT_EQ(b->GetKeyCaption(klNormal), "Q");
  EXPECT_EQ(user.Shown().size(), 2u);
  EXPECT_TRUE(user.Done());

  // The frame goes with the focus.
  person::PressKey(editor, VK_TAB);
  EXPECT_FALSE(panel.Focused());
  EXPECT_EQ(FrameOf(panel), nullptr);
}

}  // namespace

}  // namespace tastora
