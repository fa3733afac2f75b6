// The tool bar of the designer window: New, Open... and Save..., clicked
// as a person clicks them, with the file dialogs and the question about a
// changed form answered by a scripted user.

#include <gtest/gtest.h>

#include <filesystem>

#include "designer/DesignerFixture.h"
#include "support/TempDir.h"
#include "tastora/platform/forms/ScriptedUser.h"
#include "tastora/platform/input/Mouse.h"
#include "tastora/platform/streaming/FormStream.h"
#include "tastora/platform/streaming/SafeSave.h"

using namespace tastora;
using namespace tastora::test;

namespace {

class ToolBarTest : public DesignerFixture {
 protected:
  void Click(const char* button) { Tap(*static_cast<TControl*>(host->Window().FindComponent(button))); }

  TTempDir dir;
  TScriptedUser user;
  TUserScope scope{user};
};

TEST_F(ToolBarTest, SaveWritesTextOrBinaryByTheNameAndOpenReadsItBack) {
  host->Drop("TTastora", {8, 8});
  user.ChooseFile(dir.File("form.txt"));
  Click("SaveButton");
  EXPECT_EQ(user.Seen(), (std::vector<std::string>{"save dialog Save Form"}));
  EXPECT_FALSE(IsBinaryForm(LoadBytes(dir.File("form.txt"))));
  EXPECT_FALSE(Designer().IsModified());
  EXPECT_EQ(host->FileName(), dir.File("form.txt"));
  // No extension: the dialog adds .txt.
  user.ChooseFile(dir.File("plain"));
  Click("SaveButton");
  EXPECT_FALSE(IsBinaryForm(LoadBytes(dir.File("plain.txt"))));
  user.ChooseFile(dir.File("form.dfm"));
  Click("SaveButton");
  EXPECT_TRUE(IsBinaryForm(LoadBytes(dir.File("form.dfm"))));

  for (const char* file : {"form.txt", "form.dfm"}) {
    Click("NewButton");  // unchanged since the save: nothing is asked
    EXPECT_EQ(Designer().FindComponent("Tastora1"), nullptr);
    user.ChooseFile(dir.File(file));
    Click("OpenButton");
    EXPECT_NE(Designer().FindComponent("Tastora1"), nullptr) << file;
    EXPECT_EQ(host->FileName(), dir.File(file));
  }
  EXPECT_TRUE(user.Done());
}

TEST_F(ToolBarTest, AFailedOpenOrSaveKeepsTheFormAndTheFileAndSaysWhy) {
  host->Drop("TTastora", {8, 8});
  SaveBytesWhole(dir.File("bad.txt"), "object Form1: TForm\n  Left = \n");
  user.Answer(mrNo).ChooseFile(dir.File("bad.txt")).Answer(mrOk);
  Click("OpenButton");
  ASSERT_EQ(user.Seen().size(), 3u);
  EXPECT_EQ(user.Seen()[0], "message Save changes to Form1?");
  EXPECT_EQ(user.Seen()[2].rfind("message " + dir.File("bad.txt") + ": ", 0), 0u) << user.Seen()[2];
  EXPECT_NE(Designer().FindComponent("Tastora1"), nullptr);
  EXPECT_TRUE(Designer().IsModified());

  // A name that is neither .txt nor .dfm is refused before anything is written.
  user.ChooseFile(dir.File("form.frm")).Answer(mrOk);
  Click("SaveButton");
  EXPECT_EQ(user.Seen().back(), "message '" + dir.File("form.frm") + "' ends neither in .dfm nor in .txt");
  EXPECT_FALSE(FileExists(dir.File("form.frm")));
  // A file that cannot be written (a folder of that name) is told, and
  // the form still counts as changed.
  std::filesystem::create_directory(dir.File("folder.txt"));
  user.ChooseFile(dir.File("folder.txt")).Answer(mrOk);
  Click("SaveButton");
  EXPECT_EQ(user.Seen().back(), "message Cannot create file \"" + dir.File("folder.txt") + "\". Is a directory");
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("folder.txt")));
  EXPECT_TRUE(Designer().IsModified());
  EXPECT_EQ(host->FileName(), "");
  EXPECT_TRUE(user.Done());
}

TEST_F(ToolBarTest, NewOffersToSaveAChangedForm) {
  host->Drop("TTastora", {8, 8});
  // Cancel keeps the form; so does a save dialog that is cancelled.
  user.Answer(mrCancel);
  Click("NewButton");
  EXPECT_NE(Designer().FindComponent("Tastora1"), nullptr);
  user.Answer(mrYes).CancelFile();
  Click("NewButton");
  EXPECT_NE(Designer().FindComponent("Tastora1"), nullptr);
  // Yes saves, then makes the new form.
  user.Answer(mrYes).ChooseFile(dir.File("kept.txt"));
  Click("NewButton");
  EXPECT_EQ(Designer().FindComponent("Tastora1"), nullptr);
  EXPECT_NE(LoadBytes(dir.File("kept.txt")).find("Tastora1: TTastora"), std::string::npos);
  EXPECT_EQ(host->FileName(), "");
  // No gives the changes up.
  host->Drop("TTastora", {8, 8});
  user.Answer(mrNo);
  Click("NewButton");
  EXPECT_EQ(Designer().FindComponent("Tastora1"), nullptr);
  EXPECT_FALSE(Designer().IsModified());
  EXPECT_TRUE(user.Done());
}

// The window's close box asks the same question about a changed form.
TEST_F(ToolBarTest, ClosingTheWindowOffersToSaveAChangedForm) {
  host->Drop("TTastora", {8, 8});
  user.Answer(mrCancel);
  person::ClickCloseBox(host->Window());
  EXPECT_EQ(user.Seen(), (std::vector<std::string>{"message Save changes to Form1?"}));
  EXPECT_TRUE(host->Window().Visible());
  user.Answer(mrNo);
  person::ClickCloseBox(host->Window());
  EXPECT_FALSE(host->Window().Visible());
  EXPECT_TRUE(user.Done());
}

}  // namespace
