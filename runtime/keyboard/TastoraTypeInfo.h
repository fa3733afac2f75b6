#pragma once
// The type information of the keyboard: the identifiers of its types, for
// other classes that publish them.

#include "tastora/platform/streaming/PlatformTypeInfo.h"

namespace tastora {

// klNormal, klShift, klAltGr.
const TEnumNames& KeyLevelNames();

}  // namespace tastora
