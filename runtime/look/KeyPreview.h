#pragma once

#include "tastora/platform/controls/Control.h"
#include "tastora/platform/core/Export.h"
#include "tastora/platform/core/Tracked.h"
#include "tastora/runtime/keys/KeyControl.h"

TASTORA_API_BEGIN

namespace tastora {

class TTastora;

/// The bubble above a pressed character key that shows its caption
/// enlarged, where the finger does not hide it. A child of the keyboard
/// that no component owns, so that it is never written with a form; it
/// lets every press through to the keys below it.
class TKeyPreview : public TGraphicControl {
  TASTORA_CLASS(TKeyPreview, TGraphicControl)
 public:
  /// A hidden bubble on keyboard; the keyboard makes it at the first press
  /// that shows it.
  explicit TKeyPreview(TTastora& keyboard);

  /// Shows the bubble above key (over it on the top row), on top of the
  /// keyboard's other children.
  void ShowFor(const TKeyControl& key);
  /// Hides the bubble until the next ShowFor.
  void Hide();
  /// The key shown; nil when it has been freed since.
  const TKeyControl* Key() const { return FKey.Get(); }
  /// The keyboard whose key it shows.
  const TTastora& Keyboard() const { return *FKeyboard; }

  /// The bubble's bounds for a key at keyRect on a keyboard clientWidth
  /// wide: a little wider and taller than the key, right above it, inside
  /// the keyboard.
  static TRect BubbleRect(const TRect& keyRect, int clientWidth);

 private:
  TTastora* FKeyboard;
  TTracked<TKeyControl> FKey;
};

}  // namespace tastora

TASTORA_API_END
