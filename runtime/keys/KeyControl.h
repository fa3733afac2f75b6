#pragma once

#include "tastora/platform/controls/SpeedButton.h"
#include "tastora/platform/core/Export.h"

TASTORA_API_BEGIN

namespace tastora {

class TKey;

/// The speed button that shows one key, with a reference back to its key.
class TKeyControl : public TSpeedButton {
  TASTORA_CLASS(TKeyControl, TSpeedButton)
 public:
  /// The speed button's constructor; a key control moves as plainly as a
  /// speed button does.
  explicit TKeyControl(TComponent* owner) : TSpeedButton(owner) { DeclarePlainBounds(typeid(TKeyControl)); }

  /// The key that the button shows; not owned, nil until AssignControl and
  /// again once the key is freed.
  TTracked<TKey> Key;
};

}  // namespace tastora

TASTORA_API_END
