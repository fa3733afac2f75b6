/*
 * Runs the modal dialogs without a person at the screen. A TUserInterface installed by a
 * TUserScope answers in their place: either a recorder that notes what it was shown, or a script
 * whose answers are used up in the order they were queued. With no such user installed, a dialog
 * behaves as if it had been cancelled. The file dialog tests work on a real folder, since these
 * dialogs check whether files and folders exist.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/forms/Dialogs.h"
#include "tastora/platform/forms/ErrorMessage.h"
#include "tastora/platform/forms/ScriptedUser.h"

using namespace tastora;

namespace {

TEST(ShowErrorMessage, TellsTheErrorInAnErrorBoxWithOK) {
  // Keeps what the message box was asked to show and answers OK. Type starts as mtCustom, so
  // mtError can only have come from the call.
  struct TRecordingUser : TUserInterface {
    int AnswerMessage(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons, int) override {
      Text = text;
      Type = type;
      Buttons = buttons;
      return mrOk;
    }
    std::string Text;
    TMsgDlgType Type = mtCustom;
    TMsgDlgButtons Buttons;
  } user;
  // From here to the end of the block, dialogs turn to this user.
  TUserScope scope(user);
  ShowErrorMessage(EInvalidOperation("Cannot focus a disabled or invisible window"));
  EXPECT_EQ(user.Text, "Cannot focus a disabled or invisible window");
  EXPECT_EQ(user.Type, mtError);
  EXPECT_EQ(user.Buttons, TMsgDlgButtons{mbOK});
}

TEST(MessageDlg, AsksTheUserAndReturnsTheAnswer) {
  // Nobody answers: the box is closed, which is Cancel.
  EXPECT_EQ(MessageDlg("Proceed?", mtConfirmation, {mbYes, mbNo}, 0), mrCancel);
  TScriptedUser user;
  // Queued in advance; each MessageDlg below takes the next one. Cancel is returned although the
  // box offers only Yes and No.
  user.Answer(mrYes).Answer(mrNo).Answer(mrCancel);
  TUserScope scope(user);
  EXPECT_EQ(MessageDlg("All keys will be deleted! Proceed?", mtConfirmation, {mbYes, mbNo}, 0), mrYes);
  EXPECT_EQ(MessageDlg("Again?", mtConfirmation, {mbYes, mbNo}, 0), mrNo);
  EXPECT_EQ(MessageDlg("Once more?", mtConfirmation, {mbYes, mbNo}, 0), mrCancel);
  EXPECT_EQ(user.Seen(), (std::vector<std::string>{"message All keys will be deleted! Proceed?", "message Again?",
                                                   "message Once more?"}));
}

TEST(ScriptedUser, AnAnswerOfTheWrongKindIsAClearError) {
  TScriptedUser user;
  // Queues a file choice on purpose, so the message box below meets an answer it can't use. The
  // error names both what was expected and what was shown.
  user.ChooseFile("a.kly");
  TUserScope scope(user);
  try {
    MessageDlg("Proceed?", mtConfirmation, {mbYes, mbNo}, 0);
    FAIL() << "no error";
  } catch (const EInvalidOperation& e) {
    EXPECT_EQ(e.Message(), "The script expected a file dialog but was shown message Proceed?");
  }
}

TEST(FontDialog, CancelKeepsTheFontAndAChoiceReplacesIt) {
  TFontDialog dialog(nullptr);
  dialog.Font().SetName("Arial");
  EXPECT_FALSE(dialog.Execute());
  TScriptedUser user;
  // The user sees the dialog's font and changes it, then cancels: nothing.
  user.EditFont([](TFont& f) {
        // Runs later, inside the first Execute under the scope, not while the script is being
        // written.
        EXPECT_EQ(f.Name(), "Arial");
        f.SetName("Changed");
      })
      .CancelFont();
  TFont chosen;
  chosen.SetName("Courier New");
  chosen.SetSize(12);
  user.ChooseFont(chosen);
  TUserScope scope(user);
  EXPECT_TRUE(dialog.Execute());
  // The edited font has to be taken over into the dialog, as this Execute was confirmed.
  EXPECT_EQ(dialog.Font().Name(), "Changed");
  // Puts back a known name, so the check after the cancelled Execute shows that nothing was
  // touched.
  dialog.Font().SetName("Arial");
  EXPECT_FALSE(dialog.Execute());
  EXPECT_EQ(dialog.Font().Name(), "Arial");
  EXPECT_TRUE(dialog.Execute());
  EXPECT_TRUE(dialog.Font().SameAs(chosen));
}

// Gives each test a folder of its own with one file in it, there.kly. The process id in the
// folder's name keeps runs at the same time apart.
class FileDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("tastora-dialogs-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    existing = (dir / "there.kly").string();
    // The temporary stream closes at the end of the statement, so the file is on disk before the
    // test body starts.
    std::ofstream(existing) << "x";
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
  std::string existing;
};

TEST_F(FileDialogs, OpenAddsTheDefaultExtensionAndInsistsOnAFileThatExists) {
  TOpenDialog open(nullptr);
  open.SetDefaultExt("kly");
  open.SetTitle("Load Keyboard Layout");
  open.SetOptions({ofHideReadOnly, ofPathMustExist, ofFileMustExist, ofEnableSizing});
  EXPECT_FALSE(open.Execute());
  TScriptedUser user;
  // Named without an extension: the dialog adds .kly, finds no such file, says so and opens again.
  // The second choice, there, becomes there.kly, which exists.
  std::string missing = (dir / "missing").string();
  user.ChooseFile(missing).Answer(mrOk).ChooseFile((dir / "there").string());
  TUserScope scope(user);
  // One Execute uses up three answers: the missing file, OK to the message, and the good file.
  ASSERT_TRUE(open.Execute());
  EXPECT_EQ(open.FileName(), existing);
  EXPECT_EQ(user.Seen(), (std::vector<std::string>{"open dialog Load Keyboard Layout",
                                                   "message " + missing +
                                                       ".kly\nFile not found.\nPlease verify the correct file "
                                                       "name was given.",
                                                   "open dialog Load Keyboard Layout"}));
  // Cancel leaves the file name of the last choice.
  user.CancelFile();
  EXPECT_FALSE(open.Execute());
  EXPECT_EQ(open.FileName(), existing);
}

TEST_F(FileDialogs, SaveAsksBeforeReplacingAFile) {
  TSaveDialog save(nullptr);
  save.SetDefaultExt("kly");
  save.SetTitle("Save Keyboard Layout");
  save.SetOptions({ofOverwritePrompt, ofHideReadOnly, ofPathMustExist, ofEnableSizing});
  TScriptedUser user;
  // This file is never created, so choosing it raises no question about replacing.
  std::string fresh = (dir / "new.kly").string();
  // No to replacing, then a new name; then Yes to replacing.
  user.ChooseFile(existing).Answer(mrNo).ChooseFile(fresh);
  user.ChooseFile(existing).Answer(mrYes);
  // A folder that does not exist is refused; the user gives up.
  user.ChooseFile((dir / "nowhere" / "x.kly").string()).Answer(mrOk).CancelFile();
  TUserScope scope(user);
  // Refusing to replace the file leads back to the dialog instead of ending it, so this call
  // returns the second choice.
  ASSERT_TRUE(save.Execute());
  EXPECT_EQ(save.FileName(), fresh);
  // Agreeing to replace ends the dialog at once with the existing name.
  ASSERT_TRUE(save.Execute());
  EXPECT_EQ(save.FileName(), existing);
  // Even after a refused folder and a cancel, the file name is still that of the last successful
  // choice.
  EXPECT_FALSE(save.Execute());
  EXPECT_EQ(save.FileName(), existing);
  // Confirms that the three calls took exactly the queued answers, with none left over.
  EXPECT_TRUE(user.Done());
  EXPECT_EQ(user.Seen()[0], "save dialog Save Keyboard Layout");
  EXPECT_EQ(user.Seen()[1], "message " + existing + " already exists.\nDo you want to replace it?");
}

}  // namespace
