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

  ///@{
  /// The outer bevel: bvRaised (the default), bvLowered or bvNone.
  TBevelCut BevelOuter() const { return FBevelOuter; }
  void SetBevelOuter(TBevelCut value);
  ///@}
  ///@{
  /// The inner bevel, inside the border width (bvNone by default).
  TBevelCut BevelInner() const { return FBevelInner; }
  void SetBevelInner(TBevelCut value);
  ///@}
  ///@{
  /// Each bevel's width in pixels (1 by default).
  TBevelWidth BevelWidth() const { return FBevelWidth; }
  void SetBevelWidth(TBevelWidth value);
  ///@}
  ///@{
  /// bsSingle draws a line round the panel; bsNone (the default) none.
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle value);
  ///@}
  ///@{
  /// Pixels between the outer and the inner bevel (0 by default).
  TBorderWidth BorderWidth() const { return FBorderWidth; }
  void SetBorderWidth(TBorderWidth value);
  ///@}
  ///@{
  /// Where the caption stands (taCenter by default).
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment value);
  ///@}

  /// Border line, border width and both bevels, from the outside in, in
  /// pixels.
  int FrameWidth() const;
  /// The panel inside its frame: where aligned children go.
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
  /// A panel, as TCustomPanel's constructor makes it.
  using TCustomPanel::TCustomPanel;
};

}  // namespace tastora

TASTORA_API_END
