/*
 * Runs the file dialogs against a real folder tree, with a scripted person in place of a user. A
 * test queues steps, makes its TUserScope and calls Execute, which shows the chooser and hands the
 * steps the form that is up at the time, be it the chooser or a message box over it. What the
 * person saw is then read from Shown, and the choice from FileName. Other tests build
 * TFileChooserForm directly, to look at its lists and labels without a modal loop. The filter
 * parser is tested by itself, with no form.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/ScriptedFormUser.h"
#include "support/TempDir.h"
#include "tastora/platform/controls/Button.h"
#include "tastora/platform/controls/ComboBox.h"
#include "tastora/platform/controls/Edit.h"
#include "tastora/platform/controls/Label.h"
#include "tastora/platform/controls/ListBox.h"
#include "tastora/platform/forms/Dialogs.h"
#include "tastora/platform/forms/FileChooser.h"
#include "tastora/platform/forms/MessageForm.h"

using namespace tastora;
using tastora::test::Find;
using tastora::test::TScriptedFormUser;
using tastora::test::TTempDir;
using tastora::test::WriteFileBytes;

namespace {

// Copied to a vector so that the checks can compare it with a written list and print both.
std::vector<std::string> ItemsOf(const TListBox& list) { return {list.Items().begin(), list.Items().end()}; }

// The cast is unchecked: use it just in steps that run while the chooser is the form on top, not a
// message box.
TFileChooserForm& Chooser(TCustomForm& form) { return static_cast<TFileChooserForm&>(form); }

int IndexOf(const TListBox& list, const std::string& item) { return list.Items().IndexOf(item); }

// What a person does in the chooser, step by step.
using TAct = std::function<void(TCustomForm&)>;
// The name is captured by value because the step runs later, inside Execute. Its index is looked
// up at that time too, since earlier steps may have changed the folder and so the list.
TAct ClickFile(const std::string& name) {
  return [name](TCustomForm& f) { person::Choose(*Chooser(f).FileListBox, IndexOf(*Chooser(f).FileListBox, name)); };
}
TAct DoubleClickFile(const std::string& name) {
  return [name](TCustomForm& f) {
    person::DoubleClick(*Chooser(f).FileListBox, IndexOf(*Chooser(f).FileListBox, name));
  };
}
TAct DoubleClickFolder(const std::string& name) {
  return [name](TCustomForm& f) {
    person::DoubleClick(*Chooser(f).FolderListBox, IndexOf(*Chooser(f).FolderListBox, name));
  };
}
// Retype replaces what the edit holds. Enter then goes to the form, which may open a folder, apply
// a pattern, refuse the name or accept it.
TAct TypeAndEnter(const std::string& text) {
  return [text](TCustomForm& f) {
    person::Retype(*Chooser(f).FileNameEdit, text);
    person::PressKey(f, VK_RETURN);
  };
}
// Finds the button by its component name on the form that is up. The chooser's are "OKBtn" and
// "CancelBtn", those of a message box "OK", "Yes" and "No", so the name also tells which form a
// step expects.
TAct Click(const std::string& name) {
  return [name](TCustomForm& f) { person::Click(Find<TButton>(f, name)); };
}
TAct Key(uint16_t key) {
  return [key](TCustomForm& f) { person::PressKey(f, key); };
}
// The first folder with the keyboard: Tab into the folder list, Home,
// Enter.
TAct FirstFolderByKeys() {
  return [](TCustomForm& f) {
    person::Click(*Chooser(f).FolderListBox);
    // The list starts with "..", so from a subfolder the first entry leads up again.
    person::PressKey(f, VK_HOME);
    person::PressKey(f, VK_RETURN);
  };
}

class FileChooser : public ::testing::Test {
 protected:
  void SetUp() override {
    // Makes "sub" as well, which must exist before "sub/deep.kly" is written.
    std::filesystem::create_directories(dir.Path / "layouts" / "sub");
    // The names differ in what the lists must tell apart: upper and lower case, another extension,
    // none at all, a hidden file and one that lies a folder deeper.
    for (const char* name : {"german.kly", "English.kly", "notes.txt", "README", ".hidden.kly", "sub/deep.kly"})
      WriteFileBytes((dir.Path / "layouts" / name).string(), "x");
    open.SetTitle("Load Keyboard Layout");
    // Completes a name typed without an extension: "german" becomes "german.kly".
    open.SetDefaultExt("kly");
    open.SetFilter("Keyboard Layout (*.kly)|*.kly|Text (*.txt)|*.txt|All files (*.*)|*.*");
    open.SetInitialDir(Layouts());
    // With ofFileMustExist a missing name is refused by a message and the chooser stays open.
    open.SetOptions({ofHideReadOnly, ofPathMustExist, ofFileMustExist, ofEnableSizing});
  }
  std::string Layouts() const { return (dir.Path / "layouts").string(); }
  std::string InLayouts(const std::string& name) const { return (dir.Path / "layouts" / name).string(); }

  TTempDir dir;
  // Set up anew for each test, but a test that calls Execute more than once keeps its file name
  // and options between the calls.
  TOpenDialog open{nullptr};
};

TEST_F(FileChooser, APersonChoosesAFileInEveryWayTheFormOffers) {
  // Typing "sub" moves the chooser into that folder and leaves it open. "../English" is then read
  // from there, gets its extension, and comes out as the plain path of English.kly in layouts,
  // without the "..".
  struct {
    const char* What;
    std::vector<TAct> Steps;
    std::string Chosen;  // empty: cancelled
  } const cases[] = {
      {"click a file, then OK", {ClickFile("English.kly"), Click("OKBtn")}, "English.kly"},
      {"double-click a file", {DoubleClickFile("german.kly")}, "german.kly"},
      {"type a name without extension", {TypeAndEnter("german")}, "german.kly"},
      {"type a folder, then a name up from it", {TypeAndEnter("sub"), TypeAndEnter("../English")}, "English.kly"},
      {"into a subfolder and back by the keys",
       {DoubleClickFolder("sub"), FirstFolderByKeys(), DoubleClickFile("german.kly")},
       "german.kly"},
      {"a file in a subfolder", {DoubleClickFolder("sub"), DoubleClickFile("deep.kly")}, "sub/deep.kly"},
      {"Cancel", {ClickFile("german.kly"), Click("CancelBtn")}, ""},
      {"Escape", {Key(VK_ESCAPE)}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    // Drops the choice of the row before, which would otherwise be offered again and set the
    // starting folder.
    open.SetFileName("");
    TScriptedFormUser user;
    for (const TAct& step : c.Steps) user.Then(step);
    TUserScope scope(user);
    // Blocks until a step closes the chooser; the queued steps run inside this call.
    bool chosen = open.Execute();
    EXPECT_EQ(chosen, !c.Chosen.empty());
    EXPECT_EQ(open.FileName(), c.Chosen.empty() ? "" : InLayouts(c.Chosen));
    // One entry means that no message box came up on the way.
    EXPECT_EQ(user.Shown(), std::vector<std::string>{"Load Keyboard Layout"});
  }
}

TEST_F(FileChooser, ANameTypedReplacesTheOfferedOne) {
  open.SetFileName(InLayouts("german.kly"));
  TScriptedFormUser user;
  user.Then([](TCustomForm& f) {
    // Type, not Retype: the text goes where the focus is. It replaces the offered name without any
    // clearing, so the chooser must open with that name selected in the edit.
    person::Type(f, "English");
    person::PressKey(f, VK_RETURN);
  });
  TUserScope scope(user);
  ASSERT_TRUE(open.Execute());
  EXPECT_EQ(open.FileName(), InLayouts("English.kly"));
}

TEST_F(FileChooser, ListsTheFilesOfTheChosenFilterAndTheFolders) {
  // Built from the dialog's settings without Execute, so the test itself acts on the form and no
  // scripted user is needed.
  TFileChooserForm form(nullptr, open);
  EXPECT_EQ(form.Caption(), "Load Keyboard Layout");
  EXPECT_EQ(form.Folder(), Layouts());
  // Hidden entries stay out; ".." goes up.
  EXPECT_EQ(ItemsOf(*form.FolderListBox), (std::vector<std::string>{"..", "sub"}));
  struct {
    int Filter;
    // Expected in list order, which ignores case: "English" before "german" and "notes" before
    // "README". The "*.*" row also takes README, a name without a dot.
    std::vector<std::string> Files;
  } const cases[] = {{0, {"English.kly", "german.kly"}},
                     {1, {"notes.txt"}},
                     {2, {"English.kly", "german.kly", "notes.txt", "README"}}};
  form.Show();
  for (const auto& c : cases) {
    person::Choose(*form.FilterComboBox, c.Filter);
    EXPECT_EQ(ItemsOf(*form.FileListBox), c.Files) << c.Filter;
  }
  // A pattern typed into the edit lists what matches it, until the box
  // chooses again.
  person::Retype(*form.FileNameEdit, "*.TXT");
  person::PressKey(form, VK_RETURN);
  EXPECT_EQ(ItemsOf(*form.FileListBox), std::vector<std::string>{"notes.txt"});
  // Enter on a pattern changes the list and does not close the form. The pattern matched notes.txt
  // although it was typed in capitals.
  EXPECT_EQ(form.ModalResult(), mrNone);
  person::Choose(*form.FilterComboBox, 0);
  EXPECT_EQ(ItemsOf(*form.FileListBox), (std::vector<std::string>{"English.kly", "german.kly"}));
  form.Hide();
  // FilterIndex chooses the filter that the form starts with.
  open.SetFilterIndex(2);
  TFileChooserForm second(nullptr, open);
  // FilterIndex counts from 1 while the combo box counts from 0, so 2 is the filter that Choose
  // took as 1 above.
  EXPECT_EQ(second.FilterComboBox->Text(), "Text (*.txt)");
  EXPECT_EQ(ItemsOf(*second.FileListBox), std::vector<std::string>{"notes.txt"});
}

TEST_F(FileChooser, AMissingFileIsRefusedWhileTheChooserStaysOpen) {
  TScriptedFormUser user;
  // The first step brings up the warning, the second answers it, and the third gets the chooser
  // again.
  user.Then(TypeAndEnter("missing")).Then(Click("OK")).Then([](TCustomForm& f) {
    // Still the chooser, as the person left it.
    EXPECT_EQ(Chooser(f).FileNameEdit->Text(), "missing");
  });
  user.Then(TypeAndEnter("german"));
  TUserScope scope(user);
  ASSERT_TRUE(open.Execute());
  EXPECT_EQ(open.FileName(), InLayouts("german.kly"));
  // The chooser is noted once, although it took further steps after the warning closed.
  EXPECT_EQ(user.Shown(), (std::vector<std::string>{"Load Keyboard Layout", "Warning"}));
}

TEST_F(FileChooser, SavingOverAFileAsksFirstNoKeepsTheChooserYesTakesIt) {
  TSaveDialog save(nullptr);
  save.SetTitle("Save Keyboard Layout");
  save.SetDefaultExt("kly");
  save.SetFilter("Keyboard Layout (*.kly)|*.kly");
  save.SetInitialDir(Layouts());
  // There is no ofFileMustExist here, so a name that does not exist yet can be chosen.
  save.SetOptions({ofOverwritePrompt, ofHideReadOnly, ofPathMustExist, ofEnableSizing});
  TScriptedFormUser user;
  // Enter on "german" asks, and No returns to the chooser with the name still in the edit. A bare
  // Enter asks again, and Yes accepts.
  user.Then(TypeAndEnter("german")).Then(Click("No")).Then(Key(VK_RETURN)).Then(Click("Yes"));
  TUserScope scope(user);
  ASSERT_TRUE(save.Execute());
  EXPECT_EQ(save.FileName(), InLayouts("german.kly"));
  // Asked twice, once for each Enter, and not again once the chooser closed.
  EXPECT_EQ(user.Shown(), (std::vector<std::string>{"Save Keyboard Layout", "Warning", "Warning"}));
  // No step may be left over, or the dialog closed sooner than the script expected.
  EXPECT_TRUE(user.Done());
  // A new name needs no question.
  TScriptedFormUser second;
  second.Then(TypeAndEnter("fresh"));
  // Opened while the first scope still stands; as a later local it also ends first.
  TUserScope inner(second);
  ASSERT_TRUE(save.Execute());
  EXPECT_EQ(save.FileName(), InLayouts("fresh.kly"));
  EXPECT_EQ(second.Shown(), std::vector<std::string>{"Save Keyboard Layout"});
}

TEST_F(FileChooser, StartsInTheCurrentFolderWhenTheInitialOneIsMissing) {
  // Not a folder on the POSIX systems this test runs on, so the chooser has to fall back.
  open.SetInitialDir("c:\\");
  TFileChooserForm form(nullptr, open);
  EXPECT_EQ(form.Folder(), std::filesystem::current_path().string());
  // The folder of the last file chosen serves instead.
  open.SetFileName(InLayouts("german.kly"));
  // The initial folder is still missing, but the file name now has a folder that exists, and that
  // goes before the current one.
  TFileChooserForm again(nullptr, open);
  EXPECT_EQ(again.Folder(), Layouts());
  EXPECT_EQ(again.FileNameEdit->Text(), "german.kly");
}

TEST_F(FileChooser, ALongFolderPathShowsItsEnd) {
  std::filesystem::path deep = dir.Path / "layouts";
  // Twelve parts of 26 characters with their slashes add 312 to the path, more than the label has
  // room for.
  for (int i = 0; i < 12; ++i) deep /= "a-rather-long-folder-name";
  std::filesystem::create_directories(deep);
  open.SetInitialDir(deep.string());
  TFileChooserForm form(nullptr, open);
  const std::string& shown = form.FolderLabel->Caption();
  // The cut is made at the front, because the end of a path tells where one is. Folder must still
  // return the whole path.
  EXPECT_EQ(shown.substr(0, 3), "...");
  EXPECT_EQ(shown.substr(shown.size() - 26), "/a-rather-long-folder-name");
  EXPECT_EQ(form.Folder(), deep.string());
}

TEST(FileFilter, SplitsDescriptionsAndPatterns) {
  // Descriptions and patterns take turns between the bars, and a semicolon parts the patterns of
  // one filter. A last description without patterns still gives a filter.
  std::vector<TFileFilter> f = ParseFileFilter("Layouts (*.kly;*.txt)|*.kly;*.txt|Everything");
  ASSERT_EQ(f.size(), 2u);
  EXPECT_EQ(f[0].Patterns, (std::vector<std::string>{"*.kly", "*.txt"}));
  EXPECT_EQ(f[1].Description, "Everything");
  EXPECT_TRUE(MatchesFileFilter("A.KLY", f[0]));
  // A pattern has to match the whole name, so "*.kly" does not take a longer extension.
  EXPECT_FALSE(MatchesFileFilter("a.klyx", f[0]));
  EXPECT_TRUE(MatchesFileFilter("README", TFileFilter{"all", {"*.*"}}));
  EXPECT_TRUE(ParseFileFilter("").empty());
}

}  // namespace

namespace {

// The lines of the message box shown, joined.
std::string MessageText(TCustomForm& form) {
  std::string text;
  // Assumes a message box is up, as the cast is unchecked. A line break follows each label, so
  // text looked for in the result must stand within one label.
  for (TLabel* line : static_cast<TMessageForm&>(form).Lines) text += line->Caption() + "\n";
  return text;
}

// What cannot be opened is refused with its name and the reason, and the
// chooser stays open; nothing waits on a pipe.
TEST_F(FileChooser, NoFileToOpenIsRefusedWithItsNameAndWhy) {
  // Nobody writes to this pipe, so opening it for reading in the usual way would hang the test.
  ASSERT_EQ(::mkfifo(InLayouts("fifo.kly").c_str(), 0600), 0);
  // The target is relative to the folder of the link, so the link points at itself and resolving
  // it fails.
  std::filesystem::create_symlink("loop.kly", InLayouts("loop.kly"));
  struct {
    const char* Name;
    const char* Reason;
  } const cases[] = {
      {"fifo.kly", "named pipe (FIFO), not a regular file"},
      {"loop.kly", "Too many levels of symbolic links"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    std::string said;
    TScriptedFormUser user;
    // The message must be read while its box is up, so this step saves it for the checks after
    // Execute. Enter then closes the box.
    user.Then(TypeAndEnter(c.Name)).Then([&](TCustomForm& f) {
      said = MessageText(f);
      person::PressKey(f, VK_RETURN);
    });
    // Goes to the chooser, still open after the refusal; leaving it by Escape is why Execute
    // returns false.
    user.Then(Key(VK_ESCAPE));
    TUserScope scope(user);
    EXPECT_FALSE(open.Execute());
    EXPECT_NE(said.find(InLayouts(c.Name)), std::string::npos) << said;
    EXPECT_NE(said.find(c.Reason), std::string::npos) << said;
  }
}

TEST_F(FileChooser, AFolderThatCannotBeOpenedIsSaidSo) {
  // Permission bits do not stop root, so the refusal could not be brought about.
  if (::geteuid() == 0) GTEST_SKIP() << "root opens every folder";
  std::filesystem::create_directories(InLayouts("locked"));
  ::chmod(InLayouts("locked").c_str(), 0);
  std::string said;
  TScriptedFormUser user;
  user.Then(DoubleClickFolder("locked")).Then([&](TCustomForm& f) {
    said = MessageText(f);
    person::PressKey(f, VK_RETURN);
  });
  user.Then([&](TCustomForm& f) {
    EXPECT_EQ(Chooser(f).Folder(), Layouts());
    person::PressKey(f, VK_ESCAPE);
  });
  TUserScope scope(user);
  // EXPECT rather than ASSERT, so that a failure still goes on to give the folder its permissions
  // back.
  EXPECT_FALSE(open.Execute());
  ::chmod(InLayouts("locked").c_str(), 0700);
  EXPECT_NE(said.find(InLayouts("locked")), std::string::npos) << said;
  EXPECT_NE(said.find("Permission denied"), std::string::npos) << said;
}

}  // namespace

namespace {

// A folder that went away after it was listed: the user is told so, and
// the chooser stays where it was. (Runs as root too, which opens every
// folder that is there.)
TEST_F(FileChooser, AFolderGoneSinceItWasListedIsSaidSo) {
  std::string said;
  TScriptedFormUser user;
  user.Then([&](TCustomForm& f) {
    // Removed inside the step, after the chooser has read the folder: the list still shows "sub",
    // and the double-click goes to an entry that is no longer on disk.
    std::filesystem::remove_all(InLayouts("sub"));
    person::DoubleClick(*Chooser(f).FolderListBox, IndexOf(*Chooser(f).FolderListBox, "sub"));
  });
  user.Then([&](TCustomForm& f) {
    said = MessageText(f);
    person::PressKey(f, VK_RETURN);
  });
  user.Then([&](TCustomForm& f) {
    // The failed move must leave the chooser in the folder it was in, ready for further use.
    EXPECT_EQ(Chooser(f).Folder(), Layouts());
    person::PressKey(f, VK_ESCAPE);
  });
  TUserScope scope(user);
  EXPECT_FALSE(open.Execute());
  // The message has to name the full path as well as the system's reason.
  EXPECT_NE(said.find(InLayouts("sub")), std::string::npos) << said;
  EXPECT_NE(said.find("No such file or directory"), std::string::npos) << said;
}

}  // namespace
