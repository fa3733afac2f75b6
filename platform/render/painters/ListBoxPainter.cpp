// TListBox: a sunken two-pixel frame around rows of text, the selected row
// in the highlight colours (with a focus mark while the list has the
// focus), and a scroll bar with arrow buttons and a thumb when the items
// do not fit.

#include "tastora/platform/controls/ListBox.h"
#include "tastora/platform/render/PainterRegistry.h"
#include "tastora/platform/render/painters/Painters.h"
#include "tastora/platform/render/painters/CaptionText.h"

namespace tastora {

namespace {

void PaintRaised(TPaintCanvas& canvas, TRect r) {
  canvas.Frame3D(r, cl3DLight, cl3DDkShadow, 1);
  canvas.Frame3D(r, clBtnHighlight, clBtnShadow, 1);
  canvas.FillRect(r, clBtnFace);
}

// A triangle of 7, 5, 3 and 1 pixels, pointing up or down.
void PaintArrow(TPaintCanvas& canvas, const TRect& button, bool up, TColor color) {
  int cx = (button.Left + button.Right) / 2;
  int cy = (button.Top + button.Bottom) / 2 - 2;
  for (int row = 0; row < 4; ++row) {
    int y = up ? cy + 3 - row : cy + row;
    canvas.HorzLine(cx - 3 + row, cx + 4 - row, y, color);
  }
}

void PaintScrollBar(TPaintCanvas& canvas, const TListBox& list) {
  TRect bar = list.ScrollBarRect();
  // The track: a dither of face and highlight, as scroll bars show it.
  canvas.FillRect(bar, clBtnFace);
  for (int y = bar.Top; y < bar.Bottom; ++y)
    for (int x = bar.Left + (y & 1); x < bar.Right; x += 2) canvas.FillRect({x, y, x + 1, y + 1}, clBtnHighlight);
  TColor arrow = list.Enabled() ? clBtnText : clGrayText;
  PaintRaised(canvas, list.ScrollUpRect());
  PaintArrow(canvas, list.ScrollUpRect(), true, arrow);
  PaintRaised(canvas, list.ScrollDownRect());
  PaintArrow(canvas, list.ScrollDownRect(), false, arrow);
  TRect thumb = list.ThumbRect();
  if (thumb.Height() > 0) PaintRaised(canvas, thumb);
}

void PaintListBox(TPaintCanvas& canvas, const TListBox& list) {
  TRect r{0, 0, list.Width(), list.Height()};
  canvas.Frame3D(r, clBtnShadow, clBtnHighlight, 1);
  canvas.Frame3D(r, cl3DDkShadow, cl3DLight, 1);
  canvas.FillRect(r, list.Enabled() ? list.Color() : clBtnFace);
  TColor text = list.Enabled() ? list.Font().Color() : clGrayText;
  int last = std::min(list.Items().Count(), list.TopIndex() + list.VisibleRows());
  for (int i = list.TopIndex(); i < last; ++i) {
    TRect row = list.ItemRect(i);
    bool selected = i == list.ItemIndex();
    if (selected) canvas.FillRect(row, clHighlight);
    canvas.TextRect({row.Left + 2, row.Top, row.Right, row.Bottom}, list.Items()[i], list.Font(),
                    selected ? clHighlightText : text, taLeftJustify);
    if (selected && list.Focused()) DrawFocusRect(canvas, row);
  }
  if (list.HasScrollBar()) PaintScrollBar(canvas, list);
}

}  // namespace

void RegisterListBoxPainters() {
  TASTORA_PAINTER(TListBox, PaintListBox);
}

}  // namespace tastora
