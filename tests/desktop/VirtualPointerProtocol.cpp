// The virtual pointer protocol's interface tables, as wayland-scanner
// writes them from wlr-virtual-pointer-unstable-v1.xml.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wattributes"
#include "wlr-virtual-pointer-unstable-v1-client.h"
#include "wlr-virtual-pointer-unstable-v1-protocol.inc"
#pragma GCC diagnostic pop
