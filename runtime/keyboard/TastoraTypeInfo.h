#pragma once
// The type information of the keyboard: the identifiers of its types, for
// other classes that publish them.

#include "tastora/platform/controls/ControlsTypeInfo.h"
#include "tastora/platform/core/Export.h"

TASTORA_API_BEGIN

namespace tastora {

/// The names of the key levels for form files and the inspector: klNormal,
/// klShift, klAltGr.
const TEnumNames& KeyLevelNames();
/// The names of the scan modes: smNone, smRowColumn, smStep.
const TEnumNames& ScanModeNames();

/// Publishes TTastora and registers its class. Part of RegisterRunClasses.
void RegisterTastoraClasses();

}  // namespace tastora

TASTORA_API_END
