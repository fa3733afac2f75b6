// TEdit and TMemo: a sunken two-pixel frame, the background in the
// control's colour, the text in its font, the selection in the highlight
// colours and a one-pixel caret. The view follows the caret: an edit
// scrolls sideways, a memo down, so that the caret always shows.

#include <algorithm>
#include <vector>

#include "tastora/platform/controls/Edit.h"
#include "tastora/platform/controls/Memo.h"
#include "tastora/platform/forms/Form.h"
#include "tastora/platform/render/PainterRegistry.h"
#include "tastora/platform/render/painters/Painters.h"

namespace tastora {

namespace {

constexpr int kPadding = 1;  // between the frame and the text

struct TLine {
  int Start;
  int Length;
};

// The lines of the text; a break at the very end opens an empty last line,
// where the caret may stand.
std::vector<TLine> LinesOf(const TCustomEdit& edit) {
  std::vector<TLine> lines;
  int length = edit.GetTextLen(), start = 0;
  for (int pos = 0; pos < length;) {
    char c = edit.CharAt(pos);
    if (c != '\r' && c != '\n') {
      ++pos;
      continue;
    }
    lines.push_back({start, pos - start});
    pos += c == '\r' && pos + 1 < length && edit.CharAt(pos + 1) == '\n' ? 2 : 1;
    start = pos;
  }
  lines.push_back({start, length - start});
  return lines;
}

TColor TextColor(const TCustomEdit& edit) { return edit.Enabled() ? edit.Font().Color() : clGrayText; }

// On a form only the focused edit shows its caret and selection; an edit
// on no form (a keyboard's linked control shown alone) always shows them.
bool ShowsCaret(const TCustomEdit& edit) { return edit.Focused() || GetParentForm(&edit) == nullptr; }

int ExtentOf(TPaintCanvas& canvas, const TCustomEdit& edit, int start, int count) {
  if (count <= 0) return 0;
  return canvas.TextExtent(edit.TextRange(start, count), edit.Font()).x;
}

// One line of text whose first byte stands at x; row is the line's band.
void PaintLine(TPaintCanvas& canvas, const TCustomEdit& edit, const TLine& line, int x, const TRect& row) {
  std::string text = edit.TextRange(line.Start, line.Length);
  TRect band{x, row.Top, std::max(row.Right, x + canvas.TextExtent(text, edit.Font()).x + 1), row.Bottom};
  canvas.TextRect(band, text, edit.Font(), TextColor(edit), taLeftJustify);
  int selFrom = std::max(edit.SelStart(), line.Start);
  int selTo = std::min(edit.SelStart() + edit.SelLength(), line.Start + line.Length);
  if (selFrom < selTo && ShowsCaret(edit)) {
    int x1 = x + ExtentOf(canvas, edit, line.Start, selFrom - line.Start);
    int x2 = x + ExtentOf(canvas, edit, line.Start, selTo - line.Start);
    TRect selection{x1, row.Top, x2, row.Bottom};
    canvas.FillRect(selection, clHighlight);
    canvas.TextRect({x1, row.Top, x2 + 1, row.Bottom}, edit.TextRange(selFrom, selTo - selFrom), edit.Font(),
                    clHighlightText, taLeftJustify);
  }
  int caret = edit.CaretPosition();
  if (edit.SelLength() == 0 && caret >= line.Start && caret <= line.Start + line.Length && ShowsCaret(edit) &&
      TCustomEdit::CaretBlinkShown()) {
    int cx = x + ExtentOf(canvas, edit, line.Start, caret - line.Start);
    // Overwriting shows a block over the byte it would replace.
    int width = edit.Overwrite() ? std::max(2, ExtentOf(canvas, edit, caret, 1)) : 1;
    canvas.FillRect({cx, row.Top + 1, cx + width, row.Bottom - 1}, TextColor(edit));
  }
}

// The frame, the background, and the clip to the client area; returns the
// text area.
TRect PaintFrame(TPaintCanvas& canvas, const TCustomEdit& edit) {
  TRect r{0, 0, edit.Width(), edit.Height()};
  if (edit.BorderStyle() != bsNone) {
    canvas.Frame3D(r, clBtnShadow, clBtnHighlight, 1);
    canvas.Frame3D(r, cl3DDkShadow, cl3DLight, 1);
  }
  canvas.FillRect(r, edit.Color());
  canvas.ClipRect(r);
  return {r.Left + kPadding, r.Top + kPadding, r.Right - kPadding, r.Bottom - kPadding};
}

void PaintEdit(TPaintCanvas& canvas, const TEdit& edit) {
  TRect area = PaintFrame(canvas, edit);
  TLine all{0, edit.GetTextLen()};
  // Scrolled sideways just enough for the caret to show.
  int caretX = ExtentOf(canvas, edit, 0, edit.CaretPosition());
  int scroll = std::max(0, caretX - (area.Width() - 2));
  int h = edit.LineHeight();
  int top = area.Top + std::max(0, (area.Height() - h) / 2);
  PaintLine(canvas, edit, all, area.Left - scroll, {area.Left, top, area.Right, top + h});
}

void PaintMemo(TPaintCanvas& canvas, const TMemo& memo) {
  TRect area = PaintFrame(canvas, memo);
  std::vector<TLine> lines = LinesOf(memo);
  int caret = memo.CaretPosition();
  int caretLine = 0;
  while (caretLine + 1 < static_cast<int>(lines.size()) && lines[caretLine + 1].Start <= caret) ++caretLine;
  int h = memo.LineHeight();
  int shown = std::max(1, area.Height() / std::max(1, h));
  int first = std::max(0, caretLine - shown + 1);
  for (int i = first; i < static_cast<int>(lines.size()) && i < first + shown + 1; ++i) {
    int top = area.Top + (i - first) * h;
    PaintLine(canvas, memo, lines[i], area.Left, {area.Left, top, area.Right, top + h});
  }
}

}  // namespace

void RegisterEditPainters() {
  TASTORA_WHOLE_PAINTER(TEdit, PaintEdit);
  TASTORA_WHOLE_PAINTER(TMemo, PaintMemo);
}

}  // namespace tastora
