// TDialogIcon: a yellow warning triangle with "!", a red error circle with
// a white cross, and blue circles with a white "i" (information) or "?"
// (question), each with a soft shadow below right.

#include <cmath>

#include "tastora/platform/controls/DialogIcon.h"
#include "tastora/platform/render/PainterRegistry.h"
#include "tastora/platform/render/painters/Painters.h"

namespace tastora {

namespace {

// Colours as 0x00BBGGRR.
constexpr TColor kWarningYellow = 0x00D7FF;
constexpr TColor kErrorRed = 0x2020D0;
// The low byte is red: red 0x20, green 0x60, blue 0xC0.
constexpr TColor kInfoBlue = 0xC06020;

void SetSource(cairo_t* cr, TColor color, double alpha = 1.0) {
  int32_t rgb = ColorToRGB(color);
  cairo_set_source_rgba(cr, GetRValue(rgb) / 255.0, GetGValue(rgb) / 255.0, GetBValue(rgb) / 255.0, alpha);
}

// The shadow is filled first, so the disc covers all but its lower right rim. cairo_fill empties
// the path, which keeps the second arc from being joined to the first by a line; the preserving
// fill keeps the path for the outline.
void Circle(cairo_t* cr, double cx, double cy, double radius, TColor fill) {
  cairo_arc(cr, cx + 1.5, cy + 1.5, radius, 0, 2 * M_PI);
  SetSource(cr, clBlack, 0.25);
  cairo_fill(cr);
  cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
  SetSource(cr, fill);
  cairo_fill_preserve(cr);
  SetSource(cr, clBlack, 0.6);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

// The font size is fixed, so the sign does not grow with the icon; r only places it.
void Glyph(TPaintCanvas& canvas, const TRect& r, const char* text, TColor color) {
  TFont font;
  font.SetName("Arial");
  font.SetSize(17);
  font.SetStyle({fsBold});
  canvas.TextRect(r, text, font, color, taCenter);
}

void PaintWarning(TPaintCanvas& canvas, double size) {
  cairo_t* cr = canvas.Cairo();
  // For size 32 the tip is at (16, 1.5) and the base runs from 1.5 to 30.5 at height 29.5. The
  // offsets shift the whole shape for the shadow.
  auto triangle = [&](double dx, double dy) {
    cairo_move_to(cr, size / 2 + dx, 1.5 + dy);
    cairo_line_to(cr, size - 1.5 + dx, size - 2.5 + dy);
    cairo_line_to(cr, 1.5 + dx, size - 2.5 + dy);
    cairo_close_path(cr);
  };
  triangle(1.5, 1.5);
  SetSource(cr, clBlack, 0.25);
  cairo_fill(cr);
  triangle(0, 0);
  SetSource(cr, kWarningYellow);
  cairo_fill_preserve(cr);
  SetSource(cr, clBlack);
  cairo_set_line_width(cr, 1);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  int s = static_cast<int>(size);
  // The band starts a quarter down, 8 to 30 for size 32, which sets the "!" low, where the
  // triangle is wide enough for it.
  Glyph(canvas, {0, s / 4, s, s - 2}, "!", clBlack);
}

// Expects an empty path, as Circle leaves it. A size of 30 gives strokes between 10.2 and 18.6,
// and the round caps add 1.5 at each end.
void PaintCross(cairo_t* cr, double size) {
  double a = size * 0.34, b = size * 0.62;
  cairo_set_line_width(cr, 3);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetSource(cr, clWhite);
  cairo_move_to(cr, a, a);
  cairo_line_to(cr, b, b);
  cairo_move_to(cr, b, a);
  cairo_line_to(cr, a, b);
  cairo_stroke(cr);
}

void PaintDialogIcon(TPaintCanvas& canvas, const TDialogIcon& icon) {
  // The smaller side counts, and the icon stands at the top left of a control that is not square.
  double size = std::min(icon.Width(), icon.Height());
  if (size < 8 || icon.Kind() == diNone) return;
  cairo_t* cr = canvas.Cairo();
  // Line width, cap, join and antialiasing set by the helpers last until the restore; the early
  // return above comes before the save, so the two stay paired.
  cairo_save(cr);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
  // Two pixels are left for the shadow: size 32 gives centre 15 and radius 14, and the shadow ends
  // at 30.5.
  double c = (size - 2) / 2, radius = c - 1;
  int s = static_cast<int>(size) - 2;
  switch (icon.Kind()) {
    case diWarning: PaintWarning(canvas, size); break;
    case diError:
      Circle(cr, c, c, radius, kErrorRed);
      PaintCross(cr, size - 2);
      break;
    case diInformation:
      Circle(cr, c, c, radius, kInfoBlue);
      Glyph(canvas, {0, 0, s, s}, "i", clWhite);
      break;
    case diQuestion:
      Circle(cr, c, c, radius, kInfoBlue);
      Glyph(canvas, {0, 0, s, s}, "?", clWhite);
      break;
    case diNone: break;
  }
  cairo_restore(cr);
}

}  // namespace

void RegisterDialogIconPainters() {
  TASTORA_PAINTER(TDialogIcon, PaintDialogIcon);
}

}  // namespace tastora
