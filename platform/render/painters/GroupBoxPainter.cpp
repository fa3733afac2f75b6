// TGroupBox and TRadioGroup: an etched frame through the middle of the
// caption line, the caption in the top edge on the group's background; a
// radio group adds its items, each a sunken round box with a dot for the
// selected one, in columns.

#include <algorithm>

#include "tastora/platform/controls/GroupBox.h"
#include "tastora/platform/controls/RadioGroup.h"
#include "tastora/platform/render/PainterRegistry.h"
#include "tastora/platform/render/painters/Painters.h"
#include "tastora/platform/render/painters/CaptionText.h"

namespace tastora {

namespace {

constexpr int kCaptionIndent = 8;

// The order matters: background, etched frame, a band that wipes the frame's top line behind the
// caption, then the caption itself. An empty caption leaves the line unbroken.
void PaintGroupFrame(TPaintCanvas& canvas, const TCustomGroupBox& group) {
  canvas.FillRect({0, 0, group.Width(), group.Height()}, group.Color());
  TRect frame = group.FrameRect();
  // The etched line: shadow, with highlight one pixel below and right.
  canvas.FrameRect({frame.Left + 1, frame.Top + 1, frame.Right, frame.Bottom}, clBtnHighlight);
  // Drawn after the highlight, so the shadow wins on the pixels where the two frames cross.
  canvas.FrameRect({frame.Left, frame.Top, frame.Right - 1, frame.Bottom - 1}, clBtnShadow);
  const std::string& caption = group.Caption();
  if (caption.empty()) return;
  TPoint size = CaptionExtent(canvas, caption, group.Font());
  // A caption 40 pixels wide gets a band from 8 to 48; in a group only 40 wide the band stops at
  // 38, which keeps the frame's right edge whole.
  TRect band{kCaptionIndent, 0, std::min(group.Width() - 2, kCaptionIndent + size.x), group.CaptionHeight()};
  canvas.FillRect(band, group.Color());
  if (group.Enabled()) DrawCaption(canvas, band, caption, group.Font(), group.Font().Color(), taLeftJustify);
  else DrawDisabledCaption(canvas, band, caption, group.Font(), taLeftJustify);
}

void PaintGroupBox(TPaintCanvas& canvas, const TGroupBox& group) { PaintGroupFrame(canvas, group); }

// Built from filled discs, each smaller one leaving a rim of the last. For a 13 pixel box the
// radii are 6.5, 5.5 and 4.5, with a dot of about 2.2. Only the width is read, so box must be
// square.
void PaintRadio(TPaintCanvas& canvas, const TRect& box, bool checked, bool enabled) {
  cairo_t* cr = canvas.Cairo();
  const int size = box.Width();
  double cx = box.Left + size / 2.0;
  double cy = box.Top + size / 2.0;
  auto circle = [&](double radius, TColor color) {
    int32_t rgb = ColorToRGB(color);
    cairo_set_source_rgb(cr, GetRValue(rgb) / 255.0, GetGValue(rgb) / 255.0, GetBValue(rgb) / 255.0);
    cairo_arc(cr, cx, cy, radius, 0, 2 * 3.14159265358979);
    cairo_fill(cr);
  };
  // A sunken ring: dark above left, light below right, then the well.
  cairo_save(cr);
  cairo_rectangle(cr, box.Left - 1, box.Top - 1, size + 2, size + 2);
  cairo_clip(cr);
  circle(size / 2.0, clBtnHighlight);
  // The inner save holds the clip to the triangle above the diagonal, where the two dark discs
  // cover the light one. Without its restore the well and the dot would be cut in half too.
  cairo_save(cr);
  cairo_move_to(cr, box.Left - 1, box.Top + size + 1);
  cairo_line_to(cr, box.Left + size + 1, box.Top - 1);
  cairo_line_to(cr, box.Left - 1, box.Top - 1);
  cairo_close_path(cr);
  cairo_clip(cr);
  circle(size / 2.0, clBtnShadow);
  circle(size / 2.0 - 1, cl3DDkShadow);
  cairo_restore(cr);
  circle(size / 2.0 - 2, enabled ? clWindow : clBtnFace);
  // The dot is a sixth of the box in radius but at least 2, so it stays visible in boxes under 12
  // pixels.
  if (checked) circle(std::max(2.0, size / 6.0), enabled ? clWindowText : clBtnShadow);
  cairo_restore(cr);
}

void PaintRadioGroup(TPaintCanvas& canvas, const TRadioGroup& group) {
  // Has to come first, since it fills the whole group and would wipe out the items.
  PaintGroupFrame(canvas, group);
  for (int i = 0; i < group.Items().Count(); ++i) {
    TRect item = group.ItemRect(i);
    const int size = TRadioGroup::RadioSize();
    // Centres the round box in its row: 13 pixels in a row of 20 start 3 below its top.
    int top = item.Top + (item.Height() - size) / 2;
    PaintRadio(canvas, {item.Left, top, item.Left + size, top + size}, i == group.ItemIndex(), group.Enabled());
    TRect text{item.Left + size + TRadioGroup::kRadioTextGap, item.Top, item.Right, item.Bottom};
    if (group.Enabled()) DrawCaption(canvas, text, group.Items()[i], group.Font(), group.Font().Color(), taLeftJustify);
    else DrawDisabledCaption(canvas, text, group.Items()[i], group.Font(), taLeftJustify);
    // Only the selected item can carry the focus mark; with an ItemIndex of -1 no row matches, so
    // neither dot nor mark shows.
    if (i == group.ItemIndex() && group.Focused()) {
      TPoint size = CaptionExtent(canvas, group.Items()[i], group.Font());
      int y = item.Top + (item.Height() - size.y) / 2;
      // Leaves a pixel around the text: a caption 50 wide starting at 20 is framed from 19 to 71,
      // or to the item's right edge if that comes sooner.
      DrawFocusRect(canvas, {text.Left - 1, y - 1, std::min(text.Right, text.Left + size.x + 1), y + size.y + 1});
    }
  }
}

}  // namespace

void RegisterGroupBoxPainters() {
  TASTORA_PAINTER(TGroupBox, PaintGroupBox);
  TASTORA_PAINTER(TRadioGroup, PaintRadioGroup);
}

}  // namespace tastora
