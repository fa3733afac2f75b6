#pragma once

#include <deque>
#include <string>

#include "tastora/platform/controls/WinControl.h"
#include "tastora/platform/core/Export.h"
#include "tastora/platform/core/GapBuffer.h"
#include "tastora/platform/core/Watchers.h"

TASTORA_API_BEGIN

namespace tastora {

/// The text-editing base of TEdit and TMemo. It keeps its own text
/// (TControl's caption stays for captions), a caret with a selection, and
/// reacts to typed characters (WM_CHAR) and key presses (WM_KEYDOWN) as a
/// person expects of an edit box.
class TCustomEdit : public TWinControl {
  TASTORA_CLASS(TCustomEdit, TWinControl)
 public:
  /// An empty edit in clWindow that takes the focus with Tab; owner frees
  /// it.
  explicit TCustomEdit(TComponent* owner);

  ///@{
  /// The edited text, in code-page bytes (these hide TControl's caption on
  /// purpose). Setting it puts the caret at the end, forgets the undo
  /// steps and raises OnChange when the text changed.
  std::string Text() const { return FBuffer.Str(); }
  void SetText(const std::string& value);
  ///@}
  /// The text's length in bytes.
  int GetTextLen() const { return static_cast<int>(FBuffer.Length()); }
  /// The byte at index (0-based), for painting and searching without a copy.
  char CharAt(int index) const { return FBuffer.At(static_cast<size_t>(index)); }
  /// count bytes of the text from start, fewer at its end; "" for a
  /// negative start or a count below 1.
  std::string TextRange(int start, int count) const;

  ///@{
  /// The selection in bytes; the caret stands at its end. SetSelStart
  /// moves the caret there (clamped to the text) with nothing selected;
  /// SetSelLength then selects that many bytes after it (clamped).
  int SelStart() const { return FSelStart; }
  void SetSelStart(int value);
  int SelLength() const { return FSelLength; }
  void SetSelLength(int value);
  ///@}
  /// The selected bytes.
  std::string SelText() const { return TextRange(FSelStart, FSelLength); }
  /// Replaces the selection, as the program (not the user) does: neither
  /// ReadOnly nor MaxLength holds it back.
  void SetSelText(const std::string& value);
  /// Selects the whole text (Ctrl+A).
  void SelectAll();
  /// Deletes the selected bytes; nothing when none are selected.
  void ClearSelection();
  /// The caret's place: the byte index after the selection.
  int CaretPosition() const { return FSelStart + FSelLength; }

  ///@{
  /// The clipboard's commands, as Ctrl+C, Ctrl+X and Ctrl+V give them;
  /// cutting and pasting do nothing while ReadOnly. A one-line edit pastes
  /// the clipboard's lines joined by spaces.
  void CopyToClipboard();
  void CutToClipboard();
  void PasteFromClipboard();
  ///@}
  ///@{
  /// Takes back the user's last change (Ctrl+Z), and Redo puts it back
  /// again (Ctrl+Y, Ctrl+Shift+Z). Typing in a row is one change; a change
  /// by the program forgets them all.
  bool CanUndo() const { return !FUndo.empty(); }
  bool CanRedo() const { return !FRedo.empty(); }
  void Undo();
  void Redo();
  ///@}
  /// Forgets every undo and redo step.
  void ClearUndo();

  ///@{
  /// Whether the user's typing, cutting and pasting are refused (off by
  /// default); the program may still change the text.
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool value);
  ///@}
  ///@{
  /// Most bytes the user may type; 0 (the default) for no limit, and a
  /// negative value is taken as 0.
  int MaxLength() const { return FMaxLength; }
  void SetMaxLength(int value);
  ///@}
  ///@{
  /// Typing replaces the byte at the caret (off by default); VK_INSERT
  /// switches it.
  bool Overwrite() const { return FOverwrite; }
  void SetOverwrite(bool value);
  ///@}
  ///@{
  /// The character shown for each character of the text, for a password;
  /// 0 (the default) shows the text itself. The text stays as typed.
  char PasswordChar() const { return FPasswordChar; }
  void SetPasswordChar(char value);
  ///@}
  /// The bytes as drawn: the text, or the password character once for each
  /// character of it.
  std::string DisplayRange(int start, int count) const;
  ///@{
  /// bsSingle (the default): a sunken border; bsNone: none.
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle value);
  ///@}

  /// Pixel height of one line of text in the control's font.
  int LineHeight() const;
  /// The frame that the sunken border takes.
  TRect ClientRect() const override;

  /// Types WM_CHAR characters and handles WM_KEYDOWN keys (the arrows,
  /// Home, End, Delete, the Ctrl commands) as the user's; other messages
  /// go to the control.
  void WndProc(TMessage& message) override;

  ///@{
  /// Whether carets are in the shown half of their blink. A live window
  /// switches it; headless pictures always show the caret.
  static bool CaretBlinkShown() { return FCaretBlinkShown; }
  static void SetCaretBlinkShown(bool value) { FCaretBlinkShown = value; }
  ///@}
  /// Asks for a new picture of where the caret is (it blinked).
  virtual void InvalidateCaret() { Invalidate(); }
  /// Pixels between the frame and the text.
  static constexpr int kTextPadding = 1;

  /// Raised after every change of the text.
  TNotifyEvent OnChange;
  /// Told after every change of the text, the caret or the selection, the
  /// password character and ReadOnly: for helpers that follow the edit
  /// (OnChange stays the application's).
  TWatchers& Watchers() { return FWatchers; }

 protected:
  virtual bool MultiLine() const { return false; }
  virtual bool WantTabs() const { return false; }
  virtual bool WantReturns() const { return false; }
  virtual void Change();
  /// The caret or the selection moved (after a change of the text too):
  /// the picture to draw again.
  virtual void SelectionChanged();
  /// SelectionChanged, then the watchers are told, whatever a control of
  /// its own draws again.
  void SelectionMoved();
  /// The text is about to change from start on.
  virtual void TextSplicing(int start) {}
  /// TControl::SetText through a base pointer lands here.
  void TextChanged() override;

  virtual void KeyPressed(unsigned char ch, TShiftState shift);
  virtual void KeyDown(int virtualKey, TShiftState shift);

  // Caret movement on the text; line movement is the memo's.
  int LineStartOf(int pos) const;
  int LineEndOf(int pos) const;
  // Length of a line break that ends at pos, or starts at pos (0 if none).
  /// The bytes of the text from start, count of them at most, as one or
  /// two contiguous runs (see TGapBuffer::VisitRuns).
  template <class Visit>
  void VisitText(int start, int count, Visit&& visit) const {
    if (start < 0 || count <= 0) return;
    FBuffer.VisitRuns(static_cast<size_t>(start), static_cast<size_t>(count), visit);
  }
  // Short enough to be inline: the memo asks them for every line it counts.
  int BreakBefore(int pos) const {
    if (pos <= 0) return 0;
    char c = CharAt(pos - 1);
    if (c == '\n') return pos >= 2 && CharAt(pos - 2) == '\r' ? 2 : 1;
    return c == '\r' ? 1 : 0;
  }
  int BreakAt(int pos) const {
    if (pos >= GetTextLen()) return 0;
    char c = CharAt(pos);
    if (c == '\r') return pos + 1 < GetTextLen() && CharAt(pos + 1) == '\n' ? 2 : 1;
    return c == '\n' ? 1 : 0;
  }
  /// Bytes of the whole character after and before pos: more than one
  /// where the code page takes several bytes for a character, and under
  /// UTF-8 the whole cluster a person sees as one (e with its accent, an
  /// emoji with its skin tone, a flag).
  int CharBytesAt(int pos) const;
  int CharBytesBefore(int pos) const;
  /// Where Ctrl+Left and Ctrl+Right go from pos: the start of the word
  /// before it, and the start of the next word after it.
  int WordStartBefore(int pos) const;
  int WordStartAfter(int pos) const;
  void MoveCaret(int pos);
  // Replaces the selection with bytes typed by the user.
  void TypeBytes(const std::string& bytes);
  void TypeUtf8Byte(unsigned char ch);
  void DeleteRange(int start, int count);

 private:
  // How a change came about: changes of one kind in a row undo together.
  enum TEditKind : uint8_t { ekTyping, ekBackspace, ekDelete, ekOther };
  struct TEditStep {
    int Start;
    std::string Removed;
    std::string Inserted;
    int SelStart;  // the selection before the change
    int SelLength;
    TEditKind Kind;
  };
  // Every change the user makes goes through here and can be undone.
  void ReplaceRange(int start, int count, const std::string& bytes, TEditKind kind);
  bool MergesInto(const TEditStep& last, int start, int count, const std::string& bytes, TEditKind kind) const;
  void ControlKey(unsigned char ch, TShiftState shift);
  // The text around pos that decides its characters' bounds; at is pos's
  // place in it.
  std::string ContextAround(int pos, int& at) const;

  static inline bool FCaretBlinkShown = true;
  TGapBuffer FBuffer;
  std::deque<TEditStep> FUndo;
  std::deque<TEditStep> FRedo;
  int FSelStart = 0;
  int FSelLength = 0;
  bool FReadOnly = false;
  int FMaxLength = 0;
  // The first bytes of a character that arrives byte by byte (UTF-8).
  std::string FPendingChar;
  bool FOverwrite = false;
  char FPasswordChar = 0;
  bool FSyncingCaption = false;
  TBorderStyle FBorderStyle = bsSingle;
  TWatchers FWatchers;
};

}  // namespace tastora

TASTORA_API_END
