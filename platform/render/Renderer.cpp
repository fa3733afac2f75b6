#include "tastora/platform/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "tastora/platform/controls/WinControl.h"
#include "tastora/platform/forms/SwitchScanner.h"
#include "tastora/platform/render/PainterRegistry.h"

namespace tastora {

namespace {

void PaintTree(TPaintCanvas& canvas, const TControl& control);

void PaintChildren(TPaintCanvas& canvas, const TWinControl& parent) {
  int count = parent.ControlCount();
  if (count == 0) return;
  TRect client = parent.ClientRect();
  canvas.Save();
  canvas.ClipRect(client);
  canvas.Translate(client.Left, client.Top);
  // A live window redraws a few controls at a time: children wholly
  // outside the clip are not drawn at all.
  double x1, y1, x2, y2;
  cairo_clip_extents(canvas.Cairo(), &x1, &y1, &x2, &y2);
  for (int i = 0; i < count; ++i) {
    const TControl& child = *parent.Controls(i);
    if (!child.VisibleOnScreen() || child.Width() <= 0 || child.Height() <= 0) continue;
    if (child.Left() >= x2 || child.Top() >= y2 || child.Left() + child.Width() <= x1 ||
        child.Top() + child.Height() <= y1)
      continue;
    canvas.Save();
    canvas.Translate(child.Left(), child.Top());
    canvas.ClipRect({0, 0, child.Width(), child.Height()});
    PaintTree(canvas, child);
    canvas.Restore();
  }
  canvas.Restore();
}

// Takes out of the clip the children that cover their bounds wholly: they
// are drawn over their parent right after it, so that the parent's
// background there would only be filled to be filled again.
void ClipOutWholeChildren(TPaintCanvas& canvas, const TWinControl& parent) {
  TRect client = parent.ClientRect();
  cairo_t* cr = canvas.Cairo();
  bool any = false;
  for (int i = 0; i < parent.ControlCount(); ++i) {
    const TControl& child = *parent.Controls(i);
    if (!child.VisibleOnScreen() || !PaintsWhole(child.ClassType())) continue;
    // Only the part of the child inside the client area is drawn.
    int left = std::max(client.Left, client.Left + child.Left());
    int top = std::max(client.Top, client.Top + child.Top());
    int right = std::min(client.Right, client.Left + child.Left() + child.Width());
    int bottom = std::min(client.Bottom, client.Top + child.Top() + child.Height());
    if (right <= left || bottom <= top) continue;
    if (!any) {
      cairo_new_path(cr);
      cairo_rectangle(cr, 0, 0, parent.Width(), parent.Height());
      any = true;
    }
    cairo_rectangle(cr, left, top, right - left, bottom - top);
  }
  if (!any) return;
  // Each child's rectangle is a hole in the parent's.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_clip(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void PaintTree(TPaintCanvas& canvas, const TControl& control) {
  TPainter painter = FindPainter(control.ClassType());
  if (!Is<TWinControl>(&control)) {
    if (painter != nullptr) painter(canvas, control);
    return;
  }
  const auto& parent = static_cast<const TWinControl&>(control);
  if (painter != nullptr) {
    canvas.Save();
    ClipOutWholeChildren(canvas, parent);
    painter(canvas, control);
    canvas.Restore();
  }
  PaintChildren(canvas, parent);
}

// The highlight of switch scanning: a frame three pixels wide in the
// highlight colour with a line of the highlight's text colour inside, over
// the control or item it lights, so that it shows on any background.
void PaintScanHighlight(TPaintCanvas& canvas, const TControl& root) {
  TRect r;
  if (!ScanHighlightIn(root, r)) return;
  for (int i = 0; i < 3 && r.Width() > 2 && r.Height() > 2; ++i) {
    canvas.FrameRect(r, clHighlight);
    r = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
  }
  if (r.Width() > 2 && r.Height() > 2) canvas.FrameRect(r, clHighlightText);
}

}  // namespace

void PaintControl(cairo_t* cr, const TControl& root) {
  if (root.Width() <= 0 || root.Height() <= 0) return;
  TPaintCanvas canvas(cr);
  canvas.Save();
  canvas.ClipRect({0, 0, root.Width(), root.Height()});
  PaintTree(canvas, root);
  PaintScanHighlight(canvas, root);
  canvas.Restore();
}

void PaintControlOn(cairo_surface_t* surface, const TControl& root) {
  cairo_t* cr = cairo_create(surface);
  PaintControl(cr, root);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
}

TImage RenderControl(const TControl& root) {
  TImage image(root.Width(), root.Height());
  // What no painter covers stays the colour of an empty dialog.
  image.Fill(clBtnFace);
  PaintControlOn(image.Surface(), root);
  return image;
}

TImage RenderClientArea(const TControl& root, double scale) {
  TRect client = root.ClientRect();
  TImage image(std::max(1, static_cast<int>(std::ceil(client.Width() * scale))),
               std::max(1, static_cast<int>(std::ceil(client.Height() * scale))));
  image.Fill(clBtnFace);
  cairo_t* cr = cairo_create(image.Surface());
  cairo_scale(cr, scale, scale);
  cairo_translate(cr, -client.Left, -client.Top);
  PaintControl(cr, root);
  cairo_destroy(cr);
  cairo_surface_flush(image.Surface());
  return image;
}

void RenderToPng(const TControl& root, const std::string& fileName) { RenderControl(root).SaveToPng(fileName); }

}  // namespace tastora
