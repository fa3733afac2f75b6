// TForm: a window with a raised frame, a title bar shading from the active
// caption colour to a lighter blue with the caption in bold, a close box
// with a cross when the border icons have a system menu, and the client
// area in the form's colour.

#include <algorithm>

#include "tastora/platform/forms/Form.h"
#include "tastora/platform/render/PainterRegistry.h"
#include "tastora/platform/render/painters/Painters.h"

namespace tastora {

namespace {

// The light end of the title bar's shading, as 0x00BBGGRR.
constexpr TColor kCaptionGradientEnd = 0xF0CAA6;

void SetSource(cairo_pattern_t* pattern, double offset, TColor color) {
  int32_t rgb = ColorToRGB(color);
  cairo_pattern_add_color_stop_rgb(pattern, offset, GetRValue(rgb) / 255.0, GetGValue(rgb) / 255.0,
                                   GetBValue(rgb) / 255.0);
}

void PaintFrame(TPaintCanvas& canvas, const TCustomForm& form) {
  TRect r{0, 0, form.Width(), form.Height()};
  int frame = form.Metrics().Frame;
  if (frame <= 0) return;
  canvas.Frame3D(r, cl3DLight, cl3DDkShadow, 1);
  if (frame > 1) canvas.Frame3D(r, clBtnHighlight, clBtnShadow, 1);
  for (int i = 2; i < frame; ++i) canvas.Frame3D(r, clBtnFace, clBtnFace, 1);
}

void PaintCloseBox(TPaintCanvas& canvas, const TCustomForm& form) {
  TRect box = form.CloseBoxRect();
  if (box.Width() <= 0) return;
  TRect face = box;
  canvas.Frame3D(face, clBtnHighlight, cl3DDkShadow, 1);
  canvas.Frame3D(face, cl3DLight, clBtnShadow, 1);
  canvas.FillRect(face, clBtnFace);
  // The cross: two diagonals two pixels thick.
  int size = std::min(face.Width(), face.Height()) - 5;
  int left = face.Left + (face.Width() - size) / 2;
  int top = face.Top + (face.Height() - size) / 2;
  for (int i = 0; i < size; ++i) {
    canvas.FillRect({left + i, top + i, left + i + 2, top + i + 1}, clBtnText);
    canvas.FillRect({left + size - 1 - i - 1, top + i, left + size - i, top + i + 1}, clBtnText);
  }
}

void PaintTitleBar(TPaintCanvas& canvas, const TCustomForm& form) {
  TRect bar = form.TitleBarRect();
  if (bar.Height() <= 0) return;
  cairo_t* cr = canvas.Cairo();
  // A live window shows only the client area: the bar (and its bold font)
  // is not drawn where nothing of it shows.
  double x1, y1, x2, y2;
  cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
  if (bar.Left >= x2 || bar.Top >= y2 || bar.Right <= x1 || bar.Bottom <= y1) return;
  cairo_pattern_t* shade = cairo_pattern_create_linear(bar.Left, 0, bar.Right, 0);
  SetSource(shade, 0, clActiveCaption);
  SetSource(shade, 1, kCaptionGradientEnd);
  cairo_set_source(cr, shade);
  cairo_rectangle(cr, bar.Left, bar.Top, bar.Width(), bar.Height() - 1);
  cairo_fill(cr);
  cairo_pattern_destroy(shade);
  canvas.HorzLine(bar.Left, bar.Right, bar.Bottom - 1, clBtnFace);
  TFont font;
  font.Assign(form.Font());
  font.SetStyle({fsBold});
  TRect box = form.CloseBoxRect();
  int right = box.Width() > 0 ? box.Left - 2 : bar.Right - 2;
  canvas.TextRect({bar.Left + 4, bar.Top, right, bar.Bottom - 1}, form.Caption(), font, clCaptionText,
                  taLeftJustify);
  PaintCloseBox(canvas, form);
}

void PaintForm(TPaintCanvas& canvas, const TCustomForm& form) {
  PaintFrame(canvas, form);
  PaintTitleBar(canvas, form);
  canvas.FillRect(form.ClientRect(), form.Color());
}

}  // namespace

void RegisterFormPainters() {
  TASTORA_WHOLE_PAINTER(TCustomForm, PaintForm);
}

}  // namespace tastora
