#pragma once
// Geometry and the small value types that controls share.

#include <cstdint>

#include "tastora/platform/core/Export.h"
#include "tastora/platform/core/Method.h"
#include "tastora/platform/core/Set.h"

TASTORA_API_BEGIN

namespace tastora {

class TObject;

/// A point in pixels; what it is relative to (screen, client area) is said
/// where it is used.
struct TPoint {
  int x = 0;
  int y = 0;
  bool operator==(const TPoint&) const = default;
};

/// A rectangle in pixels, Right and Bottom outside it.
struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  bool Contains(TPoint p) const { return p.x >= Left && p.x < Right && p.y >= Top && p.y < Bottom; }
  bool operator==(const TRect&) const = default;
};

enum TMouseButton : uint8_t { mbLeft, mbRight, mbMiddle };
enum TShiftStateItem : uint8_t { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TSet<TShiftStateItem>;

enum TAlign : uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
enum TAlignment : uint8_t { taLeftJustify, taRightJustify, taCenter };
enum TBevelCut : uint8_t { bvNone, bvLowered, bvRaised, bvSpace };
// Form border styles; a control's TBorderStyle uses the first two.
enum TFormBorderStyle : uint8_t { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
using TBorderStyle = TFormBorderStyle;
enum TEditCharCase : uint8_t { ecNormal, ecUpperCase, ecLowerCase };
using TBevelWidth = int;
using TBorderWidth = int;

using TMouseEvent = TMethod<TObject*, TMouseButton, TShiftState, int, int>;
using TMouseMoveEvent = TMethod<TObject*, TShiftState, int, int>;

}  // namespace tastora

TASTORA_API_END
