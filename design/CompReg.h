#pragma once
// Unit CompReg: the registration of the design-time package. A designer
// host calls Register once, after it has loaded the package.

#include "tastora/platform/core/Export.h"

TASTORA_API_BEGIN

namespace tastora::CompReg {

/// Puts TTastora and TTastoraLayoutEditor on the palette page "Touch
/// Screen" and binds TLayoutProperty to the Keys property of TTastora.
void Register();

}  // namespace tastora::CompReg

TASTORA_API_END
