// The Keys property editor and the package's registration: what Register
// adds in which order, what the inspector shows for Keys, and what Edit
// brings back to the keyboard on the designer's form.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "design/LayoutDialogSupport.h"
#include "support/TempDir.h"
#include "tastora/design/CompReg.h"
#include "tastora/design/LayoutProperty.h"
#include "tastora/platform/controls/Button.h"
#include "tastora/platform/core/Tracked.h"
#include "tastora/platform/designtime/Designer.h"
#include "tastora/platform/designtime/PackageManager.h"
#include "tastora/platform/forms/ScriptedUser.h"
#include "tastora/runtime/editor/LayoutEditor.h"
#include "tastora/runtime/keyboard/Tastora.h"

using namespace tastora;
using namespace tastora::test;

namespace {

// A designer that counts the changes it is told of.
class TCountingDesigner : public IDesigner {
 public:
  void Modified() override { ++Changes; }
  TComponent* Root() const override { return nullptr; }
  int Changes = 0;
};

// Register's additions, taken away again after each test.
class Registered : public ::testing::Test {
 protected:
  // The scope has to be open while Register runs: it is what brings the calls into record, and
  // record is what TearDown needs to undo them.
  void SetUp() override {
    TRegistrationScope scope(record);
    CompReg::Register();
  }
  // The palette and the editor bindings outlive a single test, so additions left behind would turn
  // up in the next test's page and spoil its class count.
  void TearDown() override { Unregister(record); }
  TRegistrationRecord record;
};

TEST_F(Registered, RegisterMakesItsThreeCallsInOrder) {
  EXPECT_EQ(record.Calls, (std::vector<std::string>{
                              "RegisterComponents(\"Touch Screen\", [TTastora])",
                              "RegisterComponents(\"Touch Screen\", [TTastoraLayoutEditor])",
                              "RegisterPropertyEditor(TKeyCollection, TTastora, \"Keys\", TLayoutProperty)",
                          }));
  const TPalettePage* page = Palette().FindPage("Touch Screen");
  ASSERT_NE(page, nullptr);
  // Asserted rather than expected, because the next lines index both entries.
  ASSERT_EQ(page->Classes.size(), 2u);
  EXPECT_EQ(page->Classes[0].Info, &TTastora::StaticClass());
  EXPECT_EQ(page->Classes[1].Info, &TTastoraLayoutEditor::StaticClass());
  // Nothing else: the panel's properties keep their default editors.
  TTastoraLayoutEditor panel(nullptr);
  for (const TPropInfo* prop : GetPropList(panel.ClassType()))
    EXPECT_FALSE(Is<TLayoutProperty>(CreatePropertyEditor(nullptr, panel, *prop).get())) << prop->Name;
}

TEST_F(Registered, UnregisteringTakesEverythingAway) {
  Unregister(record);
  EXPECT_EQ(Palette().FindPage("Touch Screen"), nullptr);
  TTastora keyboard(nullptr);
  EXPECT_FALSE(Is<TLayoutProperty>(
      CreatePropertyEditor(nullptr, keyboard, *GetPropInfo(keyboard.ClassType(), "Keys")).get()));
  // Emptied so that TearDown finds nothing in the record to take away a second time.
  record = {};
}

class KeysProperty : public Registered {
 protected:
  void SetUp() override {
    // Registration has to come first: the editor is picked from the bindings that exist when
    // CreatePropertyEditor is called, and without them Keys would not get a TLayoutProperty.
    Registered::SetUp();
    keyboard.SetBounds(0, 0, 400, 100);
    editor = CreatePropertyEditor(&designer, keyboard, *GetPropInfo(keyboard.ClassType(), "Keys"));
  }
  // The keyboard is rebuilt after each added key, so that the key has a control by the time a test
  // reads Control.
  void AddKeyboardKey(const std::string& caption, int left) {
    AddKey(*keyboard.Keys(), caption, left, 0);
    keyboard.ReCreateKeys();
  }

  // The editor is given pointers to keyboard and designer, so it is declared after both and
  // destroyed before them.
  TTastora keyboard{nullptr};
  TCountingDesigner designer;
  std::unique_ptr<TPropertyEditor> editor;
  TScriptedUser user;
};

TEST_F(KeysProperty, ShowsTKeyCollectionAndOpensADialog) {
  ASSERT_TRUE(Is<TLayoutProperty>(editor.get()));
  EXPECT_EQ(editor->GetValue(), "TKeyCollection");
  AddKeyboardKey("a", 0);
  EXPECT_EQ(editor->GetValue(), "TKeyCollection");
  EXPECT_EQ(editor->GetAttributes(), TPropertyAttributes{paDialog});
  // The raw bits are pinned as well: 4 is 1 << 2, one member and no other.
  EXPECT_EQ(editor->GetAttributes().Bits(), 4u);
  // Inherited unchanged: no values, no sub-properties.
  EXPECT_TRUE(editor->GetValues().empty());
  EXPECT_TRUE(editor->GetProperties().empty());
  EXPECT_EQ(editor->GetOrdValue().Object(), keyboard.Keys());
}

TEST_F(KeysProperty, ClosingAtOnceStillWritesTheCollectionBack) {
  AddKeyboardKey("a", 0);
  AddKeyboardKey("b", 10);
  TKeyCollection* collection = keyboard.Keys();
  // The tracker turns false once its control is destroyed, which lets the test ask about an object
  // that may no longer exist.
  TTracked<TKeyControl> before(collection->GetItem(0)->Control);
  // Both ways of closing run on the same keyboard and editor, so the second round also shows that
  // Edit can be repeated after a rebuild.
  for (bool closeBox : {false, true}) {
    designer.Changes = 0;
    // The action is only queued here. It runs inside Edit, while the dialog is shown, so its
    // expectations are checked before Edit returns.
    user.Act([closeBox](TCustomForm& f) {
      auto& dialog = static_cast<TLayoutForm&>(f);
      // While the dialog is open the keys show on its own controls.
      EXPECT_EQ(dialog.Keys()->GetItem(0)->Control->Owner(), dialog.LayoutPanel);
      if (closeBox) person::ClickCloseBox(dialog);
      else person::Click(*dialog.CloseBtn);
    });
    TUserScope scope(user);
    editor->Edit();
    // If the dialog never opened, the expectations inside the action would never run; this check
    // makes that visible.
    EXPECT_TRUE(user.Done());
    EXPECT_EQ(user.Seen().back(), "form Keyboard Layout Editor");
    EXPECT_EQ(keyboard.Keys(), collection);
    // Nothing was edited, yet one change is reported: writing the collection back counts as a
    // change by itself.
    EXPECT_EQ(designer.Changes, 1);
    // The keyboard made new controls for its keys.
    EXPECT_FALSE(before);
    ASSERT_NE(collection->GetItem(0)->Control, nullptr);
    EXPECT_EQ(collection->GetItem(0)->Control->Owner(), &keyboard);
    // Aimed at the new control for the next round. Left as it was, the tracker would already be
    // false and prove nothing.
    before = collection->GetItem(0)->Control;
  }
}

TEST_F(KeysProperty, EditsInTheDialogReachTheKeyboard) {
  AddKeyboardKey("a", 0);
  AddKeyboardKey("b", 10);
  TKey* a = keyboard.Keys()->GetItem(0);
  TPopupScript popup;
  popup.Item = "DeleteKey1";
  user.Act([&](TCustomForm& f) {
    auto& dialog = static_cast<TLayoutForm&>(f);
    Tap(*dialog.Keys()->GetItem(1)->Control, mbRight);  // delete b
    person::Click(*dialog.NewKeyBtn);
    person::Click(*dialog.ShiftRightBtn);
    person::Click(*dialog.CloseBtn);
  });
  TUserScope scope(user);
  editor->Edit();
  // Two keys, less the deleted b, plus the new one: 2 - 1 + 1 = 2, so index 0 is still a and index
  // 1 is the added key.
  ASSERT_EQ(keyboard.Keys()->Count(), 2);
  EXPECT_EQ(keyboard.Keys()->GetItem(0), a);
  // Key a was placed at 0, so a single click on ShiftRightBtn accounts for the 4.
  EXPECT_EQ(a->Left(), 4);
  TKey* added = keyboard.Keys()->GetItem(1);
  EXPECT_EQ(added->Left(), 4);
  // Both keys have controls of the keyboard, scaled to its size.
  for (TKey* key : {a, added}) {
    ASSERT_NE(key->Control, nullptr);
    EXPECT_EQ(key->Control->Owner(), &keyboard);
  }
  EXPECT_GT(a->Control->Width(), 32);
}

TEST_F(KeysProperty, AnErrorInACommandIsToldAndTheDialogStaysOpen) {
  TTempDir dir;
  std::string bad = dir.File("bad.kly");
  // The file exists but holds no layout, so the error comes from reading its content and not from
  // a missing file.
  WriteFileBytes(bad, "no layout");
  AddKeyboardKey("a", 0);
  TKey* a = keyboard.Keys()->GetItem(0);
  user.Act([&](TCustomForm& f) {
    auto& dialog = static_cast<TLayoutForm&>(f);
    person::Click(*dialog.LoadLayoutBtn);
    // Still open, the keys still shown: the user goes on working.
    EXPECT_TRUE(dialog.Visible());
    EXPECT_EQ(a->Control->Owner(), dialog.LayoutPanel);
    person::Click(*dialog.CloseBtn);
  });
  // The replies are used in the order the windows appear: the file for the open dialog, then mrOk
  // for the message. Together with the form itself that makes the three entries in Seen.
  user.ChooseFile(bad).Answer(mrOk);
  TUserScope scope(user);
  editor->Edit();
  EXPECT_TRUE(user.Done());
  ASSERT_EQ(user.Seen().size(), 3u);
  EXPECT_EQ(user.Seen()[1], "open dialog Load Keyboard Layout");
  EXPECT_TRUE(user.Seen()[2].starts_with("message ")) << user.Seen()[2];
  // Compared by pointer: the failed load neither cleared the collection nor put an equal key in
  // place of a.
  EXPECT_EQ(KeysOf(*keyboard.Keys()), std::vector<TKey*>{a});
  EXPECT_EQ(a->Control->Owner(), &keyboard);
}

TEST_F(KeysProperty, AnErrorThatLeavesTheDialogStillRebuildsTheKeyboard) {
  AddKeyboardKey("a", 0);
  AddKeyboardKey("b", 10);
  TPopupScript popup;
  popup.Item = "DeleteKey1";
  user.Act([&](TCustomForm& f) {
    auto& dialog = static_cast<TLayoutForm&>(f);
    Tap(*dialog.Keys()->GetItem(1)->Control, mbRight);
    // Thrown after b is deleted and with the dialog still open, so Edit ends by the exception and
    // not by a normal close.
    throw std::runtime_error("the user interface went away");
  });
  TUserScope scope(user);
  EXPECT_THROW(editor->Edit(), std::runtime_error);
  // The deleted key's control went with the keyboard's rebuild: every
  // control of the keyboard shows a key that exists.
  ASSERT_EQ(keyboard.Keys()->Count(), 1);
  // The keyboard may hold other kinds of controls, so only those showing keys are counted. A
  // control left over from b would raise the count to 2 and fail the comparison with item 0.
  int controls = 0;
  for (int i = 0; i < keyboard.ControlCount(); ++i)
    if (auto* c = dynamic_cast<TKeyControl*>(keyboard.Controls(i))) {
      ++controls;
      EXPECT_EQ(c->Key, keyboard.Keys()->GetItem(0));
    }
  EXPECT_EQ(controls, 1);
}

}  // namespace
