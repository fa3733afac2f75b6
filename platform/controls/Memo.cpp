#include "tastora/platform/controls/Memo.h"

#include <algorithm>
#include <cstring>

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
  // Below it: a line at a time; a caret between CR and LF is on the CR's.
  while (pos < caret) {
    int end = LineEndOf(pos);
    int n = BreakAt(end);
    if (end >= caret || end + n > caret) break;
    ++line;
    pos = end + n;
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
  InvalidateChangedRows();
}

TMemo::TShownRows TMemo::ShownRows() const {
  TShownRows rows;
  TRect client = ClientRect();
  rows.Height = std::max(1, LineHeight());
  rows.Top = client.Top + kTextPadding;
  int whole = std::max(1, (client.Height() - 2 * kTextPadding) / rows.Height);
  rows.Count = whole + 1;
  rows.FirstLine = FTopLine;
  rows.FirstStart = FTopStart;
  // A memo made smaller than its view: down to the caret's line.
  int length = GetTextLen();
  for (int caretLine = CaretLine(); rows.FirstLine < caretLine - whole + 1 && rows.FirstStart <= length;
       ++rows.FirstLine) {
    int end = LineEndOf(rows.FirstStart);
    int n = BreakAt(end);
    rows.FirstStart = n == 0 ? length + 1 : end + n;
  }
  return rows;
}

uint64_t TMemo::RowPrint(int start, int length) const {
  // Lines longer than this are not read through on every change: their row
  // counts as changed.
  constexpr int kLongestPrinted = 4096;
  static uint64_t unread = 0;
  uint64_t print = 1469598103934665603ULL;
  auto mix = [&print](uint64_t value) { print = (print ^ value) * 1099511628211ULL; };
  mix(static_cast<uint64_t>(length));
  if (length > kLongestPrinted) {
    mix(++unread);
  } else {
    // Eight bytes at a time, wherever the text's hole splits the row: each
    // step is one to one in its word, so a row that differs in one place
    // prints differently.
    uint64_t word = 0;
    size_t filled = 0;
    VisitText(start, length, [&](const char* bytes, size_t count) {
      for (size_t i = 0; i < count;) {
        if (filled == 0 && count - i >= 8) {
          std::memcpy(&word, bytes + i, 8);
          mix(word);
          word = 0;
          i += 8;
          continue;
        }
        word |= static_cast<uint64_t>(static_cast<unsigned char>(bytes[i++])) << (8 * filled);
        if (++filled == 8) {
          mix(word);
          word = 0;
          filled = 0;
        }
      }
    });
    if (filled > 0) mix(word);
  }
  int caret = CaretPosition();
  // The caret shows only where nothing is selected.
  // Each is told apart from the other by its first value.
  if (SelLength() == 0 && caret >= start && caret <= start + length) {
    mix(Overwrite() ? 1 : 2);
    mix(static_cast<uint64_t>(caret - start));
    // An overwriting caret is as wide as the byte it stands on, which may
    // be the line's break.
    if (Overwrite()) mix(caret < GetTextLen() ? static_cast<unsigned char>(CharAt(caret)) : 256);
  }
  int selFrom = std::max(SelStart(), start), selTo = std::min(SelStart() + SelLength(), start + length);
  if (selFrom < selTo) {
    mix(3);
    mix(static_cast<uint64_t>(selFrom - start) << 32 | static_cast<uint32_t>(selTo - start));
  }
  return print;
}

void TMemo::InvalidateChangedRows() {
  TShownRows rows = ShownRows();
  FNewRowPrints.clear();
  int length = GetTextLen();
  for (int i = 0, start = rows.FirstStart; i < rows.Count; ++i) {
    if (start > length) {
      FNewRowPrints.push_back(0);  // below the last line
      continue;
    }
    int end = LineEndOf(start);
    FNewRowPrints.push_back(RowPrint(start, end - start));
    int n = BreakAt(end);
    start = n == 0 ? length + 1 : end + n;
  }
  bool sameRows = rows.Top == FRowsTop && rows.Height == FRowsHeight && FRowPrints.size() == FNewRowPrints.size();
  FRowsTop = rows.Top;
  FRowsHeight = rows.Height;
  FRowPrints.swap(FNewRowPrints);
  if (!sameRows) {
    Invalidate();
    return;
  }
  int first = -1, last = -1;
  for (size_t i = 0; i < FRowPrints.size(); ++i)
    if (FRowPrints[i] != FNewRowPrints[i]) {
      if (first < 0) first = static_cast<int>(i);
      last = static_cast<int>(i);
    }
  // Nothing shows differently (the caret put where it was): an empty part.
  if (first < 0) return InvalidateRect({0, 0, 0, 0});
  InvalidateRect({0, rows.Top + first * rows.Height, Width(), std::min(Height(), rows.Top + (last + 1) * rows.Height)});
}

void TMemo::InvalidateCaret() {
  TShownRows rows = ShownRows();
  int row = CaretLine() - rows.FirstLine;
  if (row < 0 || row >= rows.Count) return Invalidate();
  InvalidateRect({0, rows.Top + row * rows.Height, Width(), std::min(Height(), rows.Top + (row + 1) * rows.Height)});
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
  for (int pos = FMemo.LineEndOf(0); pos < length; pos = FMemo.LineEndOf(pos)) {
    pos += FMemo.BreakAt(pos);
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
