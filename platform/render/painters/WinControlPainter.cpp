// A windowed control that has no painter of its own shows its background
// colour, as an empty window does.

#include "tastora/platform/controls/WinControl.h"
#include "tastora/platform/render/PainterRegistry.h"
#include "tastora/platform/render/painters/Painters.h"

namespace tastora {

namespace {
void PaintWinControl(TPaintCanvas& canvas, const TWinControl& control) {
  canvas.FillRect({0, 0, control.Width(), control.Height()}, control.Color());
}
}  // namespace

void RegisterWinControlPainters() {
  TASTORA_WHOLE_PAINTER(TWinControl, PaintWinControl);
}

}  // namespace tastora
