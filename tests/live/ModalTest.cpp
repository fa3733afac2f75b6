// Modal forms in nested live loops, answered by clicks and typing as a
// person answers them: the key properties dialog of the layout editor, a
// message box, the error box of a handler that failed, and a file saved
// through the file chooser.

#include <filesystem>
#include <string>

#include "live/LiveFixture.h"
#include "support/TempDir.h"
#include "tastora/platform/controls/Button.h"
#include "tastora/platform/controls/Edit.h"
#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/forms/Application.h"
#include "tastora/platform/forms/Dialogs.h"
#include "tastora/platform/forms/FileChooser.h"
#include "tastora/platform/forms/MessageForm.h"
#include "tastora/platform/input/Screen.h"
#include "tastora/runtime/editor/KeyPropertiesF.h"
#include "tastora/runtime/editor/LayoutEditor.h"
#include "tastora/runtime/keys/Key.h"

namespace tastora::livetest {

namespace {

TEST_F(LiveTest, TheKeyPropertiesDialogOpensOnAClickAndTakesItsAnswerByClicks) {
  TForm form(nullptr);
  form.SetBounds(30, 30, 100, 100);
  form.SetClientWidth(500);
  form.SetClientHeight(300);
  auto* panel = new TTastoraLayoutEditor(&form);
  panel->SetParent(&form);
  panel->SetAlign(alClient);
  panel->NewKey();
  TKey* key = panel->GetKey(0);
  // The editor only reports the click; opening the dialog is wired up here, so the click below
  // runs a nested modal loop inside PumpUntil.
  panel->OnKeyClicked = TKeyClickedEvent::Function([panel](TKey* clicked) { panel->ShowKeyPropertiesDialog(clicked); });
  form.Show();
  WindowOf(form);

  bool answered = false;
  // Registered before the click, because once the dialog is open the test body is held inside its
  // loop and could not answer.
  OnModal<TKeyPropertiesForm>([&](TKeyPropertiesForm& dialog) {
    auto* caption = As<TEdit>(dialog.FindComponent("NormalCaptionEdit"));
    ClickAt(*caption);
    PushText("Q");
    ClickAt(ButtonOf(dialog, mrOk));
    // Set while the clicks and the text are still only queued, so it says that the script ran, not
    // that the dialog has closed.
    answered = true;
  });
  ClickAt(*key->Control);
  // Both halves are needed: no modal root is also the state before the dialog opens, and answered
  // alone comes too early.
  PumpUntil([&] { return answered && Screen().ModalRoot() == nullptr; }, "the dialog to be answered");
  EXPECT_EQ(key->GetKeyCaption(klNormal), "Q");
  EXPECT_EQ(key->Control->Caption(), "Q");

  // Cancel leaves the key as it is.
  OnModal<TKeyPropertiesForm>([&](TKeyPropertiesForm& dialog) {
    ClickAt(*As<TEdit>(dialog.FindComponent("NormalCaptionEdit")));
    PushText("W");
    ClickAt(ButtonOf(dialog, mrCancel));
  });
  answered = false;
  ClickAt(*key->Control);
  // This script sets no flag of its own. OnModalRoot disables its timer just before acting, and
  // back() is the script registered last.
  PumpUntil([&] { return FScripts.back()->Enabled() == false && Screen().ModalRoot() == nullptr; },
            "the dialog to be cancelled");
  EXPECT_EQ(key->GetKeyCaption(klNormal), "Q");
}

TEST_F(LiveTest, AMessageBoxReturnsTheButtonClicked) {
  // MessageDlg returns only when the box is answered, so without a script already waiting the test
  // would hang here.
  OnModal<TMessageForm>([&](TMessageForm& box) { ClickAt(ButtonOf(box, mrNo)); });
  EXPECT_EQ(MessageDlg("Delete all keys?", mtConfirmation, {mbYes, mbNo}, 0), mrNo);
  // The close box of its window is Cancel.
  OnModal<TMessageForm>([&](TMessageForm& box) {
    // The close request is queued as SDL reports it, addressed by window ID, so that it goes to
    // the box and not to another window.
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    e.window.windowID = WindowOf(box).Id();
    SDL_PushEvent(&e);
  });
  EXPECT_EQ(MessageDlg("Delete all keys?", mtConfirmation, {mbYes, mbNo, mbCancel}, 0), mrCancel);
}

TEST_F(LiveTest, AnErrorFromAHandlerIsShownInAnErrorBoxAndTheLoopGoesOn) {
  TForm form(nullptr);
  form.SetBounds(30, 30, 300, 200);
  auto* failing = new TButton(&form);
  failing->SetParent(&form);
  failing->SetBounds(10, 10, 100, 25);
  // The exception leaves the handler while the loop is dispatching the click, so the error box
  // opens from within PumpUntil.
  failing->OnClick = TNotifyEvent::Function([](TObject*) { throw EInvalidOperation("The key has no control"); });
  int clicks = 0;
  auto* working = new TButton(&form);
  working->SetParent(&form);
  working->SetBounds(10, 50, 100, 25);
  working->OnClick = TNotifyEvent::Function([&clicks](TObject*) { ++clicks; });
  form.Show();
  WindowOf(form);

  std::string shown;
  OnModal<TMessageForm>([&](TMessageForm& box) {
    // The caption is copied while the box exists; a text that is no longer empty also marks that
    // the script ran.
    shown = box.Caption();
    ClickAt(ButtonOf(box, mrOk));
  });
  ClickAt(*failing);
  PumpUntil([&] { return !shown.empty() && Screen().ModalRoot() == nullptr; }, "the error box to be answered");
  EXPECT_EQ(shown, "Error");
  // The second click shows two things: the loop still dispatches events, and the form takes input
  // again after the box.
  ClickAt(*working);
  PumpUntil([&] { return clicks == 1; }, "the loop to go on");
}

TEST_F(LiveTest, AFileIsSavedThroughTheFileChooser) {
  test::TTempDir dir;
  TSaveDialog dialog(nullptr);
  dialog.SetInitialDir(dir.Path.string());
  dialog.SetDefaultExt("kly");
  dialog.SetFilter("Keyboard layouts (*.kly)|*.kly");
  OnModal<TFileChooserForm>([&](TFileChooserForm& chooser) {
    TControl& name = *As<TEdit>(chooser.FindComponent("FileNameEdit"));
    ClickAt(name);
    // Typed without an extension, so the default one has to be added: "typed" and "kly" make
    // "typed.kly" in the starting folder.
    PushText("typed");
    ClickAt(*As<TButton>(chooser.FindComponent("OKBtn")));
  });
  // Execute blocks until the script's OK is handled. A false result stops the test, as there would
  // be no chosen name to compare.
  ASSERT_TRUE(dialog.Execute());
  EXPECT_EQ(std::filesystem::path(dialog.FileName()), dir.Path / "typed.kly");
}

}  // namespace

}  // namespace tastora::livetest
