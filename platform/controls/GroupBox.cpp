/*
 * Gives the group box its starting size and colour, and derives its frame from the font: a caption
 * 13 high puts the frame's top at 6.
 */
#include "tastora/platform/controls/GroupBox.h"

#include "tastora/platform/graphics/TextExtent.h"

namespace tastora {

TCustomGroupBox::TCustomGroupBox(TComponent* owner) : TWinControl(owner) {
  SetBounds(0, 0, 185, 105);
  SetColor(clBtnFace);
}

int TCustomGroupBox::CaptionHeight() const { return TextExtent(Font(), "0").Height; }

TRect TCustomGroupBox::FrameRect() const { return {0, CaptionHeight() / 2, Width(), Height()}; }

}  // namespace tastora
