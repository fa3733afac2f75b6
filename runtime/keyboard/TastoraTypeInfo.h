#pragma once
// The type information of the keyboard: the identifiers of its types, for
// other classes that publish them.

#include "tastora/platform/controls/ControlsTypeInfo.h"

namespace tastora {

// klNormal, klShift, klAltGr.
const TEnumNames& KeyLevelNames();

// Publishes TTastora and registers its class. Part of RegisterRunClasses.
void RegisterTastoraClasses();

}  // namespace tastora
