#pragma once

#include <memory>
#include <string>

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
  explicit TMemoLines(TMemo& memo) : FMemo(memo) {}

  // A break at the very end opens no further line; empty text has none.
  int Count() const;
  std::string Strings(int index) const;
  std::string operator[](int index) const { return Strings(index); }
  void SetStrings(int index, const std::string& value);
  int Add(const std::string& value);
  void Insert(int index, const std::string& value);
  void Delete(int index);
  void Clear();
  // Every line followed by CR LF, and the reverse.
  std::string Text() const;
  void SetText(const std::string& value);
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

  TMemoLines& Lines() { return *FLines; }
  const TMemoLines& Lines() const { return *FLines; }

  bool WantTabs() const override { return FWantTabs; }
  void SetWantTabs(bool value) { FWantTabs = value; }
  bool WantReturns() const override { return FWantReturns; }
  void SetWantReturns(bool value) { FWantReturns = value; }

  /// The caret as column (x) and line (y), both 0-based.
  TPoint CaretPos() const;
  /// The line of the caret, 0-based.
  int CaretLine() const;
  /// Lines that Page Up and Page Down move: what the client area shows.
  int LinesPerPage() const;

  /// The first line the memo shows, and where it starts in the text. The
  /// view follows the caret: it scrolls only when the caret leaves it.
  int TopLine() const { return FTopLine; }
  int TopLineStart() const { return FTopStart; }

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

  std::unique_ptr<TMemoLines> FLines;
  bool FWantTabs = false;
  bool FWantReturns = true;
  int FGoalCaret = -1;
  int FGoalColumn = 0;
  // The view's first line and its start: every place the memo needs a line
  // number for is counted from here, so that nothing walks the whole text.
  int FTopLine = 0;
  int FTopStart = 0;
};

}  // namespace tastora

TASTORA_API_END
