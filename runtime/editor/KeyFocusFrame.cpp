#include "tastora/runtime/editor/KeyFocusFrame.h"

#include "tastora/platform/render/PainterRegistry.h"

namespace tastora {

TKeyFocusFrame::TKeyFocusFrame(TComponent* owner) : TGraphicControl(owner) {
  SetEnabled(false);
  SetInternal(true);
}

namespace {

// Two rings in the highlight colour with a light one between them, which
// shows on every key face, light or dark.
void PaintKeyFocusFrame(TPaintCanvas& canvas, const TKeyFocusFrame& frame) {
  TRect r{0, 0, frame.Width(), frame.Height()};
  canvas.Frame3D(r, clHighlight, clHighlight, 2);
  canvas.Frame3D(r, clHighlightText, clHighlightText, 1);
  canvas.Frame3D(r, clHighlight, clHighlight, 1);
}

}  // namespace

void RegisterKeyFocusFramePainter() { TASTORA_PAINTER(TKeyFocusFrame, PaintKeyFocusFrame); }

}  // namespace tastora
