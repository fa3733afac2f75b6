#pragma once

#include "tastora/platform/core/Export.h"

TASTORA_API_BEGIN

namespace tastora {

/// Registers the painters of the keyboard, its keys and the preview bubble
/// (once; part of RegisterRunClasses). A key control that stands on
/// anything but a keyboard (the layout editors) keeps the platform's look.
void RegisterLookPainters();

}  // namespace tastora

TASTORA_API_END
