/*
 * Each setter stores its value and asks for a repaint. Those that touch the bevels or the border
 * go through FrameChanged, which also realigns the children, because ClientRect is worked out from
 * FrameWidth.
 */
#include "tastora/platform/controls/Panel.h"

#include <algorithm>

namespace tastora {

TCustomPanel::TCustomPanel(TComponent* owner) : TWinControl(owner) {
  SetBounds(0, 0, 185, 41);
  SetColor(clBtnFace);
  SetParentFont(true);
}

void TCustomPanel::SetBevelOuter(TBevelCut value) {
  FBevelOuter = value;
  FrameChanged();
}

void TCustomPanel::SetBevelInner(TBevelCut value) {
  FBevelInner = value;
  FrameChanged();
}

void TCustomPanel::SetBevelWidth(TBevelWidth value) {
  FBevelWidth = std::max(1, value);
  FrameChanged();
}

void TCustomPanel::SetBorderStyle(TBorderStyle value) {
  FBorderStyle = value;
  FrameChanged();
}

void TCustomPanel::SetBorderWidth(TBorderWidth value) {
  FBorderWidth = std::max(0, value);
  FrameChanged();
}

void TCustomPanel::SetAlignment(TAlignment value) {
  FAlignment = value;
  Invalidate();
}

int TCustomPanel::FrameWidth() const {
  int frame = FBorderWidth + (FBorderStyle == bsSingle ? 1 : 0);
  if (FBevelOuter != bvNone) frame += FBevelWidth;
  if (FBevelInner != bvNone) frame += FBevelWidth;
  return frame;
}

TRect TCustomPanel::ClientRect() const {
  int f = FrameWidth();
  // A new panel of 185 x 41 has a frame of 1, so this gives {1, 1, 184, 40}. On a panel smaller
  // than its frame, max keeps right and bottom from falling before left and top.
  return {f, f, std::max(f, Width() - f), std::max(f, Height() - f)};
}

void TCustomPanel::FrameChanged() {
  Invalidate();
  Realign();
}

}  // namespace tastora
