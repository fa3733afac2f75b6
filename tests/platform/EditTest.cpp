/*
 * Checks plain typing, caret moves, selection, limits and change events of TEdit and TMemo,
 * without a window or a form. The table holds key strokes with the text and caret they must leave;
 * the tests after it take what a row cannot express, such as OnChange counts, the Lines view of a
 * memo and paging. Strokes enter through Perform, as messages do, while the setters stand for the
 * program's own changes. The two differ on purpose: a length limit binds typing but not SetText.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tastora/platform/controls/Edit.h"
#include "tastora/platform/controls/Memo.h"
#include "tastora/platform/core/Exceptions.h"
#include "platform/EditStrokes.h"

using namespace tastora;
using namespace tastora::test;

namespace {

class EditKeys : public ::testing::TestWithParam<TEditCase> {};

// Both controls are built for each row and the Memo flag picks the one that is used.
TEST_P(EditKeys, TypesAsAPersonExpects) {
  const TEditCase& c = GetParam();
  TEdit edit(nullptr);
  TMemo memo(nullptr);
  TCustomEdit& target = c.Memo ? static_cast<TCustomEdit&>(memo) : edit;
  target.SetText(c.Text);
  target.SetSelStart(c.SelStart);
  target.SetSelLength(c.SelLength);
  Send(target, c.Strokes);
  EXPECT_EQ(target.Text(), c.Expected);
  EXPECT_EQ(target.SelStart(), c.Caret);
  // A row must end with nothing selected; SelStart is then the caret itself, which makes the check
  // before this one meaningful.
  EXPECT_EQ(target.SelLength(), 0);
}

// Typed marks show where the caret stood, and each moves it on by one. In "HomeEndLeftRight" '<'
// and '>' give "<abcd>" with the caret at 6, two Lefts go to 4, '-' and Right lead to 6, and '+'
// ends at 7. Up and Down remember a column: from 14, column 3 of the last line, Up stops at 9
// behind the short "x", and the next Up is back in column 3. A Left in between makes the new
// column count, so there the second Up lands at 0.
const TEditCase kEditCases[] = {
    {"InsertAtCaret", false, "ac", 1, 0, {Ch('b')}, "abc", 2},
    {"ReplacesSelection", false, "a123d", 1, 3, {Ch('x')}, "axd", 2},
    {"HighBytePassesUnchanged", false, "", 0, 0, {Ch(0xE4)}, "\xE4", 1},
    {"BackspaceBeforeCaret", false, "abc", 2, 0, {Ch(8)}, "ac", 1},
    {"BackspaceAtStartDoesNothing", false, "abc", 0, 0, {Ch(8)}, "abc", 0},
    {"BackspaceTakesSelection", false, "abcd", 1, 2, {Ch(8)}, "ad", 1},
    {"DeleteAfterCaret", false, "abc", 1, 0, {Key(VK_DELETE)}, "ac", 1},
    {"DeleteAtEndDoesNothing", false, "abc", 3, 0, {Key(VK_DELETE)}, "abc", 3},
    {"HomeEndLeftRight", false, "abcd", 2, 0, {Key(VK_HOME), Ch('<'), Key(VK_END), Ch('>'), Key(VK_LEFT),
                                                 Key(VK_LEFT), Ch('-'), Key(VK_RIGHT), Ch('+')},
     "<abc-d+>", 7},
    {"LeftCollapsesSelectionToItsStart", false, "abcd", 1, 2, {Key(VK_LEFT), Ch('x')}, "axbcd", 2},
    {"RightCollapsesSelectionToItsEnd", false, "abcd", 1, 2, {Key(VK_RIGHT), Ch('x')}, "abcxd", 4},
    {"EnterIgnoredByEdit", false, "ab", 1, 0, {Ch(13)}, "ab", 1},
    {"TabIgnoredByEdit", false, "ab", 1, 0, {Ch(9)}, "ab", 1},
    {"EscapeChangesNothing", false, "ab", 1, 0, {Key(VK_ESCAPE), Ch(27)}, "ab", 1},
    {"InsertTogglesOverwrite", false, "abcd", 1, 0, {Key(VK_INSERT), Ch('X'), Ch('Y'), Key(VK_INSERT), Ch('z')},
     "aXYzd", 4},
    {"OverwriteAtEndAppends", false, "ab", 2, 0, {Key(VK_INSERT), Ch('c')}, "abc", 3},
    {"EnterBreaksMemoLine", true, "ab", 1, 0, {Ch(13)}, "a\r\nb", 3},
    {"TabIgnoredByMemoWithoutWantTabs", true, "ab", 1, 0, {Ch(9)}, "ab", 1},
    {"BackspaceJoinsLines", true, "a\r\nb", 3, 0, {Ch(8)}, "ab", 1},
    {"DeleteJoinsLines", true, "a\r\nb", 1, 0, {Key(VK_DELETE)}, "ab", 1},
    {"LeftRightStepOverLineBreak", true, "a\r\nb", 3, 0, {Key(VK_LEFT), Ch('x'), Key(VK_RIGHT), Ch('y')},
     "ax\r\nyb", 5},
    {"HomeEndOfMemoLine", true, "ab\r\ncd\r\nef", 5, 0, {Key(VK_HOME), Ch('<'), Key(VK_END), Ch('>')},
     "ab\r\n<cd>\r\nef", 8},
    {"UpKeepsColumn", true, "abcd\r\nef", 7, 0, {Key(VK_UP), Ch('x')}, "axbcd\r\nef", 2},
    {"UpOnShortLineGoesToItsEnd", true, "ab\r\ncdef", 8, 0, {Key(VK_UP), Ch('x')}, "abx\r\ncdef", 3},
    {"UpOnFirstLineGoesToStart", true, "abc", 2, 0, {Key(VK_UP), Ch('x')}, "xabc", 1},
    {"DownKeepsColumn", true, "abc\r\ndef", 2, 0, {Key(VK_DOWN), Ch('x')}, "abc\r\ndexf", 8},
    {"DownOnLastLineGoesToEnd", true, "abc\r\ndef", 6, 0, {Key(VK_DOWN), Ch('x')}, "abc\r\ndefx", 9},
    {"UpAndDownKeepTheirColumnAcrossShortLines", true, "abcdef\r\nx\r\nabcdef", 14, 0,
     {Key(VK_UP), Key(VK_UP), Ch('|')}, "abc|def\r\nx\r\nabcdef", 4},
    {"ColumnIsTakenAgainAfterOtherMoves", true, "abcdef\r\nx\r\nabcdef", 14, 0,
     {Key(VK_UP), Key(VK_LEFT), Key(VK_UP), Ch('|')}, "|abcdef\r\nx\r\nabcdef", 1},
    {"LoneLineFeedIsABreak", true, "ab\ncd", 4, 0, {Key(VK_UP), Ch('x')}, "axb\ncd", 2},
    {"OverwriteNeverEatsALineBreak", true, "a\r\nb", 1, 0, {Key(VK_INSERT), Ch('x')}, "ax\r\nb", 2},
};

INSTANTIATE_TEST_SUITE_P(Strokes, EditKeys, ::testing::ValuesIn(kEditCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(Edit, ReadOnlyHoldsTextButCaretMoves) {
  TEdit edit(nullptr);
  edit.SetText("abc");
  edit.SetReadOnly(true);
  edit.SetSelStart(1);
  // The first three strokes would change the text; End must still work, which the caret at 3
  // shows.
  Send(edit, {Ch('x'), Ch(8), Key(VK_DELETE), Key(VK_END)});
  EXPECT_EQ(edit.Text(), "abc");
  EXPECT_EQ(edit.SelStart(), 3);
}

TEST(Edit, MaxLengthRefusesTypingPastItButAllowsReplacing) {
  TEdit edit(nullptr);
  edit.SetMaxLength(3);
  Send(edit, {Ch('a'), Ch('b'), Ch('c'), Ch('d')});
  EXPECT_EQ(edit.Text(), "abc");
  edit.SetSelStart(0);
  // The selected character makes room: 3 - 1 + 1 is still within the limit of 3.
  edit.SetSelLength(1);
  Send(edit, {Ch('z')});
  EXPECT_EQ(edit.Text(), "zbc");
  // The program itself is not limited.
  edit.SetText("longer text");
  EXPECT_EQ(edit.Text(), "longer text");
}

TEST(Edit, OnChangeOnEveryChangeOnly) {
  TEdit edit(nullptr);
  int changes = 0;
  edit.OnChange = TNotifyEvent::Function([&](TObject* sender) {
    EXPECT_EQ(sender, &edit);
    ++changes;
  });
  edit.SetText("ab");             // 1
  edit.SetText("ab");             // same text: none
  Send(edit, {Ch('c')});          // 2
  Send(edit, {Key(VK_LEFT)});     // caret only: none
  // The caret stands at 2 in "abc", so Backspace takes 'b' and Delete then takes 'c'. That leaves
  // "a" for SetSelText to replace, which counts as one change although text goes out and comes in.
  Send(edit, {Ch(8)});            // 3
  Send(edit, {Key(VK_DELETE)});   // 4
  Send(edit, {Key(VK_ESCAPE)});   // none
  edit.SetSelStart(0);
  edit.SetSelLength(1);
  edit.SetSelText("Q");           // 5
  EXPECT_EQ(changes, 5);
  EXPECT_EQ(edit.Text(), "Q");
}

// An OnChange handler may free the box it is called for, whatever changed
// the text; nothing of the box is used after it.
TEST(Edit, OnChangeMayFreeItsOwnBox) {
  struct TCase {
    const char* Name;
    bool Memo;
    std::function<void(TCustomEdit&)> Change;
  };
  // The rows reach the handler by different ways: typed characters, deletions, a key going down
  // and a setter, in both controls.
  const TCase cases[] = {
      {"edit, typed", false, [](TCustomEdit& e) { e.Perform(WM_CHAR, 'x', 0); }},
      {"edit, backspace", false, [](TCustomEdit& e) { e.Perform(WM_CHAR, VK_BACK, 0); }},
      {"edit, text set", false, [](TCustomEdit& e) { e.SetText("new"); }},
      {"memo, typed", true, [](TCustomEdit& e) { e.Perform(WM_CHAR, 'x', 0); }},
      {"memo, Enter", true, [](TCustomEdit& e) { e.Perform(WM_CHAR, VK_RETURN, 0); }},
      {"memo, delete", true, [](TCustomEdit& e) { e.Perform(WM_KEYDOWN, VK_DELETE, 0); }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Made without an owner, so the delete in the handler is the one that frees it.
    TCustomEdit* box = c.Memo ? static_cast<TCustomEdit*>(new TMemo(nullptr)) : new TEdit(nullptr);
    // Text and caret are set before the handler is attached, as SetText would already fire it.
    // With the caret between 'a' and 'b', Backspace and Delete both have something to take.
    box->SetText("ab");
    box->SetSelStart(1);
    // Turns false once the box is destroyed, so it can be asked after the raw pointer dangles.
    TTracked<TCustomEdit> watched(box);
    // A handler that holds a captured value, so that its storage is what
    // goes with the box.
    std::string note = "freed in its own OnChange";
    box->OnChange = TNotifyEvent::Function([box, note](TObject*) { delete box; });
    // From here on box must not be touched; watched alone tells what became of it.
    c.Change(*box);
    EXPECT_FALSE(watched);
  }
}

TEST(Edit, OwnTextIsApartFromTheCaption) {
  TEdit edit(nullptr);
  edit.SetText("typed");
  EXPECT_EQ(edit.Text(), "typed");
  // Text set through the base class reaches the edit too.
  static_cast<TControl&>(edit).SetText("from base");
  EXPECT_EQ(edit.Text(), "from base");
}

// A start outside the text is moved to the nearer end: 10 becomes 3 and -5 becomes 0. A length is
// cut to what follows the start, so from 1 in "abc" 10 becomes 2.
TEST(Edit, SelectionIsClampedToText) {
  TEdit edit(nullptr);
  edit.SetText("abc");
  edit.SetSelStart(10);
  EXPECT_EQ(edit.SelStart(), 3);
  edit.SetSelStart(1);
  edit.SetSelLength(10);
  EXPECT_EQ(edit.SelLength(), 2);
  EXPECT_EQ(edit.SelText(), "bc");
  edit.SetSelStart(-5);
  EXPECT_EQ(edit.SelStart(), 0);
}

TEST(Memo, TabTypedWhenWanted) {
  TMemo memo(nullptr);
  // Without this a memo ignores the tab, as a row of the table above shows.
  memo.SetWantTabs(true);
  Send(memo, {Ch('a'), Ch(9), Ch('b')});
  EXPECT_EQ(memo.Text(), "a\tb");
}

TEST(Memo, LinesSeeCrLfBreaks) {
  TMemo memo(nullptr);
  EXPECT_EQ(memo.Lines().Count(), 0);
  Send(memo, {Ch('a'), Ch(13), Ch('b'), Ch('c'), Ch(13)});
  EXPECT_EQ(memo.Text(), "a\r\nbc\r\n");
  // A break at the end closes the last line and does not open an empty third one.
  ASSERT_EQ(memo.Lines().Count(), 2);
  EXPECT_EQ(memo.Lines()[0], "a");
  EXPECT_EQ(memo.Lines()[1], "bc");
  // The index equal to Count is already out of range and throws.
  EXPECT_THROW(memo.Lines()[2], EStringListError);
  // Add follows the way the text ends. After a closing break the new line gets a break of its own;
  // further down, "no break" has none, so one is put between the lines and the text again ends
  // without one.
  memo.Lines().Add("d");
  EXPECT_EQ(memo.Text(), "a\r\nbc\r\nd\r\n");
  memo.Lines().Delete(1);
  EXPECT_EQ(memo.Text(), "a\r\nd\r\n");
  memo.Lines().SetStrings(0, "xyz");
  EXPECT_EQ(memo.Lines().Text(), "xyz\r\nd\r\n");
  memo.SetText("no break");
  memo.Lines().Add("next");
  EXPECT_EQ(memo.Text(), "no break\r\nnext");
  memo.Lines().Insert(0, "first");
  EXPECT_EQ(memo.Text(), "first\r\nno break\r\nnext");
  EXPECT_EQ(memo.Lines().Count(), 3);
}

TEST(Memo, CaretPosCountsLinesAndColumns) {
  TMemo memo(nullptr);
  memo.SetText("ab\r\ncde\r\nf");
  memo.SetSelStart(6);
  EXPECT_EQ(memo.CaretPos(), (TPoint{2, 1}));
  memo.SetSelStart(9);
  EXPECT_EQ(memo.CaretPos(), (TPoint{0, 2}));
}

TEST(Memo, PageMovesByTheLinesThatFit) {
  TMemo memo(nullptr);
  // Set before LineHeight is read, since the height of the memo is worked out from it.
  memo.Font().SetHeight(-12);
  memo.SetHeight(4 + memo.LineHeight() * 5);  // five lines inside the frame
  ASSERT_EQ(memo.LinesPerPage(), 5);
  std::string text;
  for (int i = 0; i < 20; ++i) text += "line" + std::to_string(i) + "\r\n";
  memo.SetText(text);
  memo.SetSelStart(0);
  Send(memo, {Key(VK_NEXT)});
  EXPECT_EQ(memo.CaretPos(), (TPoint{0, 5}));
  Send(memo, {Key(VK_NEXT), Key(VK_PRIOR), Key(VK_PRIOR)});
  EXPECT_EQ(memo.CaretPos(), (TPoint{0, 0}));
  Send(memo, {Key(VK_END), Key(VK_NEXT), Key(VK_NEXT), Key(VK_NEXT), Key(VK_NEXT), Key(VK_NEXT)});
  // Past the last line: the end of the text.
  EXPECT_EQ(memo.SelStart(), memo.GetTextLen());
}

TEST(Memo, LongTextEditsInPlace) {
  TMemo memo(nullptr);
  std::string text(100000, 'x');
  memo.SetText(text);
  memo.SetSelStart(50000);
  for (int i = 0; i < 1000; ++i) memo.Perform(WM_CHAR, 'a' + i % 26, 0);
  // Takes back the later half of the 1000 typed characters, so the first 500 remain and the caret
  // stands at 50000 + 500.
  for (int i = 0; i < 500; ++i) memo.Perform(WM_CHAR, 8, 0);
  std::string expected = text;
  std::string typed;
  for (int i = 0; i < 500; ++i) typed += static_cast<char>('a' + i % 26);
  expected.insert(50000, typed);
  EXPECT_EQ(memo.Text(), expected);
  EXPECT_EQ(memo.SelStart(), 50500);
}

}  // namespace
