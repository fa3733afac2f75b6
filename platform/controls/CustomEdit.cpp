/*
 * Keeps the text, selection and undo history of an edit control and turns key messages into
 * changes of them. WndProc sends characters to KeyPressed and virtual keys to KeyDown; typing,
 * deleting, cutting and pasting end in ReplaceRange, which records an undo step before it touches
 * FBuffer. Positions and lengths are counted in bytes, and CharBytesAt and CharBytesBefore give
 * the step over a whole character. Code that changes FBuffer first calls TextSplicing with the
 * place where the change starts, then sets the selection, then calls Change, which tells the
 * watchers and OnChange.
 */
#include "tastora/platform/controls/CustomEdit.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "tastora/platform/controls/Clipboard.h"
#include "tastora/platform/core/CodePage.h"
#include "tastora/platform/core/Graphemes.h"

namespace tastora {

namespace {
constexpr int kBorder = 2;          // the sunken frame: two pixel rings
constexpr size_t kUndoSteps = 200;  // changes kept for Ctrl+Z

// Ctrl with a character is a command, unless Alt is held as well: Ctrl+Alt
// is how some keyboards give Alt Gr, and those type.
bool IsCommand(TShiftState shift) { return shift.Contains(ssCtrl) && !shift.Contains(ssAlt); }

// Words for Ctrl+Left and Ctrl+Right: runs of letters and digits (every
// byte above ASCII counts as a letter), runs of punctuation, and the space
// between them.
enum TWordClass { wcSpace, wcWord, wcPunctuation };
TWordClass WordClassOf(char c) {
  // isalnum and isspace are undefined for negative values, so the byte is made unsigned first.
  // Both bytes of a two-byte UTF-8 letter are 0x80 or more and count as wcWord, so a word's run
  // does not break inside it.
  auto b = static_cast<unsigned char>(c);
  if (b >= 0x80 || std::isalnum(b) || b == '_') return wcWord;
  if (std::isspace(b) || b < 0x20) return wcSpace;
  return wcPunctuation;
}

bool IsSpace(char c) { return WordClassOf(c) == wcSpace; }
}  // namespace

TCustomEdit::TCustomEdit(TComponent* owner) : TWinControl(owner) {
  SetColor(clWindow);
  SetTabStop(true);
}

// Equal text returns early and leaves caret and undo as they are. New text drops the undo history,
// whose steps hold positions in the old text.
void TCustomEdit::SetText(const std::string& value) {
  if (FBuffer == value) return;
  TextSplicing(0);
  FBuffer.Assign(value);
  ClearUndo();
  FSelStart = GetTextLen();
  FSelLength = 0;
  Change();
}

void TCustomEdit::TextChanged() {
  if (FSyncingCaption) return;
  FSyncingCaption = true;
  SetText(TControl::Text());
  FSyncingCaption = false;
}

std::string TCustomEdit::TextRange(int start, int count) const {
  if (start < 0 || count <= 0) return {};
  return FBuffer.Substr(static_cast<size_t>(start), static_cast<size_t>(count));
}

void TCustomEdit::SetSelStart(int value) {
  FSelStart = std::clamp(value, 0, GetTextLen());
  FSelLength = 0;
  SelectionMoved();
}

// The length is cut at the end of the text: with 10 bytes and the start at 7, a value of 5 becomes
// 3.
void TCustomEdit::SetSelLength(int value) {
  FSelLength = std::clamp(value, 0, GetTextLen() - FSelStart);
  SelectionMoved();
}

// Replaces the selection without ReplaceRange: the change cannot be undone, and the undo history
// goes, because its positions would no longer fit the text.
void TCustomEdit::SetSelText(const std::string& value) {
  ClearUndo();
  TextSplicing(FSelStart);
  FBuffer.Erase(static_cast<size_t>(FSelStart), static_cast<size_t>(FSelLength));
  FBuffer.Insert(static_cast<size_t>(FSelStart), value);
  FSelStart += static_cast<int>(value.size());
  FSelLength = 0;
  Change();
}

void TCustomEdit::SelectAll() {
  FSelStart = 0;
  FSelLength = GetTextLen();
  SelectionMoved();
}

void TCustomEdit::ClearSelection() {
  if (FSelLength == 0) return;
  DeleteRange(FSelStart, FSelLength);
}

void TCustomEdit::SetPasswordChar(char value) {
  if (value == FPasswordChar) return;
  FPasswordChar = value;
  Invalidate();
  FWatchers.Notify();
}

std::string TCustomEdit::DisplayRange(int start, int count) const {
  std::string text = TextRange(start, count);
  if (FPasswordChar == 0) return text;
  std::string shown;
  // One FPasswordChar stands for each whole character, so a two-byte letter shows as one sign and
  // the result can be shorter than count. The max keeps the loop moving if a length of 0 comes
  // back.
  for (int pos = 0; pos < static_cast<int>(text.size());) {
    shown += FPasswordChar;
    pos += std::max(1, CharLengthAt(text, pos));
  }
  return shown;
}

void TCustomEdit::SetReadOnly(bool value) {
  if (value == FReadOnly) return;
  FReadOnly = value;
  FWatchers.Notify();
}

void TCustomEdit::SetMaxLength(int value) { FMaxLength = std::max(0, value); }

void TCustomEdit::SetOverwrite(bool value) {
  FOverwrite = value;
  Invalidate();
}

void TCustomEdit::SetBorderStyle(TBorderStyle value) {
  FBorderStyle = value;
  Invalidate();
}

int TCustomEdit::LineHeight() const {
  int h = std::abs(Font().Height());
  if (h == 0) h = 13;
  return h + (h + 3) / 4;  // the font's height and its leading
}

TRect TCustomEdit::ClientRect() const {
  int frame = FBorderStyle == bsNone ? 0 : kBorder;
  return {frame, frame, std::max(frame, Width() - frame), std::max(frame, Height() - frame)};
}

void TCustomEdit::SelectionChanged() { Invalidate(); }

void TCustomEdit::SelectionMoved() {
  SelectionChanged();
  FWatchers.Notify();
}

// Called once text, selection and undo lists are in their final state, because an OnChange handler
// may read or change them.
void TCustomEdit::Change() {
  SelectionMoved();
  OnChange.Raise(this);
}

void TCustomEdit::WndProc(TMessage& message) {
  switch (message.Msg) {
    case WM_CHAR:
      KeyPressed(static_cast<unsigned char>(message.WParam), message.Shift);
      break;
    case WM_KEYDOWN:
      KeyDown(static_cast<int>(message.WParam), message.Shift);
      break;
    default:
      TWinControl::WndProc(message);
  }
}

// Enough text on each side of a place to find the whole characters around
// it: the longest emoji sequences take some 30 bytes.
constexpr int kClusterContext = 64;

// Cuts a window of up to 64 bytes on each side of pos, so that finding a character does not need
// the whole text. Both ends move towards pos past UTF-8 continuation bytes. at is pos within the
// window: for pos 100 the window starts at 36 and at is 64, or 63 if byte 36 is a continuation
// byte and 37 is not.
std::string TCustomEdit::ContextAround(int pos, int& at) const {
  auto continuation = [this](int i) { return (static_cast<unsigned char>(CharAt(i)) & 0xC0) == 0x80; };
  int length = GetTextLen();
  int from = std::max(0, pos - kClusterContext);
  int to = std::min(length, pos + kClusterContext);
  while (from < pos && continuation(from)) ++from;
  while (to > pos && to < length && continuation(to)) --to;
  at = pos - from;
  return TextRange(from, to - from);
}

int TCustomEdit::CharBytesAt(int pos) const {
  if (pos < 0 || pos >= GetTextLen()) return 0;
  int at = 0;
  std::string context = ContextAround(pos, at);
  return ClusterLengthAt(context, at);
}

int TCustomEdit::CharBytesBefore(int pos) const {
  if (pos <= 0 || pos > GetTextLen()) return 0;
  int at = 0;
  std::string context = ContextAround(pos, at);
  return ClusterLengthBefore(context, at);
}

int TCustomEdit::LineStartOf(int pos) const {
  if (!MultiLine()) return 0;
  if (pos <= 0) return pos;
  return static_cast<int>(FBuffer.FindLineStart(static_cast<size_t>(pos)));
}

int TCustomEdit::LineEndOf(int pos) const {
  int length = GetTextLen();
  if (!MultiLine()) return length;
  if (pos >= length) return pos;
  return static_cast<int>(FBuffer.FindBreak(static_cast<size_t>(pos)));
}

void TCustomEdit::MoveCaret(int pos) {
  FSelStart = std::clamp(pos, 0, GetTextLen());
  FSelLength = 0;
  SelectionMoved();
}

// Skips the space before pos, then the run of one class before that. In "one, two" from 5 it
// passes the space to 4 and the comma to 3, and stops there because the e is of another class.
int TCustomEdit::WordStartBefore(int pos) const {
  while (pos > 0 && IsSpace(CharAt(pos - 1))) --pos;
  if (pos == 0) return 0;
  TWordClass run = WordClassOf(CharAt(pos - 1));
  while (pos > 0 && WordClassOf(CharAt(pos - 1)) == run) --pos;
  return pos;
}

// Passes the rest of the run at pos and then the space after it: in "one, two", 0 gives 3 and 3
// gives 5.
int TCustomEdit::WordStartAfter(int pos) const {
  int length = GetTextLen();
  if (pos >= length) return length;
  TWordClass run = WordClassOf(CharAt(pos));
  if (run != wcSpace)
    while (pos < length && WordClassOf(CharAt(pos)) == run) ++pos;
  while (pos < length && IsSpace(CharAt(pos))) ++pos;
  return pos;
}

// Without a selection, a range that ends at the caret counts as Backspace and one that starts
// there as Delete, which lets MergesInto join repeated presses into one undo step. A count of 0
// does nothing, so no empty step is recorded.
void TCustomEdit::DeleteRange(int start, int count) {
  if (count <= 0) return;
  TEditKind kind = start + count == CaretPosition() && FSelLength == 0 ? ekBackspace
                   : start == FSelStart && FSelLength == 0           ? ekDelete
                                                                     : ekOther;
  ReplaceRange(start, count, {}, kind);
}

void TCustomEdit::TypeBytes(const std::string& bytes) {
  int replaced = FSelLength;
  // Overwriting takes the byte at the caret, never a line break.
  if (FOverwrite && replaced == 0 && BreakAt(FSelStart) == 0 && FSelStart < GetTextLen())
    replaced = CharBytesAt(FSelStart);
  // The limit counts bytes, and what is replaced is taken off first: with a limit of 10, 10 bytes
  // of text and 2 selected, a two-byte character still fits. Input that does not fit is refused
  // whole.
  if (FMaxLength > 0 && GetTextLen() - replaced + static_cast<int>(bytes.size()) > FMaxLength) return;
  ReplaceRange(FSelStart, replaced, bytes, replaced == 0 ? ekTyping : ekOther);
}

// A step has to go on where the last one ended: after "ab" typed at 5, the next byte can merge at
// 7. Typing steps carry at least one byte, so back and front have something to return.
bool TCustomEdit::MergesInto(const TEditStep& last, int start, int count, const std::string& bytes,
                             TEditKind kind) const {
  if (kind != last.Kind || FSelLength != 0) return false;
  switch (kind) {
    case ekTyping:
      // A word and the space after it are one change; the next word is another.
      return start == last.Start + static_cast<int>(last.Inserted.size()) &&
             !(IsSpace(last.Inserted.back()) && !IsSpace(bytes.front()));
    case ekBackspace:
      return start + count == last.Start;
    case ekDelete:
      return start == last.Start;
    default:
      return false;
  }
}

void TCustomEdit::ReplaceRange(int start, int count, const std::string& bytes, TEditKind kind) {
  std::string removed = TextRange(start, count);
  if (!FUndo.empty() && MergesInto(FUndo.back(), start, count, bytes, kind)) {
    TEditStep& last = FUndo.back();
    if (kind == ekBackspace) {
      // Backspace works leftwards, so the new bytes go in front: deleting c and then b from "abc"
      // gives Removed "bc" and Start 1.
      last.Removed.insert(0, removed);
      last.Start = start;
    } else {
      last.Removed += removed;
      last.Inserted += bytes;
    }
  } else {
    // FSelStart and FSelLength still hold the selection before the change, which Undo restores.
    FUndo.push_back({start, std::move(removed), bytes, FSelStart, FSelLength, kind});
    if (FUndo.size() > kUndoSteps) FUndo.pop_front();
  }
  // Undone steps refer to the text before this change, so they can no longer be redone.
  FRedo.clear();
  TextSplicing(start);
  FBuffer.Erase(static_cast<size_t>(start), static_cast<size_t>(count));
  FBuffer.Insert(static_cast<size_t>(start), bytes);
  FSelStart = start + static_cast<int>(bytes.size());
  FSelLength = 0;
  Change();
}

void TCustomEdit::Undo() {
  if (FUndo.empty()) return;
  TEditStep step = std::move(FUndo.back());
  FUndo.pop_back();
  TextSplicing(step.Start);
  FBuffer.Erase(static_cast<size_t>(step.Start), step.Inserted.size());
  FBuffer.Insert(static_cast<size_t>(step.Start), step.Removed);
  FSelStart = std::clamp(step.SelStart, 0, GetTextLen());
  FSelLength = std::clamp(step.SelLength, 0, GetTextLen() - FSelStart);
  // Pushed before Change, so that a handler that sets the text, and with it clears both lists,
  // leaves no outdated step behind.
  FRedo.push_back(std::move(step));
  Change();
}

void TCustomEdit::Redo() {
  if (FRedo.empty()) return;
  TEditStep step = std::move(FRedo.back());
  FRedo.pop_back();
  TextSplicing(step.Start);
  FBuffer.Erase(static_cast<size_t>(step.Start), step.Removed.size());
  FBuffer.Insert(static_cast<size_t>(step.Start), step.Inserted);
  FSelStart = step.Start + static_cast<int>(step.Inserted.size());
  FSelLength = 0;
  // A redone step never merges with typing that follows it.
  step.Kind = ekOther;
  FUndo.push_back(std::move(step));
  Change();
}

void TCustomEdit::ClearUndo() {
  FUndo.clear();
  FRedo.clear();
}

void TCustomEdit::CopyToClipboard() {
  if (FSelLength > 0) Clipboard().SetAsText(SelText());
}

void TCustomEdit::CutToClipboard() {
  if (FReadOnly || FSelLength == 0) return;
  CopyToClipboard();
  ReplaceRange(FSelStart, FSelLength, {}, ekOther);
}

void TCustomEdit::PasteFromClipboard() {
  if (FReadOnly) return;
  std::string text = Clipboard().AsText();
  if (!MultiLine()) {
    // One line takes the lines of the clipboard joined by spaces.
    std::string joined;
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
      joined += text[i] == '\r' || text[i] == '\n' ? ' ' : text[i];
    }
    text.swap(joined);
  } else {
    // Lines end in CR LF here, whatever the desktop's clipboard uses.
    std::string lines;
    for (size_t i = 0; i < text.size(); ++i) {
      // A lone LF gets a CR in front and, below, a lone CR gets an LF behind; a pair passes
      // unchanged, as each test looks at the neighbouring byte.
      if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) lines += '\r';
      lines += text[i];
      if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) lines += '\n';
    }
    text.swap(lines);
  }
  if (FMaxLength > 0) {
    // As much as fits, cut at a whole character.
    int room = FMaxLength - (GetTextLen() - FSelLength);
    if (room <= 0) return;
    int cut = 0;
    while (cut < static_cast<int>(text.size()) && cut + CharLengthAt(text, cut) <= room) cut += CharLengthAt(text, cut);
    text.resize(static_cast<size_t>(cut));
  }
  if (text.empty() && FSelLength == 0) return;
  ReplaceRange(FSelStart, FSelLength, text, ekOther);
}

// A character of several bytes comes one byte per message; it is typed
// whole when its last byte arrives, so that overwriting and the length
// limit see the character and not its parts.
void TCustomEdit::TypeUtf8Byte(unsigned char ch) {
  if (ch >= 0xC0) {
    FPendingChar.assign(1, static_cast<char>(ch));
  } else if (!FPendingChar.empty()) {
    FPendingChar += static_cast<char>(ch);
  } else {
    TypeBytes(std::string(1, static_cast<char>(ch)));
    return;
  }
  auto lead = static_cast<unsigned char>(FPendingChar[0]);
  // The lead byte tells the length: 0xC3 gives 2, so the letter C3 A9 is typed when A9 arrives.
  size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  if (FPendingChar.size() < length) return;
  std::string character;
  character.swap(FPendingChar);
  TypeBytes(character);
}

// The commands of Ctrl with a character; any other types nothing, as on a
// physical keyboard.
void TCustomEdit::ControlKey(unsigned char ch, TShiftState shift) {
  switch (std::tolower(ch)) {
    case 'a':
      SelectAll();
      break;
    case 'c':
      CopyToClipboard();
      break;
    case 'x':
      CutToClipboard();
      break;
    case 'v':
      PasteFromClipboard();
      break;
    case 'z':
      if (FReadOnly) break;
      if (shift.Contains(ssShift)) Redo();
      else Undo();
      break;
    case 'y':
      if (!FReadOnly) Redo();
      break;
    case VK_BACK:
      // The word before the caret, or the selection.
      if (FReadOnly) break;
      if (FSelLength > 0) ClearSelection();
      else DeleteRange(WordStartBefore(FSelStart), FSelStart - WordStartBefore(FSelStart));
      break;
    default:
      break;
  }
}

void TCustomEdit::KeyPressed(unsigned char ch, TShiftState shift) {
  // Tested before Backspace below, so that Ctrl+Backspace reaches ControlKey and takes a word.
  if (IsCommand(shift)) {
    FPendingChar.clear();
    ControlKey(ch, shift);
    return;
  }
  if (ch == VK_BACK) {
    if (FReadOnly) return;
    // Without a selection, the longer of a line break and a whole character goes; if both are 0,
    // nothing is deleted.
    if (FSelLength > 0) ClearSelection();
    else if (int n = std::max(BreakBefore(FSelStart), CharBytesBefore(FSelStart))) DeleteRange(FSelStart - n, n);
    return;
  }
  if (ch == VK_RETURN) {
    if (MultiLine() && WantReturns() && !FReadOnly) TypeBytes("\r\n");
    return;
  }
  if (ch == VK_TAB) {
    if (MultiLine() && WantTabs() && !FReadOnly) TypeBytes("\t");
    return;
  }
  // Other control characters (Escape, the old Ctrl+letter codes) type
  // nothing.
  if (ch < 0x20 || ch == 0x7F || FReadOnly) return;
  if (ch >= 0x80 && IsUtf8CodePage()) {
    TypeUtf8Byte(ch);
    return;
  }
  FPendingChar.clear();
  TypeBytes(std::string(1, static_cast<char>(ch)));
}

void TCustomEdit::KeyDown(int virtualKey, TShiftState shift) {
  int caret = CaretPosition();
  bool byWord = IsCommand(shift);
  switch (virtualKey) {
    case VK_LEFT:
      // With a selection, plain Left goes to its start and moves no further; with Ctrl the search
      // for a word begins there.
      if (FSelLength > 0 && !byWord) MoveCaret(FSelStart);
      else if (byWord) MoveCaret(WordStartBefore(FSelLength > 0 ? FSelStart : caret));
      else MoveCaret(caret - std::max({BreakBefore(caret), CharBytesBefore(caret), 1}));
      break;
    case VK_RIGHT:
      if (byWord) MoveCaret(WordStartAfter(caret));
      else if (FSelLength > 0) MoveCaret(caret);
      else MoveCaret(caret + std::max({BreakAt(caret), CharBytesAt(caret), 1}));
      break;
    case VK_HOME:
      MoveCaret(byWord ? 0 : LineStartOf(caret));
      break;
    case VK_END:
      MoveCaret(byWord ? GetTextLen() : LineEndOf(caret));
      break;
    case VK_DELETE:
      if (FReadOnly) break;
      if (FSelLength > 0) ClearSelection();
      else if (byWord) DeleteRange(caret, WordStartAfter(caret) - caret);
      else if (caret < GetTextLen()) DeleteRange(caret, std::max(BreakAt(caret), CharBytesAt(caret)));
      break;
    case VK_INSERT:
      // Ctrl+Insert copies, Shift+Insert pastes, as on older desktops.
      if (byWord) CopyToClipboard();
      else if (shift.Contains(ssShift)) PasteFromClipboard();
      else SetOverwrite(!FOverwrite);
      break;
    default:
      break;
  }
}

}  // namespace tastora
