#include "tastora/platform/controls/Memo.h"

#include <algorithm>

#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/core/SysUtils.h"

namespace tastora {

namespace {
const std::string kLineBreak = "\r\n";

[[noreturn]] void RaiseLineIndex(int index) { throw EStringListError(Format("List index out of bounds (%d)", index)); }
}  // namespace

TMemo::TMemo(TComponent* owner) : TCustomEdit(owner), FLines(std::make_unique<TMemoLines>(*this)) {
  SetBounds(0, 0, 185, 89);
}

TPoint TMemo::CaretPos() const {
  int caret = CaretPosition();
  return {caret - LineStartOf(caret), CaretLine()};
}

int TMemo::CaretLine() const {
  int caret = CaretPosition();
  int line = FTopLine;
  int pos = FTopStart;
  // Above the view: back a line at a time to the caret's.
  while (pos > caret) {
    pos = LineStartOf(pos - BreakBefore(pos));
    --line;
  }
  while (pos < caret) {
    if (int n = BreakAt(pos)) {
      if (pos + n > caret) break;
      ++line;
      pos += n;
    } else {
      ++pos;
    }
  }
  return line;
}

void TMemo::TextSplicing(int start) {
  // The view's start must lie before the change, where the change cannot
  // move it: back to the line before when it does not.
  if (start == 0) {
    FTopLine = 0;
    FTopStart = 0;
    return;
  }
  while (FTopStart > 0 && FTopStart >= start) {
    FTopStart = LineStartOf(FTopStart - BreakBefore(FTopStart));
    --FTopLine;
  }
}

void TMemo::SelectionChanged() {
  ScrollToCaret();
  TCustomEdit::SelectionChanged();
}

void TMemo::ScrollToCaret() {
  int line = CaretLine();
  if (line < FTopLine) {
    FTopLine = line;
    // A caret that the program put between CR and LF is on the CR's line.
    int start = LineStartOf(CaretPosition());
    if (start > 0 && CharAt(start - 1) == '\r' && BreakAt(start - 1) == 2) start = LineStartOf(start - 1);
    FTopStart = start;
    return;
  }
  for (int below = line - LinesPerPage() + 1; FTopLine < below; ++FTopLine) {
    int end = LineEndOf(FTopStart);
    FTopStart = end + BreakAt(end);
  }
}

int TMemo::LinesPerPage() const { return std::max(1, ClientHeight() / std::max(1, LineHeight())); }

void TMemo::MoveLines(int count) {
  int caret = CaretPosition();
  int start = LineStartOf(caret);
  // A run of Up and Down keeps the column it started in, across shorter
  // lines on the way.
  int column = caret == FGoalCaret ? FGoalColumn : caret - start;
  FGoalColumn = column;
  for (; count < 0; ++count) {
    if (start == 0) {
      column = 0;  // past the first line: to the start of the text
      break;
    }
    start = LineStartOf(start - BreakBefore(start));
  }
  for (; count > 0; --count) {
    int end = LineEndOf(start);
    int next = end + BreakAt(end);
    if (next == end) {
      column = end - start;  // past the last line: to the end of the text
      break;
    }
    start = next;
  }
  MoveCaret(std::min(start + column, LineEndOf(start)));
  FGoalCaret = CaretPosition();
}

void TMemo::KeyDown(int virtualKey, TShiftState shift) {
  switch (virtualKey) {
    case VK_UP:
      MoveLines(-1);
      break;
    case VK_DOWN:
      MoveLines(1);
      break;
    case VK_PRIOR:
      MoveLines(-LinesPerPage());
      break;
    case VK_NEXT:
      MoveLines(LinesPerPage());
      break;
    default:
      TCustomEdit::KeyDown(virtualKey, shift);
  }
}

int TMemoLines::LineStart(int index) const {
  if (index < 0) return -1;
  int length = FMemo.GetTextLen();
  int pos = 0;
  for (int line = 0; line < index; ++line) {
    int end = FMemo.LineEndOf(pos);
    int n = FMemo.BreakAt(end);
    if (n == 0) return -1;
    pos = end + n;
  }
  // A break at the very end opens no line of its own.
  if (pos == length && (length == 0 || index > 0)) return -1;
  return pos;
}

int TMemoLines::Count() const {
  int length = FMemo.GetTextLen();
  if (length == 0) return 0;
  int count = 1;
  for (int pos = 0; pos < length;) {
    int n = FMemo.BreakAt(pos);
    if (n == 0) {
      ++pos;
      continue;
    }
    pos += n;
    if (pos < length) ++count;
  }
  return count;
}

std::string TMemoLines::Strings(int index) const {
  int start = LineStart(index);
  if (start < 0) RaiseLineIndex(index);
  return FMemo.TextRange(start, FMemo.LineEndOf(start) - start);
}

void TMemoLines::SetStrings(int index, const std::string& value) {
  int start = LineStart(index);
  if (start < 0) RaiseLineIndex(index);
  FMemo.SetSelStart(start);
  FMemo.SetSelLength(FMemo.LineEndOf(start) - start);
  FMemo.SetSelText(value);
}

int TMemoLines::Add(const std::string& value) {
  int index = Count();
  Insert(index, value);
  return index;
}

void TMemoLines::Insert(int index, const std::string& value) {
  int count = Count();
  if (index < 0 || index > count) RaiseLineIndex(index);
  if (index < count) {
    FMemo.SetSelStart(LineStart(index));
    FMemo.SetSelText(value + kLineBreak);
    return;
  }
  int length = FMemo.GetTextLen();
  FMemo.SetSelStart(length);
  bool open = length > 0 && FMemo.BreakBefore(length) == 0;
  FMemo.SetSelText(open ? kLineBreak + value : value + kLineBreak);
}

void TMemoLines::Delete(int index) {
  int start = LineStart(index);
  if (start < 0) RaiseLineIndex(index);
  int end = FMemo.LineEndOf(start);
  end += FMemo.BreakAt(end);
  FMemo.SetSelStart(start);
  FMemo.SetSelLength(end - start);
  FMemo.SetSelText("");
}

void TMemoLines::Clear() { FMemo.SetText(""); }

std::string TMemoLines::Text() const {
  std::string out;
  int count = Count();
  for (int i = 0; i < count; ++i) out += Strings(i) + kLineBreak;
  return out;
}

void TMemoLines::SetText(const std::string& value) { FMemo.SetText(value); }

void TMemoLines::Assign(const TStringList& lines) { FMemo.SetText(lines.Text()); }

}  // namespace tastora
