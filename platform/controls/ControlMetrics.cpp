#include "tastora/platform/controls/ControlMetrics.h"

#include <algorithm>
#include <cmath>

#include "tastora/platform/controls/ScrollBar.h"

namespace tastora {

TControlMetrics& ControlMetrics() {
  static TControlMetrics metrics;
  return metrics;
}

int Scaled(int pixels) { return static_cast<int>(std::lround(pixels * ControlMetrics().Scale)); }

int TouchSize(int pixels) { return ControlMetrics().Touch ? std::max(pixels, kTouchTarget) : pixels; }

int ScrollBarWidth() { return TouchSize(kScrollBarWidth); }

}  // namespace tastora
