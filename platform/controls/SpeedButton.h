#pragma once

#include <memory>

#include "tastora/platform/controls/Control.h"
#include "tastora/platform/core/Export.h"
#include "tastora/platform/graphics/Bitmap.h"

TASTORA_API_BEGIN

namespace tastora {

class TBasicAction;

enum TButtonState : uint8_t { bsUp, bsDisabled, bsDown, bsExclusive };

/// A flat-bottomed button drawn on its parent, with a glyph and a caption in
/// its own font; an action may supply its caption, state and command.
class TSpeedButton : public TGraphicControl {
  TASTORA_CLASS(TSpeedButton, TGraphicControl)
 public:
  // 23 x 22 pixels, clBtnFace.
  explicit TSpeedButton(TComponent* owner);
  ~TSpeedButton() override;

  /// Whether the button shows pressed: held down by the mouse, or latched
  /// (Down) in a group.
  TButtonState State() const { return FState; }
  bool Down() const { return FDown; }
  void SetDown(bool value);
  bool Flat() const { return FFlat; }
  void SetFlat(bool value);
  int GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(int value) { FGroupIndex = value; }

  /// The picture shown on the face, left of the caption (centred without
  /// one). Made on first use: most speed buttons have none. The glyph is
  /// drawn with its transparent colour left out.
  TBitmap& Glyph();
  // Nil while the button has no glyph.
  const TBitmap* GlyphOrNil() const { return FGlyph.get(); }
  void SetGlyph(const TBitmap& value);

  /// The action that gives the button its caption, enabled and visible
  /// state, and runs when the button is clicked without an OnClick.
  TBasicAction* Action() const { return FAction; }
  void SetAction(TBasicAction* action);

  void Click() override;

  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

 protected:
  void Notification(TComponent* component, TOperation operation) override;

 private:
  void ActionChanged();

  // The small fields first, in the room the control's fields leave.
  TButtonState FState = bsUp;
  bool FDown = false;
  bool FFlat = false;
  int FGroupIndex = 0;
  std::unique_ptr<TBitmap> FGlyph;
  TBasicAction* FAction = nullptr;
};

}  // namespace tastora

TASTORA_API_END
