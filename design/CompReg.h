#pragma once
// Unit CompReg: the registration of the design-time package. A designer
// host calls Register once, after it has loaded the package.

namespace tastora::CompReg {

// Puts TTastora and TTastoraLayoutEditor on the palette page "Touch
// Screen" and binds TLayoutProperty to the Keys property of TTastora.
void Register();

}  // namespace tastora::CompReg
