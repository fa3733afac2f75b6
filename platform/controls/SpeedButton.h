#pragma once
// TSpeedButton: a flat-bottomed button drawn on its parent, with a caption
// in its own font.

#include "tastora/platform/controls/Control.h"

namespace tastora {

enum TButtonState : uint8_t { bsUp, bsDisabled, bsDown, bsExclusive };

class TSpeedButton : public TGraphicControl {
  TASTORA_CLASS(TSpeedButton, TGraphicControl)
 public:
  // 23 x 22 pixels, clBtnFace.
  explicit TSpeedButton(TComponent* owner);

  // Whether the button shows pressed: held down by the mouse, or latched
  // (Down) in a group.
  TButtonState State() const { return FState; }
  bool Down() const { return FDown; }
  void SetDown(bool value);
  bool Flat() const { return FFlat; }
  void SetFlat(bool value);
  int GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(int value) { FGroupIndex = value; }

  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

 private:
  TButtonState FState = bsUp;
  bool FDown = false;
  bool FFlat = false;
  int FGroupIndex = 0;
};

}  // namespace tastora
