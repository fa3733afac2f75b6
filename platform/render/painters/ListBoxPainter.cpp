// TListBox: a sunken two-pixel frame around rows of text, the selected row
// in the highlight colours (with a focus mark while the list has the
// focus), and a scroll bar with arrow buttons and a thumb when the items
// do not fit.

#include "tastora/platform/controls/ListBox.h"
#include "tastora/platform/render/PainterRegistry.h"
#include "tastora/platform/render/painters/Painters.h"
#include "tastora/platform/render/painters/CaptionText.h"
#include "tastora/platform/render/painters/ScrollBarPainter.h"

namespace tastora {

namespace {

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
  if (list.HasScrollBar()) PaintScrollBar(canvas, list.ScrollBar(), list.Enabled());
}

}  // namespace

void RegisterListBoxPainters() {
  TASTORA_PAINTER(TListBox, PaintListBox);
}

}  // namespace tastora
