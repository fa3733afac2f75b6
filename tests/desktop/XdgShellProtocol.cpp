// The xdg-shell protocol's interface tables for the Wayland test client, as
// wayland-scanner writes them; the header comes first, so that the tables
// keep the external linkage of the C code they were written as.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wattributes"
#include "xdg-shell-client-protocol.h"
#include "xdg-shell-protocol.inc"
#pragma GCC diagnostic pop
