#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tastora/platform/controls/CustomEdit.h"
#include "tastora/platform/core/Export.h"
#include "tastora/platform/core/StringList.h"

TASTORA_API_BEGIN

namespace tastora {

class TMemo;

/// The memo's text seen as lines: a view, not a copy.
class TMemoLines : public TObject {
  TASTORA_CLASS(TMemoLines, TObject)
 public:
  /// The lines of memo; the memo makes its own (TMemo::Lines).
  explicit TMemoLines(TMemo& memo) : FMemo(memo) {}

  /// The number of lines. A break at the very end opens no further line;
  /// empty text has none.
  int Count() const;
  ///@{
  /// The line at index (0 to Count() - 1, without its break), and the same
  /// by []; SetStrings replaces it. A bad index raises EStringListError
  /// "List index out of bounds (N)".
  std::string Strings(int index) const;
  std::string operator[](int index) const { return Strings(index); }
  void SetStrings(int index, const std::string& value);
  ///@}
  /// Appends a line and returns its index.
  int Add(const std::string& value);
  /// Inserts a line before index (Count() appends).
  void Insert(int index, const std::string& value);
  /// Removes the line at index.
  void Delete(int index);
  /// Empties the memo.
  void Clear();
  ///@{
  /// Every line followed by CR LF, and the reverse: the text split at CR
  /// LF, LF or CR.
  std::string Text() const;
  void SetText(const std::string& value);
  ///@}
  /// Replaces the lines by those of lines.
  void Assign(const TStringList& lines);
  /// Position of the first byte of a line, or -1 past the last line.
  int LineStart(int index) const;

 private:
  TMemo& FMemo;
};

/// A multi-line edit box. Lines end in CR LF, as typed by Enter; a lone CR
/// or LF in text set by the program counts as a line break too.
class TMemo : public TCustomEdit {
  TASTORA_CLASS(TMemo, TCustomEdit)
 public:
  /// 185 x 89 pixels, white, a sunken border.
  explicit TMemo(TComponent* owner);

  ///@{
  /// The memo's text as lines.
  TMemoLines& Lines() { return *FLines; }
  const TMemoLines& Lines() const { return *FLines; }
  ///@}

  ///@{
  /// Whether Tab types a tab into the memo instead of moving the focus
  /// (off by default).
  bool WantTabs() const override { return FWantTabs; }
  void SetWantTabs(bool value) { FWantTabs = value; }
  ///@}
  ///@{
  /// Whether Enter types a line break instead of pressing the form's
  /// default button (on by default).
  bool WantReturns() const override { return FWantReturns; }
  void SetWantReturns(bool value) { FWantReturns = value; }
  ///@}

  /// The caret as column (x) and line (y), both 0-based.
  TPoint CaretPos() const;
  /// The line of the caret, 0-based.
  int CaretLine() const;
  /// Lines that Page Up and Page Down move: what the client area shows.
  int LinesPerPage() const;

  ///@{
  /// The first line the memo shows, and where it starts in the text. The
  /// view follows the caret: it scrolls only when the caret leaves it.
  int TopLine() const { return FTopLine; }
  int TopLineStart() const { return FTopStart; }
  ///@}

  /// The rows of the memo's picture, in pixels of the memo's client area.
  struct TShownRows {
    /// The first line drawn: below TopLine where the memo is smaller than
    /// its view, so that the caret shows.
    int FirstLine = 0;
    /// Where that line starts in the text (a byte index).
    int FirstStart = 0;
    /// How many rows are drawn, the last one perhaps in part.
    int Count = 0;
    /// The first row's top.
    int Top = 0;
    /// How tall a row is.
    int Height = 0;
  };
  /// The rows the memo's picture shows now; a change of the text asks for
  /// a new picture of the rows whose text changed only.
  TShownRows ShownRows() const;
  void InvalidateCaret() override;

 protected:
  bool MultiLine() const override { return true; }
  void KeyDown(int virtualKey, TShiftState shift) override;
  void SelectionChanged() override;
  void TextSplicing(int start) override;

 private:
  friend class TMemoLines;
  /// The caret moved count lines up (negative) or down, keeping its column.
  void MoveLines(int count);
  void ScrollToCaret();
  /// Asks for a new picture of the rows that show differently since the
  /// last change: a typed character redraws its line and the caret, not
  /// every line.
  void InvalidateChangedRows();
  /// What a row shows, as one number: its line's bytes, and the caret and
  /// the selection on it.
  uint64_t RowPrint(int start, int length) const;

  std::unique_ptr<TMemoLines> FLines;
  bool FWantTabs = false;
  bool FWantReturns = true;
  int FGoalCaret = -1;
  int FGoalColumn = 0;
  // The view's first line and its start: every place the memo needs a line
  // number for is counted from here, so that nothing walks the whole text.
  int FTopLine = 0;
  int FTopStart = 0;
  // The rows as last asked to be drawn, where they stood and how tall they
  // were; the new prints are made in the second list, which keeps its room.
  std::vector<uint64_t> FRowPrints;
  std::vector<uint64_t> FNewRowPrints;
  int FRowsTop = -1;
  int FRowsHeight = -1;
};

}  // namespace tastora

TASTORA_API_END
