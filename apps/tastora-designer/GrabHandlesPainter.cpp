// The grab handles: black squares joined by a dotted line just outside the
// selected control, so that a control that draws nothing of its own (an
// empty keyboard on a form of its colour) shows where it is. Nothing is
// drawn inside it: the selected control shows through.

#include "apps/tastora-designer/GrabHandles.h"
#include "apps/tastora-designer/HostPainters.h"
#include "tastora/platform/render/PainterRegistry.h"
#include "tastora/platform/render/painters/CaptionText.h"

namespace tastora::designer {

namespace {

void PaintGrabHandles(TPaintCanvas& canvas, const TGrabHandles& handles) {
  if (handles.Target() == nullptr) return;
  constexpr int outside = TGrabHandles::kReach - 1;
  DrawFocusRect(canvas, {outside, outside, handles.Width() - outside, handles.Height() - outside});
  for (int i = 0; i < 8; ++i) canvas.FillRect(handles.HandleRect(i), clBlack);
}

}  // namespace

void RegisterGrabHandlesPainter() { TASTORA_PAINTER(TGrabHandles, PaintGrabHandles); }

}  // namespace tastora::designer
