// TShape: the outline lies inside the control for every pen width, and the
// square and circle kinds are centred in it with the shorter side.

#include <algorithm>

#include "tastora/platform/controls/Shape.h"
#include "tastora/platform/render/PainterRegistry.h"
#include "tastora/platform/render/painters/Painters.h"

namespace tastora {

namespace {

void PaintShape(TPaintCanvas& canvas, const TShape& shape) {
  int penWidth = shape.Pen().Width();
  int x = penWidth / 2, y = x;
  int w = shape.Width() - penWidth + 1, h = shape.Height() - penWidth + 1;
  if (penWidth == 0) {
    --w;
    --h;
  }
  int s = std::min(w, h);
  TShapeType kind = shape.Shape();
  if (kind == stSquare || kind == stRoundSquare || kind == stCircle) {
    x += (w - s) / 2;
    y += (h - s) / 2;
    w = h = s;
  }
  TRect box{x, y, x + w, y + h};
  switch (kind) {
    case stRectangle:
    case stSquare: canvas.Rectangle(box, shape.Pen(), shape.Brush()); break;
    case stRoundRect:
    case stRoundSquare: canvas.RoundRect(box, s / 4, s / 4, shape.Pen(), shape.Brush()); break;
    case stEllipse:
    case stCircle: canvas.Ellipse(box, shape.Pen(), shape.Brush()); break;
  }
}

}  // namespace

void RegisterShapePainters() {
  TASTORA_PAINTER(TShape, PaintShape);
}

}  // namespace tastora
