/*
 * Draws lines, frames, text, outlined shapes and bitmaps on one borrowed Cairo context. Lines and
 * frames come down to FillRect, while shapes build a path and end in FillAndStroke, which paints
 * and clears it. Text is placed from layouts that TTextEngine caches, and bitmaps pass through a
 * temporary Cairo image. The current path is shared and cairo_save does not cover it, so a method
 * that adds to the path must also empty it, or the next fill or clip would take in the remains.
 * FillRect and TextRect may leave the source colour changed, so colour is set anew before drawing.
 */
#include "tastora/platform/render/PaintCanvas.h"

#include <optional>

#include <algorithm>
#include <array>
#include <numbers>

#include "tastora/platform/render/TextEngine.h"

namespace tastora {

namespace {

constexpr int kHatchSize = 8;

// Cairo takes channels from 0 to 1, so each byte is divided by 255: 51 becomes 0.2.
void SetRgb(cairo_t* cr, TColor color) {
  int32_t rgb = ColorToRGB(color);
  cairo_set_source_rgb(cr, GetRValue(rgb) / 255.0, GetGValue(rgb) / 255.0, GetBValue(rgb) / 255.0);
}

// The dashes of the platform's one-pixel pens, in pixels on and off.
void SetDash(cairo_t* cr, TPenStyle style) {
  static const std::array<double, 2> dash = {18, 6};
  static const std::array<double, 2> dot = {3, 3};
  static const std::array<double, 4> dashDot = {9, 6, 3, 6};
  static const std::array<double, 6> dashDotDot = {9, 3, 3, 3, 3, 3};
  switch (style) {
    case psDash: cairo_set_dash(cr, dash.data(), dash.size(), 0); break;
    case psDot: cairo_set_dash(cr, dot.data(), dot.size(), 0); break;
    case psDashDot: cairo_set_dash(cr, dashDot.data(), dashDot.size(), 0); break;
    case psDashDotDot: cairo_set_dash(cr, dashDotDot.data(), dashDotDot.size(), 0); break;
    // A dash count of zero turns dashing off; psSolid ends up here, which is how FillAndStroke
    // goes back to solid lines.
    default: cairo_set_dash(cr, nullptr, 0, 0); break;
  }
}

// One tile of a hatched brush: lines in the brush colour on nothing.
cairo_pattern_t* NewHatchPattern(TBrushStyle style, TColor color) {
  // A new ARGB32 surface starts fully transparent, so the gaps between the hatch lines leave what
  // is beneath them visible.
  cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kHatchSize, kHatchSize);
  cairo_t* cr = cairo_create(tile);
  SetRgb(cr, color);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_set_line_width(cr, 1);
  // The division is on integers: 8 / 2 + 0.5 is 4.5, and the rectangles below take off the half
  // again to cover exactly row 4 or column 4.
  const double mid = kHatchSize / 2 + 0.5;
  bool horizontal = style == bsHorizontal || style == bsCross;
  bool vertical = style == bsVertical || style == bsCross;
  bool forward = style == bsFDiagonal || style == bsDiagCross;
  bool backward = style == bsBDiagonal || style == bsDiagCross;
  if (horizontal) cairo_rectangle(cr, 0, mid - 0.5, kHatchSize, 1);
  if (vertical) cairo_rectangle(cr, mid - 0.5, 0, 1, kHatchSize);
  cairo_fill(cr);
  // Diagonals are set pixel by pixel: forward runs from (0,0) to (7,7), backward from (7,0) to
  // (0,7). Both meet their continuation in the next tile, so the lines run on without a break.
  for (int i = 0; i < kHatchSize; ++i) {
    if (forward) cairo_rectangle(cr, i, i, 1, 1);
    if (backward) cairo_rectangle(cr, kHatchSize - 1 - i, i, 1, 1);
  }
  cairo_fill(cr);
  cairo_destroy(cr);
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(tile);
  // The pattern holds its own reference to the tile, so only ours is dropped here. The caller must
  // destroy the pattern.
  cairo_surface_destroy(tile);
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
  return pattern;
}

}  // namespace

void TPaintCanvas::SetColor(TColor color) { SetRgb(FCr, color); }

void TPaintCanvas::ClipRect(const TRect& r) {
  // A negative size is raised to zero, which clips everything away; Cairo would otherwise take the
  // rectangle as reaching the other way from its corner.
  cairo_rectangle(FCr, r.Left, r.Top, std::max(0, r.Width()), std::max(0, r.Height()));
  cairo_clip(FCr);
}

void TPaintCanvas::FillRect(const TRect& r, TColor color) {
  // Also what makes HorzLine and VertLine draw nothing when their end is not past their start.
  if (r.Width() <= 0 || r.Height() <= 0) return;
  SetColor(color);
  cairo_rectangle(FCr, r.Left, r.Top, r.Width(), r.Height());
  cairo_fill(FCr);
}

void TPaintCanvas::FrameRect(const TRect& r, TColor color) {
  // Frame3D shrinks the rectangle it is given, so it works on a copy.
  TRect inner = r;
  Frame3D(inner, color, color, 1);
}

void TPaintCanvas::HorzLine(int x1, int x2, int y, TColor color) { FillRect({x1, y, x2, y + 1}, color); }

void TPaintCanvas::VertLine(int x, int y1, int y2, TColor color) { FillRect({x, y1, x + 1, y2}, color); }

void TPaintCanvas::Frame3D(TRect& r, TColor topLeft, TColor bottomRight, int width) {
  // Stops early once r has no area left, so a large width on a small box is harmless. A box
  // 0,0,10,10 with width 2 ends as 2,2,8,8.
  for (int i = 0; i < width && r.Width() > 0 && r.Height() > 0; ++i) {
    // The bottom-right colour takes both far corners (top right and bottom
    // left): the top and left edges stop one pixel short of them.
    HorzLine(r.Left, r.Right - 1, r.Top, topLeft);
    VertLine(r.Left, r.Top, r.Bottom - 1, topLeft);
    HorzLine(r.Left, r.Right, r.Bottom - 1, bottomRight);
    VertLine(r.Right - 1, r.Top, r.Bottom - 1, bottomRight);
    r = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
  }
}

void TPaintCanvas::TextRect(const TRect& r, const std::string& text, const TFont& font, TColor color,
                            TAlignment alignment) {
  if (text.empty() || r.Width() <= 0 || r.Height() <= 0) return;
  // The reference points into the engine's cache, which a later Layout call may empty when full,
  // so it must not be kept beyond this method.
  const TTextLayout& layout = TTextEngine::Instance().Layout(font, text);
  // Text wider than r gets a negative remainder and sticks out on both sides when centred: 60
  // pixels in 10..50 start at 10 + (-20) / 2 = 0, and the clip below cuts 10 off each end.
  int x = alignment == taLeftJustify    ? r.Left
          : alignment == taRightJustify ? r.Right - layout.Width
                                        : r.Left + (r.Width() - layout.Width) / 2;
  int y = r.Top + (r.Height() - layout.Height) / 2;
  // Most captions fit: clip only those that do not.
  bool fits = x >= r.Left && y >= r.Top && x + layout.Width <= r.Right && y + layout.Height <= r.Bottom;
  if (!fits) {
    cairo_save(FCr);
    ClipRect(r);
  }
  SetColor(color);
  // The layout's logical box may not start at its origin; taking off X and Y puts the box's own
  // corner at x, y.
  cairo_move_to(FCr, x - layout.X, y - layout.Y);
  pango_cairo_show_layout(FCr, layout.Layout);
  // cairo_move_to leaves a current point behind, and cairo_restore would not remove it.
  cairo_new_path(FCr);
  if (!fits) cairo_restore(FCr);
}

TPoint TPaintCanvas::TextExtent(const std::string& text, const TFont& font) {
  // Empty text has no width but still the height of a line in this font, measured on a space.
  if (text.empty()) return {0, TTextEngine::Instance().Layout(font, " ").Height};
  const TTextLayout& layout = TTextEngine::Instance().Layout(font, text);
  return {layout.Width, layout.Height};
}

// Every style but bsSolid becomes a hatch, so callers test for bsClear first.
void TPaintCanvas::SetBrushSource(const TBrush& brush) {
  if (brush.Style() == bsSolid) {
    SetColor(brush.Color());
    return;
  }
  cairo_pattern_t* pattern = NewHatchPattern(brush.Style(), brush.Color());
  // The pattern is fixed to the origin in force now, not to the shape's corner, so hatches of
  // shapes drawn under the same origin line up.
  cairo_set_source(FCr, pattern);
  cairo_pattern_destroy(pattern);
}

// Works on the path already built in the context. The fill comes first so that the outline lies
// over it, and both steps preserve the path until the end.
void TPaintCanvas::FillAndStroke(const TPen& pen, const TBrush& brush) {
  if (brush.Style() != bsClear) {
    SetBrushSource(brush);
    cairo_fill_preserve(FCr);
  }
  if (pen.Style() != psClear) {
    SetColor(pen.Color());
    cairo_set_line_width(FCr, std::max(1, pen.Width()));
    // Only pens of width 1 or less are dashed; wider ones are drawn solid whatever their style.
    SetDash(FCr, pen.Width() <= 1 ? pen.Style() : psSolid);
    cairo_stroke_preserve(FCr);
    SetDash(FCr, psSolid);
  }
  cairo_new_path(FCr);
}

void TPaintCanvas::Rectangle(const TRect& box, const TPen& pen, const TBrush& brush) {
  if (box.Width() <= 0 || box.Height() <= 0) return;
  cairo_save(FCr);
  cairo_set_antialias(FCr, CAIRO_ANTIALIAS_NONE);
  // The brush covers the whole box (the pen, if any, then draws over its
  // edge), so that a shape without an outline is not a pixel short.
  if (brush.Style() != bsClear) {
    SetBrushSource(brush);
    cairo_rectangle(FCr, box.Left, box.Top, box.Width(), box.Height());
    cairo_fill(FCr);
  }
  // Through the centres of the outermost pixels of the box.
  cairo_rectangle(FCr, box.Left + 0.5, box.Top + 0.5, box.Width() - 1, box.Height() - 1);
  // The box is already filled, so a clear brush makes FillAndStroke draw the outline alone.
  TBrush none;
  none.SetStyle(bsClear);
  FillAndStroke(pen, none);
  cairo_restore(FCr);
}

void TPaintCanvas::RoundRect(const TRect& box, int cornerWidth, int cornerHeight, const TPen& pen,
                             const TBrush& brush) {
  if (box.Width() <= 0 || box.Height() <= 0) return;
  double left = box.Left + 0.5, top = box.Top + 0.5;
  double width = box.Width() - 1, height = box.Height() - 1;
  // The radii are half the corner size, held to half the outline: a box 21 wide with cornerWidth
  // 30 gets rx 10, not 15.
  double rx = std::min(cornerWidth / 2.0, width / 2), ry = std::min(cornerHeight / 2.0, height / 2);
  // Square corners, or a box one pixel wide or high. A zero radius would also make the scaling
  // below impossible to invert, which puts the context in an error state.
  if (rx <= 0 || ry <= 0) {
    Rectangle(box, pen, brush);
    return;
  }
  cairo_save(FCr);
  cairo_new_sub_path(FCr);
  // Each corner is a quarter of an ellipse rx by ry.
  const double corners[4][3] = {{left + width - rx, top + ry, -std::numbers::pi / 2},
                                {left + width - rx, top + height - ry, 0},
                                {left + rx, top + height - ry, std::numbers::pi / 2},
                                {left + rx, top + ry, std::numbers::pi}};
  // Clockwise from the top right. cairo_arc joins each arc to the last with a straight line, which
  // makes the sides, and closing the path adds the top. The scale is undone after each arc while
  // the path stays, so the pen is not stretched.
  for (const auto& c : corners) {
    cairo_save(FCr);
    cairo_translate(FCr, c[0], c[1]);
    cairo_scale(FCr, rx, ry);
    cairo_arc(FCr, 0, 0, 1, c[2], c[2] + std::numbers::pi / 2);
    cairo_restore(FCr);
  }
  cairo_close_path(FCr);
  FillAndStroke(pen, brush);
  cairo_restore(FCr);
}

void TPaintCanvas::Ellipse(const TRect& box, const TPen& pen, const TBrush& brush) {
  if (box.Width() <= 0 || box.Height() <= 0) return;
  double rx = (box.Width() - 1) / 2.0, ry = (box.Height() - 1) / 2.0;
  cairo_save(FCr);
  cairo_new_sub_path(FCr);
  cairo_save(FCr);
  cairo_translate(FCr, box.Left + 0.5 + rx, box.Top + 0.5 + ry);
  // A box one pixel wide or high has a radius of 0; the minimum of 0.5 keeps the matrix
  // invertible.
  cairo_scale(FCr, std::max(rx, 0.5), std::max(ry, 0.5));
  cairo_arc(FCr, 0, 0, 1, 0, 2 * std::numbers::pi);
  cairo_restore(FCr);
  FillAndStroke(pen, brush);
  cairo_restore(FCr);
}

namespace {

// The bitmap as a Cairo image, transparent pixels clear; colour picks
// the colour of each drawn pixel (the pixel's own by default).
template <class Pick>
cairo_surface_t* BitmapSurface(const TBitmap& bitmap, Pick pick) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, bitmap.Width(), bitmap.Height());
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < bitmap.Height(); ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
    for (int x = 0; x < bitmap.Width(); ++x) {
      // An empty result leaves the pixel clear; pick is not asked about transparent pixels.
      std::optional<TColor> color = bitmap.IsTransparentPixel(x, y) ? std::nullopt : pick(bitmap.Pixel(x, y));
      if (!color) {
        row[x] = 0;
        continue;
      }
      int32_t rgb = ColorToRGB(*color);
      // Alpha is full, so the premultiplied channels Cairo expects equal the plain ones.
      row[x] = 0xFF000000u | static_cast<uint32_t>(GetRValue(rgb)) << 16 | static_cast<uint32_t>(GetGValue(rgb)) << 8 |
               static_cast<uint32_t>(GetBValue(rgb));
    }
  }
  // Cairo must be told that the pixels were written behind its back. The caller owns the returned
  // surface.
  cairo_surface_mark_dirty(surface);
  return surface;
}

// Brightness weighted 3:6:1 for red, green and blue, compared times ten to stay in integers. Pure
// red gives 765 and is dark, pure green 1530 is not, and grey 128 gives exactly 1280 and is not.
bool Dark(TColor color) {
  int32_t rgb = ColorToRGB(color);
  return GetRValue(rgb) * 3 + GetGValue(rgb) * 6 + GetBValue(rgb) < 128 * 10;
}

}  // namespace

void TPaintCanvas::Draw(int x, int y, const TBitmap& bitmap) {
  if (bitmap.Empty()) return;
  cairo_surface_t* surface = BitmapSurface(bitmap, [](TColor c) { return std::optional<TColor>(c); });
  cairo_save(FCr);
  cairo_set_source_surface(FCr, surface, x, y);
  // Keeps pixel edges hard when the context is scaled, instead of blending neighbours. It applies
  // to the source just set, so it has to follow cairo_set_source_surface.
  cairo_pattern_set_filter(cairo_get_source(FCr), CAIRO_FILTER_NEAREST);
  cairo_rectangle(FCr, x, y, bitmap.Width(), bitmap.Height());
  cairo_fill(FCr);
  cairo_restore(FCr);
  cairo_surface_destroy(surface);
}

void TPaintCanvas::DrawDisabled(int x, int y, const TBitmap& bitmap, TColor shadow, TColor highlight) {
  if (bitmap.Empty()) return;
  // The highlight goes first, shifted by one pixel, so that the shadow covers it where the two
  // overlap.
  for (const auto& [offset, tone] : {std::pair{1, highlight}, std::pair{0, shadow}}) {
    // Copies, since compilers differ on capturing structured bindings.
    const int dx = offset;
    const TColor colour = tone;
    cairo_surface_t* surface = BitmapSurface(
        bitmap, [colour](TColor c) { return Dark(c) ? std::optional<TColor>(colour) : std::nullopt; });
    cairo_save(FCr);
    cairo_set_source_surface(FCr, surface, x + dx, y + dx);
    cairo_pattern_set_filter(cairo_get_source(FCr), CAIRO_FILTER_NEAREST);
    cairo_rectangle(FCr, x + dx, y + dx, bitmap.Width(), bitmap.Height());
    cairo_fill(FCr);
    cairo_restore(FCr);
    cairo_surface_destroy(surface);
  }
}

}  // namespace tastora
