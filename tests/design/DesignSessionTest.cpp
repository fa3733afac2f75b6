// A whole design session, headless: a host form with a keyboard is
// opened as a designer opens it, its Keys property is edited through the
// property editor in the layout dialog (a new key, a drag, a delete from
// the popup menu, Shift Left refused at the edge, Clear All answered No
// and then Yes, Set Key Font, Save and Load through the file dialogs), the
// form is saved, and the keyboard of the saved form, read at run time,
// has exactly the edited layout.

#include <gtest/gtest.h>

#include <memory>

#include "design/LayoutDialogSupport.h"
#include "support/TempDir.h"
#include "tastora/design/CompReg.h"
#include "tastora/platform/controls/Button.h"
#include "tastora/platform/controls/SpeedButton.h"
#include "tastora/platform/designtime/Designer.h"
#include "tastora/platform/designtime/PackageManager.h"
#include "tastora/platform/forms/ScriptedUser.h"
#include "tastora/platform/streaming/FormStream.h"
#include "tastora/platform/streaming/SafeSave.h"
#include "tastora/runtime/keyboard/Tastora.h"

using namespace tastora;
using namespace tastora::test;

namespace {

class TFormDesigner : public IDesigner {
 public:
  explicit TFormDesigner(TComponent* root) : FRoot(root) {}
  void Modified() override { ++Changes; }
  TComponent* Root() const override { return FRoot; }
  int Changes = 0;

 private:
  TComponent* FRoot;
};

struct TKeyState {
  std::string Caption;
  int Left, Top, Width, Height;
  std::string Font;
  friend bool operator==(const TKeyState&, const TKeyState&) = default;
};

std::vector<TKeyState> StateOf(const TKeyCollection& keys) {
  std::vector<TKeyState> state;
  for (TKey* k : keys)
    state.push_back({k->GetKeyCaption(klNormal), k->Left(), k->Top(), k->Width(), k->Height(), k->Font().Name()});
  return state;
}

std::string HostFormFile(const TTempDir& dir) {
  TForm form(nullptr);
  form.SetName("Form1");
  auto* keyboard = new TTastora(&form);
  keyboard->SetName("Tastora1");
  keyboard->SetParent(&form);
  keyboard->SetBounds(0, 0, 320, 80);
  AddKey(*keyboard->Keys(), "q", 0, 0);
  AddKey(*keyboard->Keys(), "w", 8, 0);
  AddKey(*keyboard->Keys(), "e", 16, 0);
  keyboard->ReCreateKeys();
  std::string file = dir.File("Host.dfm");
  SaveBytesWhole(file, WriteRootComponentToBytes(form));
  return file;
}

TEST(DesignSession, EditingKeysThroughThePropertyEditorReachesTheSavedForm) {
  TRegistrationRecord registered;
  {
    TRegistrationScope scope(registered);
    CompReg::Register();
  }
  TTempDir dir;
  std::string hostFile = HostFormFile(dir);
  std::string layoutFile = dir.File("edited.kly");

  // Opened for design.
  std::unique_ptr<TComponent> host(ReadComponentFromFile(hostFile));
  host->SetDesigning(true);
  auto* keyboard = As<TTastora>(host->FindComponent("Tastora1"));
  ASSERT_NE(keyboard, nullptr);
  TFormDesigner designer(host.get());
  auto editor = CreatePropertyEditor(&designer, *keyboard, *GetPropInfo(keyboard->ClassType(), "Keys"));
  ASSERT_EQ(editor->GetValue(), "TKeyCollection");

  TScriptedUser user;
  TPopupScript popup;
  TFont chosen;
  chosen.SetName("DejaVu Sans");
  std::vector<TKeyState> saved;
  user.Act([&](TCustomForm& f) {
    auto& dialog = static_cast<TLayoutForm&>(f);
    TKeyCollection& keys = *dialog.Keys();
    // A new key, dragged to the right of e: its centre to panel point
    // (110, 18) puts it at Left (108 - 16) div 4 = 23, Top 0.
    person::Click(*dialog.NewKeyBtn);
    TKey* added = keys.GetItem(3);
    Press(CentreOnScreen(*added->Control));
    MoveTo(PanelPoint(dialog, 60, 30));
    MoveTo(PanelPoint(dialog, 110, 18));
    Release(PanelPoint(dialog, 110, 18));
    EXPECT_EQ(added->Left(), 23);
    EXPECT_EQ(added->Top(), 0);
    // w deleted from its popup menu.
    popup.Item = "DeleteKey1";
    Tap(*keys.GetItem(1)->Control, mbRight);
    // q sits at the left edge: Shift Left moves nothing.
    person::Click(*dialog.ShiftLeftBtn);
    EXPECT_EQ(keys.GetItem(0)->Left(), 0);
    // The font for all keys, then the layout saved.
    person::Click(*dialog.KeyFontBtn);
    person::Click(*dialog.SaveLayoutBtn);
    saved = StateOf(keys);
    // Clear All: No keeps the keys, Yes clears them; the saved layout
    // comes back through Load.
    person::Click(*dialog.ClearBtn);
    EXPECT_EQ(keys.Count(), 3);
    person::Click(*dialog.ClearBtn);
    EXPECT_EQ(keys.Count(), 0);
    person::Click(*dialog.LoadLayoutBtn);
    EXPECT_EQ(StateOf(keys), saved);
    person::Click(*dialog.CloseBtn);
  });
  user.Answer(mrYes).ChooseFont(chosen).ChooseFile(layoutFile);
  user.Answer(mrNo).Answer(mrYes).ChooseFile(layoutFile);
  {
    TUserScope scope(user);
    editor->Edit();
  }
  EXPECT_TRUE(user.Done());
  EXPECT_EQ(designer.Changes, 1);
  const std::vector<TKeyState> expected{
      {"q", 0, 0, 8, 8, "DejaVu Sans"}, {"e", 16, 0, 8, 8, "DejaVu Sans"}, {"", 23, 0, 8, 8, "DejaVu Sans"}};
  EXPECT_EQ(saved, expected);
  EXPECT_EQ(StateOf(*keyboard->Keys()), expected);

  // Saved, and read back as the application reads it.
  std::string editedFile = dir.File("Edited.dfm");
  SaveBytesWhole(editedFile, WriteRootComponentToBytes(*host));
  host.reset();
  std::unique_ptr<TComponent> running(ReadComponentFromFile(editedFile));
  auto* runKeyboard = As<TTastora>(running->FindComponent("Tastora1"));
  ASSERT_NE(runKeyboard, nullptr);
  EXPECT_FALSE(runKeyboard->IsDesigning());
  EXPECT_EQ(StateOf(*runKeyboard->Keys()), expected);
  for (TKey* key : *runKeyboard->Keys()) EXPECT_NE(key->Control, nullptr);
  Unregister(registered);
}

}  // namespace
