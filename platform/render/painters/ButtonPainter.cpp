// TButton: a raised face with its caption centred, sunk while pressed; the
// default button (or the focused one) has a black outer frame, and the
// focused button a dotted focus mark inside.

#include "tastora/platform/controls/Button.h"
#include "tastora/platform/render/PainterRegistry.h"
#include "tastora/platform/render/painters/Painters.h"
#include "tastora/platform/render/painters/CaptionText.h"

namespace tastora {

namespace {
void PaintButton(TPaintCanvas& canvas, const TButton& button) {
  TRect r{0, 0, button.Width(), button.Height()};
  if (button.ShowsDefaultFrame()) {
    canvas.FrameRect(r, cl3DDkShadow);
    r = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
  }
  bool pressed = button.Pressed() && button.Enabled();
  if (pressed) {
    canvas.FrameRect(r, clBtnShadow);
    r = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
  } else {
    canvas.Frame3D(r, clBtnHighlight, cl3DDkShadow, 1);
    canvas.Frame3D(r, cl3DLight, clBtnShadow, 1);
  }
  canvas.FillRect(r, button.Color());
  TRect text = r;
  if (pressed) text = {text.Left + 1, text.Top + 1, text.Right + 1, text.Bottom + 1};
  if (button.Enabled()) DrawCaption(canvas, text, button.Caption(), button.Font(), button.Font().Color(), taCenter);
  else DrawDisabledCaption(canvas, text, button.Caption(), button.Font(), taCenter);
  if (button.Focused()) DrawFocusRect(canvas, {r.Left + 2, r.Top + 2, r.Right - 2, r.Bottom - 2});
}
}  // namespace

void RegisterButtonPainters() {
  TASTORA_PAINTER(TButton, PaintButton);
}

}  // namespace tastora
