// ResizeKeyboard: fits the layout to the keyboard's client area.

#include <algorithm>
#include <climits>
#include <cstdint>

#include "platform/core/SysUtils.h"
#include "runtime/keyboard/Tastora.h"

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

int ClampToInt(__int128 v) { return static_cast<int>(std::clamp<__int128>(v, INT_MIN, INT_MAX)); }

// Offset in units scaled to pixels: d * 4 + (d * extra) div 8, without
// overflow for any 32-bit position.
int ScaledPosition(int64_t units, int64_t extra) {
  __int128 d = units;
  return ClampToInt(d * kPixelsPerUnit + (d * extra) / kStandardKeyUnits);
}

int ScaledSize(int units, int64_t extra) {
  __int128 grow = Round(static_cast<double>(units) / kStandardKeyUnits * static_cast<double>(extra));
  return ClampToInt(static_cast<__int128>(units) * kPixelsPerUnit + grow);
}

}  // namespace

void TTastora::ResizeKeyboard() {
  // Also reached from the constructor's size changes, before the keys exist.
  if (FKeys == nullptr) return;
  int count = FKeys->GetCount();
  if (count == 0) return;

  int64_t minLeft = kBoxStartMin, minTop = kBoxStartMin;
  int64_t maxRight = kBoxStartMax, maxBottom = kBoxStartMax;
  for (int i = 0; i < count; ++i) {
    const TKey* key = FKeys->GetItem(i);
    minLeft = std::min<int64_t>(minLeft, key->Left());
    minTop = std::min<int64_t>(minTop, key->Top());
    maxRight = std::max<int64_t>(maxRight, int64_t{key->Left()} + key->Width());
    maxBottom = std::max<int64_t>(maxBottom, int64_t{key->Top()} + key->Height());
  }

  int64_t extraAcross = ExtraPerStandardKey(ClientWidth() / kPixelsPerUnit - kReserveAcross, maxRight - minLeft);
  int64_t extraDown = ExtraPerStandardKey(ClientHeight() / kPixelsPerUnit - kReserveDown, maxBottom - minTop);

  for (int i = 0; i < count; ++i) {
    const TKey* key = FKeys->GetItem(i);
    TKeyControl* control = key->Control;
    if (control == nullptr) continue;  // a key outside the rebuilt set
    control->SetLeft(ScaledPosition(key->Left() - minLeft, extraAcross));
    control->SetWidth(ScaledSize(key->Width(), extraAcross));
    control->SetTop(ScaledPosition(key->Top() - minTop, extraDown));
    control->SetHeight(ScaledSize(key->Height(), extraDown));
  }
}

}  // namespace tastora
