// The virtual keyboard protocol's interface tables, as wayland-scanner
// writes them from virtual-keyboard-unstable-v1.xml. The header comes
// first, so that the tables (const at namespace scope) keep the external
// linkage that the C code they were written as gives them; the library's
// hidden visibility keeps them inside it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wattributes"
#include "virtual-keyboard-unstable-v1-client.h"
#include "virtual-keyboard-unstable-v1-protocol.inc"
#pragma GCC diagnostic pop
