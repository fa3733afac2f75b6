// The whole road on a display, through the tool's own windows: a key made
// in the layout editor, dragged, given a caption and a value in the key
// properties dialog, saved through the file chooser, and typed with in the
// demo that loads the saved layout.

#include <filesystem>

#include "apps/tastora/DemoForm.h"
#include "apps/tastora/LayoutEditorForm.h"
#include "live/LiveFixture.h"
#include "support/TempDir.h"
#include "tastora/platform/controls/Edit.h"
#include "tastora/platform/forms/FileChooser.h"
#include "tastora/platform/input/Screen.h"
#include "tastora/runtime/editor/KeyPropertiesF.h"
#include "tastora/runtime/keys/Key.h"
#include "tastora/runtime/keys/KeyCollection.h"

namespace tastora::livetest {

namespace {

TEST_F(LiveTest, AKeyMadeInTheEditorAndSavedTypesInTheDemo) {
  test::TTempDir dir;
  std::string file = dir.File("mine.kly");
  {
    tool::TLayoutEditorForm editor(nullptr, file);
    editor.Show();
    TTastoraLayoutEditor& panel = editor.LayoutPanel();
    ClickAt(*As<TButton>(editor.FindComponent("NewKeyBtn")));
    PumpUntil([&] { return panel.KeyCount() == 1; }, "the new key");
    TKey* key = panel.GetKey(0);

    // A drag: the key's centre follows the pointer on the grid.
    TPoint start = CentreInWindow(*key->Control);
    TPoint end{start.x + 41, start.y + 25};
    SDL_WarpMouseInWindow(WindowOf(editor).Handle(), start.x, start.y);
    Settle();
    PushMouseAt(editor, start, SDL_MOUSEBUTTONDOWN);
    PushMouseAt(editor, {start.x + 20, start.y + 12}, SDL_MOUSEMOTION);
    PushMouseAt(editor, end, SDL_MOUSEMOTION);
    PushMouseAt(editor, end, SDL_MOUSEBUTTONUP);
    TPoint p = panel.ScreenToClient(WindowOf(editor).WindowToScreen(end.x, end.y));
    int left = ((p.x / 4) * 4 - 16) / 4, top = ((p.y / 4) * 4 - 16) / 4;
    PumpUntil([&] { return key->Left() == left && key->Top() == top; }, "the key to be dragged");

    // The properties dialog, opened by a click on the key.
    OnModal<TKeyPropertiesForm>([&](TKeyPropertiesForm& dialog) {
      ClickAt(*As<TEdit>(dialog.FindComponent("NormalCaptionEdit")));
      PushText("Z");
      ClickAt(*As<TEdit>(dialog.FindComponent("NormalValueEdit")));
      PushText("z");
      ClickAt(ButtonOf(dialog, mrOk));
    });
    ClickAt(*key->Control);
    PumpUntil([&] { return key->GetKeyCaption(klNormal) == "Z" && Screen().ModalRoot() == nullptr; },
              "the dialog's answer");
    EXPECT_EQ(key->GetKeyValue(klNormal), "z");

    // Save offers the file given on the command line.
    OnModal<TFileChooserForm>([&](TFileChooserForm& chooser) { ClickAt(*As<TButton>(chooser.FindComponent("OKBtn"))); });
    ClickAt(*As<TButton>(editor.FindComponent("SaveBtn")));
    PumpUntil([&] { return std::filesystem::exists(file) && Screen().ModalRoot() == nullptr; }, "the saved file");
  }

  tool::TDemoForm demo(nullptr, {{"mine", file, ""}});
  demo.ChooseLayout(0);
  demo.Show();
  ASSERT_EQ(demo.Keyboard().Keys()->GetCount(), 1);
  TKey* typed = demo.Keyboard().Keys()->GetItem(0);
  EXPECT_EQ(typed->GetKeyCaption(klNormal), "Z");
  ClickAt(*typed->Control);
  PumpUntil([&] { return demo.Memo().Text() == "z"; }, "the demo to type z");
}

TEST_F(LiveTest, ChoosingALayoutInTheDemosComboBoxLoadsIt) {
  test::TTempDir dir;
  std::string file = dir.File("one.kly");
  {
    TKeyCollection keys;
    auto* key = new TKey(ktNormal);
    key->SetKeyCaption(klNormal, "x");
    key->SetKeyValue(klNormal, "x");
    keys.AddKey(key);
    keys.SaveToFile(file);
  }
  tool::TDemoForm demo(nullptr, {{"one", file, ""}, {"sample", "", ""}});
  demo.ChooseLayout(0);
  demo.Show();
  ASSERT_EQ(demo.Keyboard().Keys()->GetCount(), 1);
  TComboBox& combo = demo.LayoutComboBox();
  ClickAt(combo);
  PumpUntil([&] { return combo.ListBox() != nullptr && FUser->Backend().WindowOf(combo.ListBox()) != nullptr; },
            "the list of layouts");
  int row = combo.ItemHeight();
  PushMouseAt(*combo.ListBox(), {20, 1 + row + row / 2}, SDL_MOUSEBUTTONDOWN);
  PushMouseAt(*combo.ListBox(), {20, 1 + row + row / 2}, SDL_MOUSEBUTTONUP);
  PumpUntil([&] { return demo.Keyboard().Keys()->GetCount() > 1; }, "the sample layout to load");
  EXPECT_EQ(combo.ItemIndex(), 1);
  // The keys fit the keyboard at once, and typing goes on into the memo.
  EXPECT_EQ(demo.ActiveControl(), &demo.Memo());
  TKey* last = demo.Keyboard().Keys()->GetItem(demo.Keyboard().Keys()->GetCount() - 1);
  EXPECT_LE(last->Control->Left() + last->Control->Width(), demo.Keyboard().ClientWidth());
}

}  // namespace

}  // namespace tastora::livetest
