// The layer shell protocol's interface tables, as wayland-scanner writes
// them from wlr-layer-shell-unstable-v1.xml, with xdg-shell's that its
// popups name. The header comes first, so
// that the tables (const at namespace scope) keep the external linkage that
// the C code they were written as gives them; the library's hidden
// visibility keeps them inside it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wattributes"
#include "wlr-layer-shell-unstable-v1-client.h"
#include "wlr-layer-shell-unstable-v1-protocol.inc"
#include "xdg-shell-protocol.inc"
#pragma GCC diagnostic pop
