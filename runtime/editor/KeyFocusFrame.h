#pragma once

#include "tastora/platform/controls/Control.h"
#include "tastora/platform/core/Export.h"

TASTORA_API_BEGIN

namespace tastora {

/// The mark of the layout editor's current key while the editor has the
/// focus: a frame inside the key's bounds, over its control. It takes no
/// presses (it is disabled), so that they reach the key beneath.
class TKeyFocusFrame : public TGraphicControl {
  TASTORA_CLASS(TKeyFocusFrame, TGraphicControl)
 public:
  /// A disabled frame; the editor places it over the current key.
  explicit TKeyFocusFrame(TComponent* owner);
};

/// Registers the frame's painter; part of RegisterLayoutEditorClasses.
void RegisterKeyFocusFramePainter();

}  // namespace tastora

TASTORA_API_END
