#pragma once

#include "tastora/platform/controls/WinControl.h"
#include "tastora/platform/core/Export.h"

TASTORA_API_BEGIN

namespace tastora {

/// An etched frame with a caption in its top edge that groups child
/// controls, which stand in the group box's own coordinates.
class TCustomGroupBox : public TWinControl {
  TASTORA_CLASS(TCustomGroupBox, TWinControl)
 public:
  /// 185 x 105 pixels, clBtnFace.
  explicit TCustomGroupBox(TComponent* owner);

  /// Height of the caption line, from the font.
  int CaptionHeight() const;
  /// The etched frame in the control's coordinates: it runs through the
  /// middle of the caption line.
  TRect FrameRect() const;
};

/// The group box that form files hold: TCustomGroupBox with its properties
/// published.
class TGroupBox : public TCustomGroupBox {
  TASTORA_CLASS(TGroupBox, TCustomGroupBox)
 public:
  using TCustomGroupBox::TCustomGroupBox;
};

}  // namespace tastora

TASTORA_API_END
