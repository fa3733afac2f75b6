#pragma once
// Text measuring for the controls (TextExtent), by the text engine that
// draws.

#include "tastora/platform/core/Export.h"

TASTORA_API_BEGIN

namespace tastora {

/// Makes TextExtent measure with the text engine. Part of
/// RegisterPlatformClasses.
void RegisterTextMeasurer();

}  // namespace tastora

TASTORA_API_END
