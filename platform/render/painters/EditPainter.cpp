// TEdit and TMemo: a sunken two-pixel frame, the background in the
// control's colour, the text in its font, the selection in the highlight
// colours and a one-pixel caret. The view follows the caret: an edit
// scrolls sideways, a memo down, so that the caret always shows.

#include <algorithm>

#include "tastora/platform/controls/Edit.h"
#include "tastora/platform/controls/Memo.h"
#include "tastora/platform/forms/Form.h"
#include "tastora/platform/render/PainterRegistry.h"
#include "tastora/platform/render/painters/Painters.h"

namespace tastora {

namespace {

constexpr int kPadding = TCustomEdit::kTextPadding;

struct TLine {
  int Start;
  int Length;
};

// The line that starts at start, and where the next one starts (past the
// text's length after the last). A break at the very end opens an empty
// last line, where the caret may stand.
TLine LineFrom(const TCustomEdit& edit, int start, int& next) {
  int length = edit.GetTextLen();
  int pos = start;
  while (pos < length && edit.CharAt(pos) != '\r' && edit.CharAt(pos) != '\n') ++pos;
  if (pos == length) next = length + 1;
  else next = pos + (edit.CharAt(pos) == '\r' && pos + 1 < length && edit.CharAt(pos + 1) == '\n' ? 2 : 1);
  return {start, pos - start};
}

TColor TextColor(const TCustomEdit& edit) { return edit.Enabled() ? edit.Font().Color() : clGrayText; }

// On a form only the focused edit shows its caret and selection; an edit
// on no form (a keyboard's linked control shown alone) always shows them.
bool ShowsCaret(const TCustomEdit& edit) { return edit.Focused() || GetParentForm(&edit) == nullptr; }

int ExtentOf(TPaintCanvas& canvas, const TCustomEdit& edit, int start, int count) {
  if (count <= 0) return 0;
  return canvas.TextExtent(edit.DisplayRange(start, count), edit.Font()).x;
}

// One line of text whose first byte stands at x; row is the line's band.
void PaintLine(TPaintCanvas& canvas, const TCustomEdit& edit, const TLine& line, int x, const TRect& row) {
  std::string text = edit.DisplayRange(line.Start, line.Length);
  TRect band{x, row.Top, std::max(row.Right, x + canvas.TextExtent(text, edit.Font()).x + 1), row.Bottom};
  canvas.TextRect(band, text, edit.Font(), TextColor(edit), taLeftJustify);
  int selFrom = std::max(edit.SelStart(), line.Start);
  int selTo = std::min(edit.SelStart() + edit.SelLength(), line.Start + line.Length);
  if (selFrom < selTo && ShowsCaret(edit)) {
    int x1 = x + ExtentOf(canvas, edit, line.Start, selFrom - line.Start);
    int x2 = x + ExtentOf(canvas, edit, line.Start, selTo - line.Start);
    TRect selection{x1, row.Top, x2, row.Bottom};
    canvas.FillRect(selection, clHighlight);
    canvas.TextRect({x1, row.Top, x2 + 1, row.Bottom}, edit.DisplayRange(selFrom, selTo - selFrom), edit.Font(),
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

bool IsContinuation(const TCustomEdit& edit, int pos) {
  return pos > 0 && pos < edit.GetTextLen() && (static_cast<unsigned char>(edit.CharAt(pos)) & 0xC0) == 0x80;
}

// The part of a one-line text that can show: within span bytes of the
// caret on either side (at least a pixel a byte), cut at whole characters.
TLine AroundCaret(const TEdit& edit, int span) {
  int caret = edit.CaretPosition();
  int from = std::max(0, caret - span);
  int to = std::min(edit.GetTextLen(), caret + span);
  while (IsContinuation(edit, from) && from < caret) ++from;
  while (IsContinuation(edit, to) && to > caret) --to;
  return {from, to - from};
}

void PaintEdit(TPaintCanvas& canvas, const TEdit& edit) {
  TRect area = PaintFrame(canvas, edit);
  int room = area.Width() - 2;
  // Scrolled sideways just enough for the caret to show: the caret at the
  // right edge once the text before it is wider than the box. Only the
  // text near the caret is measured and drawn, however long the whole is.
  TLine shown = AroundCaret(edit, std::max(64, area.Width()));
  int caret = edit.CaretPosition();
  int before = ExtentOf(canvas, edit, shown.Start, caret - shown.Start);
  if (shown.Start > 0 && before < room) {
    // Characters narrower than the span allows for: measure it all.
    shown = {0, std::min(edit.GetTextLen(), shown.Start + shown.Length)};
    before = ExtentOf(canvas, edit, 0, caret);
  }
  int x = shown.Start == 0 ? area.Left - std::max(0, before - room) : area.Left + room - before;
  int h = edit.LineHeight();
  int top = area.Top + std::max(0, (area.Height() - h) / 2);
  PaintLine(canvas, edit, shown, x, {area.Left, top, area.Right, top + h});
}

// The memo shows its lines from its first shown line on; only those are
// looked at, and of them only the rows inside the clip are laid out: a live
// window redraws a typed character's row alone. Each row draws within its
// own band, so that what a row shows depends on its line alone.
void PaintMemo(TPaintCanvas& canvas, const TMemo& memo) {
  TRect area = PaintFrame(canvas, memo);
  TMemo::TShownRows rows = memo.ShownRows();
  double x1, y1, x2, y2;
  cairo_clip_extents(canvas.Cairo(), &x1, &y1, &x2, &y2);
  int length = memo.GetTextLen();
  int start = rows.FirstStart;
  int next = 0;
  for (int i = 0; i < rows.Count && start <= length; ++i) {
    TLine line = LineFrom(memo, start, next);
    TRect row{area.Left, rows.Top + i * rows.Height, area.Right, rows.Top + (i + 1) * rows.Height};
    if (row.Top < y2 && row.Bottom > y1) {
      canvas.Save();
      canvas.ClipRect({0, row.Top, memo.Width(), row.Bottom});
      PaintLine(canvas, memo, line, area.Left, row);
      canvas.Restore();
    }
    start = next;
  }
}

}  // namespace

void RegisterEditPainters() {
  TASTORA_WHOLE_PAINTER(TEdit, PaintEdit);
  TASTORA_WHOLE_PAINTER(TMemo, PaintMemo);
}

}  // namespace tastora
