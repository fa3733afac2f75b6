// The grab handles: black squares joined by a dotted line just outside the
// selected control, so that a control that draws nothing of its own (an
// empty keyboard on a form of its colour) shows where it is. Nothing is
// drawn inside it: the selected control shows through.

#include "apps/tastora-designer/GrabHandles.h"
#include "apps/tastora-designer/HostPainters.h"
#include "tastora/platform/render/PainterRegistry.h"

namespace tastora::designer {

namespace {

void Dot(TPaintCanvas& canvas, int x, int y) { canvas.FillRect({x, y, x + 1, y + 1}, clBlack); }

void PaintDottedFrame(TPaintCanvas& canvas, const TRect& r) {
  for (int x = r.Left; x < r.Right; x += 2) {
    Dot(canvas, x, r.Top);
    Dot(canvas, x, r.Bottom - 1);
  }
  for (int y = r.Top; y < r.Bottom; y += 2) {
    Dot(canvas, r.Left, y);
    Dot(canvas, r.Right - 1, y);
  }
}

void PaintGrabHandles(TPaintCanvas& canvas, const TGrabHandles& handles) {
  if (handles.Target() == nullptr) return;
  constexpr int outside = TGrabHandles::kReach - 1;
  PaintDottedFrame(canvas, {outside, outside, handles.Width() - outside, handles.Height() - outside});
  for (int i = 0; i < 8; ++i) canvas.FillRect(handles.HandleRect(i), clBlack);
}

}  // namespace

void RegisterGrabHandlesPainter() { TASTORA_PAINTER(TGrabHandles, PaintGrabHandles); }

}  // namespace tastora::designer
