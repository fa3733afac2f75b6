#include "tastora/platform/controls/CustomEdit.h"

#include <algorithm>
#include <cstdlib>

#include "tastora/platform/core/CodePage.h"

namespace tastora {

namespace {
constexpr int kBorder = 2;  // the sunken frame: two pixel rings
}

TCustomEdit::TCustomEdit(TComponent* owner) : TWinControl(owner) {
  SetColor(clWindow);
  SetTabStop(true);
}

void TCustomEdit::SetText(const std::string& value) {
  if (FBuffer == value) return;
  FBuffer.Assign(value);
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
  Invalidate();
}

void TCustomEdit::SetSelLength(int value) {
  FSelLength = std::clamp(value, 0, GetTextLen() - FSelStart);
  Invalidate();
}

void TCustomEdit::SetSelText(const std::string& value) {
  FBuffer.Erase(static_cast<size_t>(FSelStart), static_cast<size_t>(FSelLength));
  FBuffer.Insert(static_cast<size_t>(FSelStart), value);
  FSelStart += static_cast<int>(value.size());
  FSelLength = 0;
  Change();
}

void TCustomEdit::SelectAll() {
  FSelStart = 0;
  FSelLength = GetTextLen();
  Invalidate();
}

void TCustomEdit::ClearSelection() {
  if (FSelLength == 0) return;
  DeleteRange(FSelStart, FSelLength);
}

void TCustomEdit::SetReadOnly(bool value) { FReadOnly = value; }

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

void TCustomEdit::Change() {
  Invalidate();
  OnChange.Raise(this);
}

void TCustomEdit::WndProc(TMessage& message) {
  switch (message.Msg) {
    case WM_CHAR:
      KeyPressed(static_cast<unsigned char>(message.WParam));
      break;
    case WM_KEYDOWN:
      KeyDown(static_cast<int>(message.WParam));
      break;
    default:
      TWinControl::WndProc(message);
  }
}

int TCustomEdit::BreakBefore(int pos) const {
  if (pos <= 0) return 0;
  char c = CharAt(pos - 1);
  if (c == '\n') return pos >= 2 && CharAt(pos - 2) == '\r' ? 2 : 1;
  return c == '\r' ? 1 : 0;
}

int TCustomEdit::BreakAt(int pos) const {
  if (pos >= GetTextLen()) return 0;
  char c = CharAt(pos);
  if (c == '\r') return pos + 1 < GetTextLen() && CharAt(pos + 1) == '\n' ? 2 : 1;
  return c == '\n' ? 1 : 0;
}

int TCustomEdit::CharBytesAt(int pos) const {
  if (pos < 0 || pos >= GetTextLen()) return 0;
  int from = pos;
  return CharLengthAt(TextRange(from, std::min(4, GetTextLen() - from)), 0);
}

int TCustomEdit::CharBytesBefore(int pos) const {
  if (pos <= 0 || pos > GetTextLen()) return 0;
  int from = std::max(0, pos - 4);
  return CharLengthBefore(TextRange(from, pos - from), pos - from);
}

int TCustomEdit::LineStartOf(int pos) const {
  if (!MultiLine()) return 0;
  while (pos > 0 && CharAt(pos - 1) != '\n' && CharAt(pos - 1) != '\r') --pos;
  return pos;
}

int TCustomEdit::LineEndOf(int pos) const {
  int length = GetTextLen();
  if (!MultiLine()) return length;
  while (pos < length && CharAt(pos) != '\r' && CharAt(pos) != '\n') ++pos;
  return pos;
}

void TCustomEdit::MoveCaret(int pos) {
  FSelStart = std::clamp(pos, 0, GetTextLen());
  FSelLength = 0;
  Invalidate();
}

void TCustomEdit::DeleteRange(int start, int count) {
  if (count <= 0) return;
  FBuffer.Erase(static_cast<size_t>(start), static_cast<size_t>(count));
  FSelStart = start;
  FSelLength = 0;
  Change();
}

void TCustomEdit::TypeBytes(const std::string& bytes) {
  int replaced = FSelLength;
  // Overwriting takes the byte at the caret, never a line break.
  if (FOverwrite && replaced == 0 && BreakAt(FSelStart) == 0 && FSelStart < GetTextLen())
    replaced = CharBytesAt(FSelStart);
  if (FMaxLength > 0 && GetTextLen() - replaced + static_cast<int>(bytes.size()) > FMaxLength) return;
  FBuffer.Erase(static_cast<size_t>(FSelStart), static_cast<size_t>(replaced));
  FBuffer.Insert(static_cast<size_t>(FSelStart), bytes);
  FSelStart += static_cast<int>(bytes.size());
  FSelLength = 0;
  Change();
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
  size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  if (FPendingChar.size() < length) return;
  std::string character;
  character.swap(FPendingChar);
  TypeBytes(character);
}

void TCustomEdit::KeyPressed(unsigned char ch) {
  if (ch == VK_BACK) {
    if (FReadOnly) return;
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
  // Other control characters (Ctrl+letter, Escape, Ctrl+Backspace) type
  // nothing.
  if (ch < 0x20 || ch == 0x7F || FReadOnly) return;
  if (ch >= 0x80 && IsUtf8CodePage()) {
    TypeUtf8Byte(ch);
    return;
  }
  FPendingChar.clear();
  TypeBytes(std::string(1, static_cast<char>(ch)));
}

void TCustomEdit::KeyDown(int virtualKey) {
  int caret = CaretPosition();
  switch (virtualKey) {
    case VK_LEFT:
      if (FSelLength > 0) MoveCaret(FSelStart);
      else MoveCaret(caret - std::max({BreakBefore(caret), CharBytesBefore(caret), 1}));
      break;
    case VK_RIGHT:
      if (FSelLength > 0) MoveCaret(caret);
      else MoveCaret(caret + std::max({BreakAt(caret), CharBytesAt(caret), 1}));
      break;
    case VK_HOME:
      MoveCaret(LineStartOf(caret));
      break;
    case VK_END:
      MoveCaret(LineEndOf(caret));
      break;
    case VK_DELETE:
      if (FReadOnly) break;
      if (FSelLength > 0) ClearSelection();
      else if (caret < GetTextLen()) DeleteRange(caret, std::max(BreakAt(caret), CharBytesAt(caret)));
      break;
    case VK_INSERT:
      SetOverwrite(!FOverwrite);
      break;
    default:
      break;
  }
}

}  // namespace tastora
