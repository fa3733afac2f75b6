/*
 * Passes each request to show or hide a window to one shared hook, and drops it while none is set.
 */
#include "tastora/platform/controls/FloatingWindows.h"

namespace tastora {

namespace {
TFloatingWindowHook gHook = nullptr;
}

void SetFloatingWindowHook(TFloatingWindowHook hook) { gHook = hook; }

void ShowFloatingWindow(TControl* window) {
  if (gHook != nullptr) gHook(window, true);
}

void HideFloatingWindow(TControl* window) {
  if (gHook != nullptr) gHook(window, false);
}

}  // namespace tastora
