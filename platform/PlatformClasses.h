#pragma once
// The registration of the platform: the published properties of its
// classes, the classes that form files may name, the painters of its
// controls, text measuring and the screen's floating windows. A program calls it once before it reads or writes form files or
// draws (RegisterRunClasses calls it too); later calls do nothing.
// Registration is explicit so that a static link keeps every class.

#include "tastora/platform/core/Export.h"

TASTORA_API_BEGIN

namespace tastora {

void RegisterPlatformClasses();

}  // namespace tastora

TASTORA_API_END
