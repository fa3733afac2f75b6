#pragma once
// Windows that float above all others, such as a combo box's drop-down
// list. A control shows and hides them here; the screen of the input layer
// takes them in, through the hook it installs (RegisterPlatformClasses).
// Without a hook they are shown to nobody.

#include "tastora/platform/controls/Control.h"
#include "tastora/platform/core/Export.h"

TASTORA_API_BEGIN

namespace tastora {

// Called with shown true when a floating window opens, false when it closes.
using TFloatingWindowHook = void (*)(TControl* window, bool shown);
void SetFloatingWindowHook(TFloatingWindowHook hook);

void ShowFloatingWindow(TControl* window);
void HideFloatingWindow(TControl* window);

}  // namespace tastora

TASTORA_API_END
