/*
 * Drives TEdit and TMemo with key strokes held with Ctrl and checks the text and caret they leave.
 * A table of TEditCase rows covers select all, the clipboard, word moves and undo; the tests after
 * it cover limits, read-only boxes and the path through a form. A row sets text and selection
 * first, then Send turns its strokes into Perform calls. Tests that touch the clipboard put a
 * TTestClipboard on the stack before the strokes run, because the clipboard store is shared by the
 * whole program.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tastora/platform/controls/Clipboard.h"
#include "tastora/platform/controls/Edit.h"
#include "tastora/platform/controls/Memo.h"
#include "tastora/platform/forms/Form.h"
#include "platform/EditStrokes.h"

using namespace tastora;
using namespace tastora::test;

namespace {

// A clipboard of its own for each test, so that no test sees another's text.
class TTestClipboard : public TClipboardStore {
 public:
  // SetStore hands back the store it replaces, so one call both installs this one and saves what
  // the destructor must put back. Nested instances have to end in reverse order, as locals do.
  TTestClipboard() : FPrevious(TClipboard::SetStore(this)) {}
  ~TTestClipboard() override { TClipboard::SetStore(FPrevious); }
  std::string Text() const override { return FText; }
  void SetText(const std::string& utf8) override { FText = utf8; }

 private:
  std::string FText;
  // Borrowed, not owned: it is handed back to SetStore and not deleted here.
  TClipboardStore* FPrevious;
};

class EditCommands : public ::testing::TestWithParam<TEditCase> {};

TEST_P(EditCommands, DoWhatTheirKeysSay) {
  const TEditCase& c = GetParam();
  TTestClipboard clipboard;
  TEdit edit(nullptr);
  TMemo memo(nullptr);
  // TEdit and TMemo are sibling types, so one arm is cast to give the conditional a common
  // reference type.
  TCustomEdit& target = c.Memo ? static_cast<TCustomEdit&>(memo) : edit;
  target.SetText(c.Text);
  // The start goes in before the length, since a length is clamped to the text that follows the
  // start.
  target.SetSelStart(c.SelStart);
  target.SetSelLength(c.SelLength);
  Send(target, c.Strokes);
  EXPECT_EQ(target.Text(), c.Expected);
  EXPECT_EQ(target.CaretPosition(), c.Caret);
}

// Positions count bytes, and a CR LF counts as two: "ab\r\ncd\r\nef" is 10 long, so with '<' and
// '>' typed the caret ends at 12. Punctuation is a stop of its own for word moves: from 14 in "one
// two, three" Ctrl+Left goes to 9, the typed '|' puts the caret at 10, and the next two go to 9
// and then to the comma at 7. Typing is undone by words, with the space kept in the earlier step:
// "ab cd" goes back to "ab ".
const TEditCase kCommandCases[] = {
    {"CtrlAThenBackspaceEmpties", true, "ab\r\ncd", 2, 0, {CtrlCh('a'), Ch(8)}, "", 0},
    {"CtrlAWorksForCapitalsToo", false, "abc", 1, 0, {CtrlCh('A'), Ch('x')}, "x", 1},
    {"CtrlCThenCtrlVCopies", false, "abc", 0, 2, {CtrlCh('c'), Key(VK_END), CtrlCh('v')}, "abcab", 5},
    {"CtrlXCutsAndCtrlVPutsBack", false, "abcd", 1, 2, {CtrlCh('x'), Key(VK_END), CtrlCh('v')}, "adbc", 4},
    {"CtrlVReplacesTheSelection", false, "abcd", 0, 2, {CtrlCh('c'), CtrlCh('a'), CtrlCh('v')}, "ab", 2},
    {"CtrlLeftGoesToWordStarts", false, "one two, three", 14, 0,
     {CtrlKey(VK_LEFT), Ch('|'), CtrlKey(VK_LEFT), CtrlKey(VK_LEFT), Ch('|')}, "one two|, |three", 8},
    {"CtrlRightGoesToNextWordStarts", false, "one two three", 0, 0,
     {CtrlKey(VK_RIGHT), Ch('|'), CtrlKey(VK_RIGHT), Ch('|')}, "one |two |three", 10},
    {"CtrlRightAtTheEndStays", false, "ab  ", 1, 0, {CtrlKey(VK_RIGHT), CtrlKey(VK_RIGHT), Ch('|')}, "ab  |", 5},
    {"CtrlBackspaceDeletesTheWordBefore", false, "one two  ", 9, 0, {Ch(8, kCtrl)}, "one ", 4},
    {"CtrlBackspaceInAWordTakesItsStart", false, "hello world", 8, 0, {Ch(8, kCtrl)}, "hello rld", 6},
    {"CtrlDeleteDeletesToTheNextWord", false, "one two three", 4, 0, {CtrlKey(VK_DELETE)}, "one three", 4},
    {"CtrlHomeAndEndGoToTheTextsEnds", true, "ab\r\ncd\r\nef", 5, 0,
     {CtrlKey(VK_HOME), Ch('<'), CtrlKey(VK_END), Ch('>')}, "<ab\r\ncd\r\nef>", 12},
    {"CtrlWithAnotherLetterTypesNothing", false, "ab", 1, 0, {CtrlCh('q'), CtrlCh('1')}, "ab", 1},
    {"CtrlAltTypesAsAltGr", false, "", 0, 0, {Ch('@', TShiftState{ssCtrl, ssAlt})}, "@", 1},
    {"ShiftTypesAsItCame", false, "", 0, 0, {Ch('A', TShiftState{ssShift})}, "A", 1},
    {"UndoTakesBackAWordOfTyping", false, "", 0, 0,
     {Ch('a'), Ch('b'), Ch(' '), Ch('c'), Ch('d'), CtrlCh('z')}, "ab ", 3},
    {"UndoTwiceTakesBackBothWords", false, "", 0, 0,
     {Ch('a'), Ch(' '), Ch('c'), CtrlCh('z'), CtrlCh('z')}, "", 0},
    {"UndoPutsBackWhatBackspaceTook", false, "abcd", 4, 0, {Ch(8), Ch(8), Ch(8), CtrlCh('z')}, "abcd", 4},
    {"UndoPutsBackACutSelection", false, "abcd", 1, 2, {CtrlCh('x'), CtrlCh('z'), Ch('x')}, "axd", 2},
    {"RedoAfterUndo", false, "", 0, 0, {Ch('a'), CtrlCh('z'), CtrlCh('y')}, "a", 1},
    {"CtrlShiftZRedoes", false, "", 0, 0, {Ch('a'), CtrlCh('z'), Ch('z', TShiftState{ssCtrl, ssShift})}, "a", 1},
    {"TypingAfterUndoForgetsRedo", false, "", 0, 0, {Ch('a'), CtrlCh('z'), Ch('b'), CtrlCh('y')}, "b", 1},
    {"UndoAfterAMoveIsAStepOfItsOwn", false, "", 0, 0,
     {Ch('a'), Ch('b'), Key(VK_LEFT), Ch('x'), CtrlCh('z')}, "ab", 1},
};

// Names become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Keys, EditCommands, ::testing::ValuesIn(kCommandCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(EditClipboard, PasteFitsTheBoxAndItsLength) {
  TTestClipboard clipboard;
  clipboard.SetText("one\r\ntwo\nthree");
  TEdit edit(nullptr);
  edit.Perform(WM_CHAR, 'v', 0, kCtrl);
  EXPECT_EQ(edit.Text(), "one two three");  // one line: the breaks become spaces
  TMemo memo(nullptr);
  memo.Perform(WM_CHAR, 'v', 0, kCtrl);
  EXPECT_EQ(memo.Text(), "one\r\ntwo\r\nthree");  // a memo's lines end in CR LF
  TEdit limited(nullptr);
  limited.SetMaxLength(5);
  limited.SetText("ab");
  // Two of five places are taken, so three characters of the clipboard fit: "one".
  limited.Perform(WM_CHAR, 'v', 0, kCtrl);
  EXPECT_EQ(limited.Text(), "abone");
}

TEST(EditClipboard, ReadOnlyCopiesButNeitherCutsNorPastesNorUndoes) {
  TTestClipboard clipboard;
  TEdit edit(nullptr);
  edit.SetText("abc");
  edit.SelectAll();
  edit.SetReadOnly(true);
  Send(edit, {CtrlCh('x'), CtrlCh('v'), CtrlCh('z'), Ch(8, kCtrl)});
  EXPECT_EQ(edit.Text(), "abc");
  EXPECT_EQ(clipboard.Text(), "");
  // The refused commands left the selection of SelectAll in place, so this copies the whole text.
  edit.Perform(WM_CHAR, 'c', 0, kCtrl);
  EXPECT_EQ(clipboard.Text(), "abc");
}

TEST(EditClipboard, ProgramChangesForgetTheUndoSteps) {
  TEdit edit(nullptr);
  Send(edit, {Ch('a')});
  EXPECT_TRUE(edit.CanUndo());
  edit.SetText("set");
  EXPECT_FALSE(edit.CanUndo());
  // With no step left, Undo must leave the text as it is.
  edit.Undo();
  EXPECT_EQ(edit.Text(), "set");
}

// A physical Ctrl+A comes as its key going down, then the plain letter with
// Ctrl; an on-screen Ctrl gives only the letter. Both reach the edit the same
// way through the form.
TEST(EditClipboard, CtrlKeysThroughTheFormsDispatch) {
  TTestClipboard clipboard;
  TForm form(nullptr);
  // Owned by the form, which frees it; the test must not delete it.
  auto* edit = new TEdit(&form);
  edit->SetParent(&form);
  edit->SetText("hello world");
  form.SetActiveControl(edit);
  EXPECT_FALSE(form.KeyDown('A', kCtrl));
  form.KeyPress('a', kCtrl);
  form.KeyPress('c', kCtrl);
  EXPECT_EQ(clipboard.Text(), "hello world");
  form.KeyDown(VK_LEFT, kCtrl);  // the selection's start, then a word before it: still 0
  form.KeyDown(VK_RIGHT, kCtrl);
  // Ctrl+Right went from 0 to 6, the start of "world", so this takes the six characters of "hello
  // ".
  form.KeyPress('\b', kCtrl);
  EXPECT_EQ(edit->Text(), "world");
}

}  // namespace
