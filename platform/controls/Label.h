#pragma once

#include "tastora/platform/controls/Control.h"
#include "tastora/platform/core/Export.h"

TASTORA_API_BEGIN

namespace tastora {

/// A line of text drawn on its parent. With AutoSize (the default) it takes
/// the size of its text, so that a label placed at Left, Top with no size
/// given fits its caption.
class TLabel : public TGraphicControl {
  TASTORA_CLASS(TLabel, TGraphicControl)
 public:
  /// AutoSize, left-justified, clBtnFace and not transparent.
  explicit TLabel(TComponent* owner);

  ///@{
  /// Whether the label keeps the size of its caption in its font (on by
  /// default); a right-justified one keeps its right edge.
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool value);
  ///@}
  ///@{
  /// How the caption stands in the label (taLeftJustify by default).
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment value);
  ///@}
  ///@{
  /// Whether what lies under the label shows round its caption (off by
  /// default: the label fills itself with its colour).
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool value);
  ///@}
  ///@{
  /// The caption with '&' marks the next character as the accelerator;
  /// ShowAccelChar false shows every '&' as it stands.
  bool ShowAccelChar() const { return FShowAccelChar; }
  void SetShowAccelChar(bool value);
  ///@}
  ///@{
  /// The control that the label's accelerator (Alt with the marked
  /// character) focuses; nil for none, and dropped when it is freed.
  TWinControl* FocusControl() const { return FFocusControl; }
  void SetFocusControl(TWinControl* value);
  ///@}

  /// The caption as it shows: accelerator marks taken out.
  std::string DisplayText() const;
  /// Places the label; with AutoSize the size stays that of the caption.
  void SetBounds(int left, int top, int width, int height) override;

 protected:
  void TextChanged() override;
  void FontChanged() override;
  void Loaded() override;

 private:
  void AdjustBounds();

  bool FAutoSize = true;
  TAlignment FAlignment = taLeftJustify;
  bool FTransparent = false;
  bool FShowAccelChar = true;
  bool FAdjusting = false;
  TTracked<TWinControl> FFocusControl;
};

/// The text of a caption without its accelerator marks ("&OK" shows "OK",
/// "&&" shows "&"), and the index of the accelerator character in that text
/// (-1 when there is none).
std::string StripAccelChars(const std::string& caption, int* accelIndex = nullptr);

}  // namespace tastora

TASTORA_API_END
