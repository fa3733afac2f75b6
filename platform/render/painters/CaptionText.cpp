/*
 * Captions are stripped of their '&' marks before they are measured or drawn, so both work on the
 * text that shows. The underline comes after the text, placed from the engine's layout and the
 * widths of the text up to the accelerator. The disabled look is the same drawing done twice in
 * different colours.
 */
#include "tastora/platform/render/painters/CaptionText.h"

#include "tastora/platform/controls/Label.h"
#include "tastora/platform/render/TextEngine.h"

namespace tastora {

TPoint CaptionExtent(TPaintCanvas& canvas, const std::string& caption, const TFont& font, bool showAccel) {
  return canvas.TextExtent(showAccel ? StripAccelChars(caption) : caption, font);
}

void DrawCaption(TPaintCanvas& canvas, const TRect& r, const std::string& caption, const TFont& font, TColor color,
                 TAlignment alignment, bool showAccel) {
  int accel = -1;
  std::string text = showAccel ? StripAccelChars(caption, &accel) : caption;
  if (text.empty()) return;
  canvas.TextRect(r, text, font, color, alignment);
  if (accel < 0) return;
  // Where TextRect put the text, and the accelerator's span in it.
  const TTextLayout& layout = TTextEngine::Instance().Layout(font, text);
  // Must match TextRect's own placement: 40 pixels of text centred in a band from 0 to 100 start
  // at 30. The layout is read before the TextExtent calls, as a newly added layout ends its
  // validity.
  int x = alignment == taLeftJustify    ? r.Left
          : alignment == taRightJustify ? r.Right - layout.Width
                                        : r.Left + (r.Width() - layout.Width) / 2;
  int y = r.Top + (r.Height() - layout.Height) / 2;
  int baseline = y + pango_layout_get_baseline(layout.Layout) / PANGO_SCALE - layout.Y;
  // accel is a byte index into the stripped text: "E&xit" gives "Exit" and 1, so the line runs
  // from the width of "E" to that of "Ex".
  int from = x + canvas.TextExtent(text.substr(0, static_cast<size_t>(accel)), font).x;
  int to = x + canvas.TextExtent(text.substr(0, static_cast<size_t>(accel) + 1), font).x;
  if (accel == 0) from = x;
  canvas.HorzLine(from, to, baseline + 1, color);
}

void DrawDisabledCaption(TPaintCanvas& canvas, const TRect& r, const std::string& caption, const TFont& font,
                         TAlignment alignment, bool showAccel) {
  TRect light{r.Left + 1, r.Top + 1, r.Right + 1, r.Bottom + 1};
  // The highlight goes first, so that the shadow text covers it where they overlap.
  DrawCaption(canvas, light, caption, font, clBtnHighlight, alignment, showAccel);
  DrawCaption(canvas, r, caption, font, clBtnShadow, alignment, showAccel);
}

void DrawFocusRect(TPaintCanvas& canvas, const TRect& r) {
  // Right and Bottom are exclusive: from 0 to 5 the dots fall on 0, 2 and 4.
  for (int x = r.Left; x < r.Right; x += 2) {
    canvas.FillRect({x, r.Top, x + 1, r.Top + 1}, clBlack);
    canvas.FillRect({x, r.Bottom - 1, x + 1, r.Bottom}, clBlack);
  }
  for (int y = r.Top; y < r.Bottom; y += 2) {
    canvas.FillRect({r.Left, y, r.Left + 1, y + 1}, clBlack);
    canvas.FillRect({r.Right - 1, y, r.Right, y + 1}, clBlack);
  }
}

}  // namespace tastora
