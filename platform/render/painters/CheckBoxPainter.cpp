// TCheckBox: a sunken white box with a check mark when checked, and the
// caption to its right with a focus mark around it while focused.

#include <algorithm>

#include "tastora/platform/controls/CheckBox.h"
#include "tastora/platform/render/PainterRegistry.h"
#include "tastora/platform/render/painters/Painters.h"
#include "tastora/platform/render/painters/CaptionText.h"

namespace tastora {

namespace {

constexpr int kTextGap = 4;
// The box's side at which the mark is drawn pixel by pixel.
constexpr int kSmallWell = 13;

// The check mark: a short stroke down and a long one up, three pixels
// thick, inside the 9 x 9 pixels of the well.
void PaintCheckMark(TPaintCanvas& canvas, const TRect& well, TColor color) {
  int x = well.Left + 1;
  int y = well.Top + 3;
  for (int i = 0; i < 7; ++i) {
    int top = i < 3 ? y + i : y + 4 - (i - 2);
    canvas.FillRect({x + i, top, x + i + 1, top + 3}, color);
  }
}

// The same mark in a larger well (touch mode), drawn to its size.
void PaintLargeCheckMark(TPaintCanvas& canvas, const TRect& well, TColor color) {
  cairo_t* cr = canvas.Cairo();
  const double s = well.Width();
  int32_t rgb = ColorToRGB(color);
  cairo_save(cr);
  cairo_set_source_rgb(cr, GetRValue(rgb) / 255.0, GetGValue(rgb) / 255.0, GetBValue(rgb) / 255.0);
  cairo_set_line_width(cr, s / 8);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
  cairo_move_to(cr, well.Left + s * 0.22, well.Top + s * 0.50);
  cairo_line_to(cr, well.Left + s * 0.42, well.Top + s * 0.70);
  cairo_line_to(cr, well.Left + s * 0.78, well.Top + s * 0.30);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void PaintCheckBox(TPaintCanvas& canvas, const TCheckBox& box) {
  TRect r{0, 0, box.Width(), box.Height()};
  canvas.FillRect(r, box.Color());
  TRect well = box.BoxRect();
  canvas.Frame3D(well, clBtnShadow, clBtnHighlight, 1);
  canvas.Frame3D(well, cl3DDkShadow, cl3DLight, 1);
  canvas.FillRect(well, box.Enabled() ? clWindow : clBtnFace);
  if (box.Checked()) {
    TColor mark = box.Enabled() ? clWindowText : clBtnShadow;
    if (well.Width() > kSmallWell) PaintLargeCheckMark(canvas, well, mark);
    else PaintCheckMark(canvas, well, mark);
  }
  TRect text{box.BoxRect().Right + kTextGap, 0, r.Right, r.Bottom};
  if (box.Enabled()) DrawCaption(canvas, text, box.Caption(), box.Font(), box.Font().Color(), taLeftJustify);
  else DrawDisabledCaption(canvas, text, box.Caption(), box.Font(), taLeftJustify);
  if (box.Focused()) {
    TPoint size = CaptionExtent(canvas, box.Caption(), box.Font());
    int y = (r.Height() - size.y) / 2;
    DrawFocusRect(canvas, {text.Left - 1, y - 1, std::min(text.Right, text.Left + size.x + 1), y + size.y + 1});
  }
}

}  // namespace

void RegisterCheckBoxPainters() {
  TASTORA_PAINTER(TCheckBox, PaintCheckBox);
}

}  // namespace tastora
