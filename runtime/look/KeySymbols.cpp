/*
 * Draws key symbols as cairo strokes. Each shape is written in unit coordinates with y growing
 * downwards, and TSymbolPen scales and shifts it into the centred square of the box. DrawKeySymbol
 * gathers all the pieces of a symbol in one path and paints them together at the end, so the pen
 * must not stroke on its own. HasKeySymbol tells callers beforehand whether a kind has a shape
 * here.
 */
#include "tastora/runtime/look/KeySymbols.h"

#include <algorithm>
#include <cmath>

namespace tastora {

namespace {

struct TPt {
  double x, y;
};

// The shapes live in a unit square; Draw maps it onto the symbol's square.
class TSymbolPen {
 public:
  TSymbolPen(cairo_t* cr, double x, double y, double size) : FCr(cr), FX(x), FY(y), FSize(size) {}
  void Move(TPt p) { cairo_move_to(FCr, FX + p.x * FSize, FY + p.y * FSize); }
  void Line(TPt p) { cairo_line_to(FCr, FX + p.x * FSize, FY + p.y * FSize); }
  // Starts with a move, so several polylines can share one path without a line joining them.
  void Polyline(std::initializer_list<TPt> points) {
    bool first = true;
    for (TPt p : points) {
      if (first) Move(p);
      else Line(p);
      first = false;
    }
  }
  void Polygon(std::initializer_list<TPt> points) {
    Polyline(points);
    // Closing the path gives the last corner a proper join instead of two round line ends.
    cairo_close_path(FCr);
  }

 private:
  cairo_t* FCr;
  double FX, FY, FSize;
};

// An arrow across the square pointing left, turned for the other ways.
TPt Turn(TPt p, int quarterTurns) {
  // Each step is a quarter turn clockwise about the centre: the tip (0.08, 0.5) goes to (0.5,
  // 0.08), then (0.92, 0.5), then (0.5, 0.92), that is up, right and down.
  for (int i = 0; i < quarterTurns; ++i) p = {1 - p.y, p.x};
  return p;
}

void Arrow(TSymbolPen& pen, int quarterTurns) {
  pen.Polyline({Turn({0.92, 0.5}, quarterTurns), Turn({0.08, 0.5}, quarterTurns)});
  pen.Polyline({Turn({0.42, 0.16}, quarterTurns), Turn({0.08, 0.5}, quarterTurns), Turn({0.42, 0.84}, quarterTurns)});
}

// The hollow upward arrow of Shift; Caps Lock's is shorter, over a bar.
void ShiftArrow(TSymbolPen& pen, double bottom) {
  // The head ends half way between the tip and the bottom: at 0.5 for a bottom of 0.94, at 0.38
  // for 0.7.
  double stem = 0.06 + (bottom - 0.06) * 0.5;
  pen.Polygon({{0.5, 0.06}, {0.94, stem}, {0.7, stem}, {0.7, bottom}, {0.3, bottom}, {0.3, stem}, {0.06, stem}});
}

}  // namespace

// Must list the same kinds as the switch in DrawKeySymbol: the key painter draws no caption for a
// kind accepted here, so one without a shape would leave its key blank.
bool HasKeySymbol(TKeyType kind) {
  switch (kind) {
    case ktShift:
    case ktCapsLock:
    case ktEnter:
    case KtTab:
    case ktBackspace:
    case ktPageUp:
    case ktPageDown:
    case ktLeft:
    case ktRight:
    case ktUp:
    case ktDown: return true;
    default: return false;
  }
}

void DrawKeySymbol(cairo_t* cr, TKeyType kind, const TRect& box, TColor color, bool filled) {
  double size = std::min(box.Width(), box.Height());
  if (size <= 2) return;
  double x = box.Left + (box.Width() - size) / 2.0, y = box.Top + (box.Height() - size) / 2.0;
  int32_t rgb = ColorToRGB(color);
  cairo_save(cr);
  cairo_set_source_rgb(cr, (rgb & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, ((rgb >> 16) & 0xFF) / 255.0);
  // In proportion to the symbol, 1.7 for a size of 20, but from about 14 downwards held at 1.25 so
  // that thin lines stay visible.
  cairo_set_line_width(cr, std::max(1.25, size * 0.085));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  TSymbolPen pen(cr, x, y, size);
  bool fill = false;
  switch (kind) {
    case ktLeft: Arrow(pen, 0); break;
    case ktUp: Arrow(pen, 1); break;
    case ktRight: Arrow(pen, 2); break;
    case ktDown: Arrow(pen, 3); break;
    case ktShift:
      ShiftArrow(pen, 0.94);
      fill = filled;
      break;
    case ktCapsLock:
      ShiftArrow(pen, 0.7);
      pen.Polygon({{0.3, 0.82}, {0.7, 0.82}, {0.7, 0.94}, {0.3, 0.94}});
      fill = filled;
      break;
    case ktEnter:
      pen.Polyline({{0.88, 0.14}, {0.88, 0.62}, {0.12, 0.62}});
      pen.Polyline({{0.38, 0.36}, {0.12, 0.62}, {0.38, 0.88}});
      break;
    case KtTab:
      pen.Polyline({{0.06, 0.5}, {0.82, 0.5}});
      pen.Polyline({{0.52, 0.2}, {0.82, 0.5}, {0.52, 0.8}});
      pen.Polyline({{0.94, 0.16}, {0.94, 0.84}});
      break;
    case ktBackspace:
      pen.Polygon({{0.32, 0.2}, {0.96, 0.2}, {0.96, 0.8}, {0.32, 0.8}, {0.04, 0.5}});
      pen.Polyline({{0.5, 0.36}, {0.78, 0.64}});
      pen.Polyline({{0.78, 0.36}, {0.5, 0.64}});
      break;
    case ktPageUp:
      pen.Polyline({{0.14, 0.06}, {0.86, 0.06}});
      pen.Polyline({{0.5, 0.94}, {0.5, 0.24}});
      pen.Polyline({{0.18, 0.56}, {0.5, 0.24}, {0.82, 0.56}});
      break;
    case ktPageDown:
      pen.Polyline({{0.14, 0.94}, {0.86, 0.94}});
      pen.Polyline({{0.5, 0.06}, {0.5, 0.76}});
      pen.Polyline({{0.18, 0.44}, {0.5, 0.76}, {0.82, 0.44}});
      break;
    default: break;
  }
  // Preserving keeps the path for the stroke below. Only Shift and Caps Lock set fill, because
  // cairo would close the open lines of the other symbols and fill them too.
  if (fill) cairo_fill_preserve(cr);
  cairo_stroke(cr);
  cairo_restore(cr);
}

}  // namespace tastora
