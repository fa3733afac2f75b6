// tastora edit-layout keeps changes: closing its window or loading another
// file with unsaved changes asks "Save changes to NAME?" (Yes, No, Cancel),
// and the title marks a changed layout. Headless, with a scripted user.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "apps/tastora/LayoutEditorForm.h"
#include "support/TempDir.h"
#include "tastora/platform/forms/ScriptedUser.h"
#include "tastora/platform/forms/UserInterface.h"
#include "tastora/runtime/layouts/ShippedLayouts.h"

namespace tastora::livetest {

namespace {

// One answer to the save question and what must follow. Saves also decides whether the script gets
// a file to choose, and whether the changed mark is expected to go.
struct TCloseCase {
  const char* Name;
  int Answer;
  bool Closes;
  bool Saves;
};

TEST(LayoutEditorSave, ClosingWithChangesAsksAndDoesWhatTheAnswerSays) {
  const TCloseCase cases[] = {
      {"Yes saves and closes", mrYes, true, true},
      {"No closes without saving", mrNo, true, false},
      {"Cancel keeps the window and the changes", mrCancel, false, false},
  };
  for (const TCloseCase& c : cases) {
    SCOPED_TRACE(c.Name);
    test::TTempDir dir;
    // Nothing has written this file in the new folder, so finding it after Close proves a save.
    const std::string file = dir.File("mine.kly");
    TScriptedUser user;
    user.Answer(c.Answer);
    // Yes leads on to choosing a file even though the editor was given one; the other answers need
    // no second reply.
    if (c.Saves) user.ChooseFile(file);
    // Declared before the editor, so the scripted user is still in place when the editor is
    // destroyed.
    TUserScope scope(user);
    tool::TLayoutEditorForm editor(nullptr, file);
    editor.Show();
    EXPECT_EQ(editor.Caption(), "mine.kly - Tastora Layout Editor");
    editor.NewKeyBtnClick(nullptr);
    EXPECT_TRUE(editor.IsModified());
    EXPECT_EQ(editor.Caption(), "mine.kly * - Tastora Layout Editor");
    editor.Close();
    // Stops the test here, since the next check indexes the first entry.
    ASSERT_FALSE(user.Seen().empty());
    EXPECT_EQ(user.Seen()[0], "message Save changes to mine.kly?");
    EXPECT_TRUE(user.Done());
    EXPECT_EQ(editor.Visible(), !c.Closes);
    EXPECT_EQ(std::filesystem::exists(file), c.Saves);
    // Closing alone does not clear the changed mark. After No the window is hidden, no file exists
    // and the layout still counts as modified; only the Yes case ends unmodified.
    EXPECT_EQ(editor.IsModified(), !c.Saves);
  }
}

// No answer is scripted, because none should be needed. An empty path gives the title "untitled".
TEST(LayoutEditorSave, AnUnchangedLayoutClosesWithoutAQuestion) {
  TScriptedUser user;
  TUserScope scope(user);
  tool::TLayoutEditorForm editor(nullptr, "");
  editor.Show();
  EXPECT_EQ(editor.Caption(), "untitled - Tastora Layout Editor");
  editor.Close();
  EXPECT_TRUE(user.Seen().empty());
  EXPECT_FALSE(editor.Visible());
}

// The handlers are called directly on a form that is not shown. The single key added first makes
// the layout modified, and finding exactly that one key afterwards shows that Cancel left the
// layout alone.
TEST(LayoutEditorSave, LoadAsksFirstAndCancelLoadsNothing) {
  TScriptedUser user;
  user.Answer(mrCancel);
  TUserScope scope(user);
  tool::TLayoutEditorForm editor(nullptr, "");
  editor.NewKeyBtnClick(nullptr);
  editor.LoadBtnClick(nullptr);
  ASSERT_EQ(user.Seen().size(), 1u);  // no open dialog after Cancel
  EXPECT_EQ(user.Seen()[0], "message Save changes to untitled?");
  EXPECT_EQ(editor.LayoutPanel().KeyCount(), 1);
}

// A shipped layout's title has both its readable name and its file name, unlike the bare
// "mine.kly" above. Only the caption is read, so no scripted user is set up.
TEST(LayoutEditorSave, AShippedLayoutIsTitledByItsNameAndItsFile) {
  tool::TLayoutEditorForm editor(nullptr, FindShippedLayout("de-qwertz"));
  EXPECT_EQ(editor.Caption(), "German (QWERTZ): de-qwertz.kly - Tastora Layout Editor");
}

}  // namespace
}  // namespace tastora::livetest
