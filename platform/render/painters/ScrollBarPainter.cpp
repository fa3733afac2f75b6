#include "tastora/platform/render/painters/ScrollBarPainter.h"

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

}  // namespace

void PaintScrollBar(TPaintCanvas& canvas, const TScrollBarParts& parts, bool enabled) {
  const TRect& bar = parts.Bar;
  // The track: a dither of face and highlight, as scroll bars show it.
  canvas.FillRect(bar, clBtnFace);
  for (int y = bar.Top; y < bar.Bottom; ++y)
    for (int x = bar.Left + (y & 1); x < bar.Right; x += 2) canvas.FillRect({x, y, x + 1, y + 1}, clBtnHighlight);
  TColor arrow = enabled ? clBtnText : clGrayText;
  PaintRaised(canvas, parts.Up);
  PaintArrow(canvas, parts.Up, true, arrow);
  PaintRaised(canvas, parts.Down);
  PaintArrow(canvas, parts.Down, false, arrow);
  if (parts.Thumb.Height() > 0) PaintRaised(canvas, parts.Thumb);
}

}  // namespace tastora
