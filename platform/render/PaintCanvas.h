#pragma once

#include <cairo.h>

#include <string>

#include "tastora/platform/controls/ControlTypes.h"
#include "tastora/platform/core/Export.h"
#include "tastora/platform/graphics/Bitmap.h"
#include "tastora/platform/graphics/Font.h"
#include "tastora/platform/graphics/PenBrush.h"

TASTORA_API_BEGIN

namespace tastora {

/// What painters draw with: a thin layer over a Cairo context in the
/// platform's terms (TRect in pixels, TColor, TFont, TPen, TBrush). Lines and
/// frames fall on whole pixels, so that a one-pixel line covers one row of
/// pixels in full rather than two rows by half.
class TPaintCanvas {
 public:
  /// Draws on cr, which the caller keeps.
  explicit TPaintCanvas(cairo_t* cr) : FCr(cr) {}

  /// The Cairo context, for painters that need more than this offers.
  cairo_t* Cairo() const { return FCr; }

  // Saves the clip and origin; Restore brings them back.
  void Save() { cairo_save(FCr); }
  void Restore() { cairo_restore(FCr); }
  /// Moves the origin; later coordinates are relative to it.
  void Translate(int dx, int dy) { cairo_translate(FCr, dx, dy); }
  /// Narrows the clip to r (it never widens).
  void ClipRect(const TRect& r);

  void FillRect(const TRect& r, TColor color);
  /// A one-pixel line around the inside of r.
  void FrameRect(const TRect& r, TColor color);
  // The horizontal pixels x1..x2-1 of row y, and the vertical ones.
  void HorzLine(int x1, int x2, int y, TColor color);
  void VertLine(int x, int y1, int y2, TColor color);
  /// A 3D frame `width` pixels wide inside r: topLeft along the top and left
  /// edges, bottomRight along the others. r shrinks by the width, ready for
  /// the next frame or the fill.
  void Frame3D(TRect& r, TColor topLeft, TColor bottomRight, int width);

  /// Text in font, its colour given apart (a painter may draw one caption in
  /// two colours). Single line, centred vertically in r, placed across by
  /// alignment, clipped to r.
  void TextRect(const TRect& r, const std::string& text, const TFont& font, TColor color,
                TAlignment alignment = taCenter);
  /// The logical size of the text in pixels.
  TPoint TextExtent(const std::string& text, const TFont& font);

  /// Shapes with the platform's pen and brush: the outline lies inside the
  /// box x1..x2-1, y1..y2-1 for a one-pixel pen and is centred on it for
  /// wider pens.
  void Rectangle(const TRect& box, const TPen& pen, const TBrush& brush);
  void RoundRect(const TRect& box, int cornerWidth, int cornerHeight, const TPen& pen, const TBrush& brush);
  void Ellipse(const TRect& box, const TPen& pen, const TBrush& brush);

  /// The bitmap unscaled with its top left at x, y; a transparent bitmap
  /// leaves its transparent pixels out.
  void Draw(int x, int y, const TBitmap& bitmap);
  /// The bitmap's shape in two colours, as disabled glyphs show: every
  /// pixel that is drawn and darker than mid grey, in shadow, and the same
  /// one pixel down and right in highlight below it.
  void DrawDisabled(int x, int y, const TBitmap& bitmap, TColor shadow, TColor highlight);

 private:
  void SetColor(TColor color);
  void FillAndStroke(const TPen& pen, const TBrush& brush);
  void SetBrushSource(const TBrush& brush);

  cairo_t* FCr;
};

}  // namespace tastora

TASTORA_API_END
