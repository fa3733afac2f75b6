// TCustomPanel: from the outside in, the border line (bsSingle), the outer
// bevel, the border in the panel's colour, the inner bevel; then the face
// and the caption. The bands add up to the panel's FrameWidth, so children
// start right inside them.

#include "tastora/platform/controls/Panel.h"
#include "tastora/platform/render/PainterRegistry.h"
#include "tastora/platform/render/painters/Painters.h"

namespace tastora {

namespace {

void PaintBevel(TPaintCanvas& canvas, TRect& r, TBevelCut cut, int width, TColor face) {
  switch (cut) {
    case bvNone: return;
    case bvRaised: canvas.Frame3D(r, clBtnHighlight, clBtnShadow, width); return;
    case bvLowered: canvas.Frame3D(r, clBtnShadow, clBtnHighlight, width); return;
    // Takes the room of a bevel without its light and shade.
    case bvSpace: canvas.Frame3D(r, face, face, width); return;
  }
}

void PaintPanel(TPaintCanvas& canvas, const TCustomPanel& panel) {
  TRect r{0, 0, panel.Width(), panel.Height()};
  if (panel.BorderStyle() == bsSingle) canvas.Frame3D(r, clWindowFrame, clWindowFrame, 1);
  PaintBevel(canvas, r, panel.BevelOuter(), panel.BevelWidth(), panel.Color());
  canvas.Frame3D(r, panel.Color(), panel.Color(), panel.BorderWidth());
  PaintBevel(canvas, r, panel.BevelInner(), panel.BevelWidth(), panel.Color());
  canvas.FillRect(r, panel.Color());
  canvas.TextRect(r, panel.Caption(), panel.Font(), panel.Font().Color(), panel.Alignment());
}

}  // namespace

void RegisterPanelPainters() {
  TASTORA_WHOLE_PAINTER(TCustomPanel, PaintPanel);
}

}  // namespace tastora
