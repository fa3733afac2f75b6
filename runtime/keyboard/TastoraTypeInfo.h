#pragma once
// The type information of the keyboard: the identifiers of its types, for
// other classes that publish them.

#include "tastora/platform/controls/ControlsTypeInfo.h"
#include "tastora/platform/core/Export.h"

TASTORA_API_BEGIN

namespace tastora {

// klNormal, klShift, klAltGr.
const TEnumNames& KeyLevelNames();
// smNone, smRowColumn, smStep.
const TEnumNames& ScanModeNames();

/// Publishes TTastora and registers its class. Part of RegisterRunClasses.
void RegisterTastoraClasses();

}  // namespace tastora

TASTORA_API_END
