#pragma once
// Inside the design-time interface: while a package registers, what it
// adds is written down with it, so that unloading it can take it away.

#include "tastora/platform/core/Export.h"
#include "tastora/platform/designtime/PackageManager.h"

TASTORA_API_BEGIN

namespace tastora::detail {

// The record of the package that registers now, or nil.
TRegistrationRecord* Recording();
void SetRecording(TRegistrationRecord* record);

}  // namespace tastora::detail

TASTORA_API_END
