// TLabel: its caption in its font, on its background unless transparent;
// embossed grey when disabled.

#include "tastora/platform/controls/Label.h"
#include "tastora/platform/render/PainterRegistry.h"
#include "tastora/platform/render/painters/Painters.h"
#include "tastora/platform/render/painters/CaptionText.h"

namespace tastora {

namespace {
void PaintLabel(TPaintCanvas& canvas, const TLabel& label) {
  TRect r{0, 0, label.Width(), label.Height()};
  if (!label.Transparent()) canvas.FillRect(r, label.Color());
  if (label.Enabled())
    DrawCaption(canvas, r, label.Caption(), label.Font(), label.Font().Color(), label.Alignment(),
                label.ShowAccelChar());
  else
    DrawDisabledCaption(canvas, r, label.Caption(), label.Font(), label.Alignment(), label.ShowAccelChar());
}
}  // namespace

void RegisterLabelPainters() {
  TASTORA_PAINTER(TLabel, PaintLabel);
}

}  // namespace tastora
