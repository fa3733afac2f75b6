#pragma once

#include "tastora/platform/controls/WinControl.h"
#include "tastora/platform/core/Export.h"

TASTORA_API_BEGIN

namespace tastora {

/// A container with bevels, a border, a colour and a centred caption.
class TCustomPanel : public TWinControl {
  TASTORA_CLASS(TCustomPanel, TWinControl)
 public:
  /// 185 x 41 pixels, a raised outer bevel, clBtnFace.
  explicit TCustomPanel(TComponent* owner);

  TBevelCut BevelOuter() const { return FBevelOuter; }
  void SetBevelOuter(TBevelCut value);
  TBevelCut BevelInner() const { return FBevelInner; }
  void SetBevelInner(TBevelCut value);
  TBevelWidth BevelWidth() const { return FBevelWidth; }
  void SetBevelWidth(TBevelWidth value);
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle value);
  TBorderWidth BorderWidth() const { return FBorderWidth; }
  void SetBorderWidth(TBorderWidth value);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment value);

  // Border line, border width and both bevels, from the outside in.
  int FrameWidth() const;
  TRect ClientRect() const override;

 private:
  void FrameChanged();

  TBevelCut FBevelOuter = bvRaised;
  TBevelCut FBevelInner = bvNone;
  TBevelWidth FBevelWidth = 1;
  TBorderStyle FBorderStyle = bsNone;
  TBorderWidth FBorderWidth = 0;
  TAlignment FAlignment = taCenter;
};

/// The panel that form files hold: TCustomPanel with its properties
/// published.
class TPanel : public TCustomPanel {
  TASTORA_CLASS(TPanel, TCustomPanel)
 public:
  using TCustomPanel::TCustomPanel;
};

}  // namespace tastora

TASTORA_API_END
