/*
 * Sizes the controls for the display: one shared metrics object, built at the first call, holds
 * the scale and touch mode that the size functions below read.
 */
#include "tastora/platform/controls/ControlMetrics.h"

#include <algorithm>
#include <cmath>

#include "tastora/platform/controls/Control.h"
#include "tastora/platform/controls/ScrollBar.h"

namespace tastora {

TControlMetrics& ControlMetrics() {
  static TControlMetrics metrics;
  return metrics;
}

int Scaled(int pixels) { return static_cast<int>(std::lround(pixels * ControlMetrics().Scale)); }

int TouchSize(int pixels) { return ControlMetrics().Touch ? std::max(pixels, kTouchTarget) : pixels; }

int GlyphSize(int pixels) { return ControlMetrics().Touch ? std::max(pixels, kTouchGlyph) : pixels; }

TRect TouchBounds(const TControl& control) {
  TRect r = control.BoundsRect();
  if (!ControlMetrics().Touch || !control.TouchTarget()) return r;
  // The odd pixel goes to the far side: a width of 25 lacks 23, so 11 go before and 12 after,
  // giving 48.
  auto grow = [](int& from, int& to) {
    int missing = kTouchTarget - (to - from);
    if (missing <= 0) return;
    from -= missing / 2;
    to += missing - missing / 2;
  };
  grow(r.Left, r.Right);
  grow(r.Top, r.Bottom);
  return r;
}

int ScrollBarWidth() { return TouchSize(kScrollBarWidth); }

}  // namespace tastora
