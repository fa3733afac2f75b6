#include "tastora/platform/controls/SpeedButton.h"

namespace tastora {

TSpeedButton::TSpeedButton(TComponent* owner) : TGraphicControl(owner) {
  DeclarePlainBounds(typeid(TSpeedButton));
  InitBounds(0, 0, 23, 22);
  SetColor(clBtnFace);
}

void TSpeedButton::SetDown(bool value) {
  FDown = value;
  FState = value ? bsExclusive : bsUp;
  Invalidate();
}

void TSpeedButton::SetFlat(bool value) {
  FFlat = value;
  Invalidate();
}

void TSpeedButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft && Enabled() && !FDown) {
    FState = bsDown;
    Invalidate();
  }
  TGraphicControl::MouseDown(button, shift, x, y);
}

void TSpeedButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft && FState == bsDown) {
    FState = FDown ? bsExclusive : bsUp;
    Invalidate();
  }
  TGraphicControl::MouseUp(button, shift, x, y);
}

}  // namespace tastora
