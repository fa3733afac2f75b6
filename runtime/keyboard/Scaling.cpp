// ResizeKeyboard: fits the layout to the keyboard's client area.

#include <algorithm>
#include <climits>
#include <cstdint>

#include "tastora/platform/core/SysUtils.h"
#include "tastora/runtime/keyboard/Tastora.h"

namespace tastora {

namespace {

constexpr int64_t kBoxStartMin = 10000;
constexpr int64_t kBoxStartMax = 0;
constexpr int64_t kReserveAcross = 4;  // layout units kept free at the right
constexpr int64_t kReserveDown = 2;    // and at the bottom

// Extra pixels per standard key on one axis. An axis whose layout spans
// nothing (keys of size 0 from a file) is left unscaled.
int64_t ExtraPerStandardKey(int64_t available, int64_t span) {
  if (span == 0) return 0;
  return Trunc(static_cast<double>(available - span) / (static_cast<double>(span) / kStandardKeyUnits) *
               kPixelsPerUnit);
}

int ClampToInt(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX)); }
int ClampToInt(__int128 v) { return static_cast<int>(std::clamp<__int128>(v, INT_MIN, INT_MAX)); }

// Division by the standard key, truncating toward zero, as div does.
__int128 DivStandardKey(__int128 v) { return v / kStandardKeyUnits; }

// Offset in units scaled to pixels: d * 4 + (d * extra) div 8, without
// overflow for any 32-bit position.
int ScaledPosition(int64_t units, int64_t extra) {
  int64_t product;
  if (!__builtin_mul_overflow(units, extra, &product))
    return ClampToInt(units * kPixelsPerUnit + product / kStandardKeyUnits);  // |units| < 2^34
  __int128 d = units;
  return ClampToInt(d * kPixelsPerUnit + DivStandardKey(d * extra));
}

// size * 4 + the nearest integer to size / 8 * extra, a tie going to the
// even integer. size / 8 * extra is a multiple of 1/8 well inside the 53
// bits of a double, so the floating-point steps are exact and the integer
// steps below give the same result.
int ScaledSize(int units, int64_t extra) {
  static_assert(kStandardKeyUnits == 8, "the floor below shifts by three bits");
  int64_t eighths = int64_t{units} * extra;
  int64_t whole = eighths >> 3;  // floor, also for negative values
  int64_t rest = eighths & 7;    // 0..7 eighths above it
  if (rest > 4 || (rest == 4 && (whole & 1) != 0)) ++whole;
  return ClampToInt(int64_t{units} * kPixelsPerUnit + whole);
}

}  // namespace

void TTastora::ResizeKeyboard() {
  // Also reached from the constructor's size changes, before the keys exist.
  if (FKeys == nullptr) return;
  int count = FKeys->GetCount();
  if (count == 0) return;

  int64_t minLeft = kBoxStartMin, minTop = kBoxStartMin;
  int64_t maxRight = kBoxStartMax, maxBottom = kBoxStartMax;
  for (const TKey* key : *FKeys) {
    minLeft = std::min<int64_t>(minLeft, key->Left());
    minTop = std::min<int64_t>(minTop, key->Top());
    maxRight = std::max<int64_t>(maxRight, int64_t{key->Left()} + key->Width());
    maxBottom = std::max<int64_t>(maxBottom, int64_t{key->Top()} + key->Height());
  }

  int64_t extraAcross = ExtraPerStandardKey(ClientWidth() / kPixelsPerUnit - kReserveAcross, maxRight - minLeft);
  int64_t extraDown = ExtraPerStandardKey(ClientHeight() / kPixelsPerUnit - kReserveDown, maxBottom - minTop);

  for (const TKey* key : *FKeys) {
    TKeyControl* control = key->Control;
    if (control == nullptr) continue;  // a key outside the rebuilt set
    control->UpdateBounds(ScaledPosition(key->Left() - minLeft, extraAcross),
                          ScaledPosition(key->Top() - minTop, extraDown), ScaledSize(key->Width(), extraAcross),
                          ScaledSize(key->Height(), extraDown));
  }
}

}  // namespace tastora
