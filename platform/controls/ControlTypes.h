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
  int x = 0;  ///< to the right
  int y = 0;  ///< downwards
  /// Equal when both coordinates are.
  bool operator==(const TPoint&) const = default;
};

/// A rectangle in pixels, Right and Bottom outside it.
struct TRect {
  int Left = 0;    ///< the first column inside
  int Top = 0;     ///< the first row inside
  int Right = 0;   ///< the first column outside
  int Bottom = 0;  ///< the first row outside
  /// Right - Left.
  int Width() const { return Right - Left; }
  /// Bottom - Top.
  int Height() const { return Bottom - Top; }
  /// Whether p lies inside (Right and Bottom are not).
  bool Contains(TPoint p) const { return p.x >= Left && p.x < Right && p.y >= Top && p.y < Bottom; }
  /// Equal when every side is.
  bool operator==(const TRect&) const = default;
};

/// A mouse button (a finger is the left one).
enum TMouseButton : uint8_t {
  mbLeft,   ///< the left button, or a finger
  mbRight,  ///< the right button
  mbMiddle  ///< the middle button
};
/// A modifier or a button held while an event happens.
enum TShiftStateItem : uint8_t {
  ssShift,   ///< Shift
  ssAlt,     ///< Alt
  ssCtrl,    ///< Ctrl
  ssLeft,    ///< the left mouse button
  ssRight,   ///< the right mouse button
  ssMiddle,  ///< the middle mouse button
  ssDouble   ///< the press is a double click
};
/// The modifiers and buttons held: a set of TShiftStateItem.
using TShiftState = TSet<TShiftStateItem>;

/// Where a parent lays a control out (TControl::Align).
enum TAlign : uint8_t {
  alNone,    ///< at its own bounds
  alTop,     ///< along the top of the room left, at its own height
  alBottom,  ///< along the bottom, at its own height
  alLeft,    ///< along the left side, at its own width
  alRight,   ///< along the right side, at its own width
  alClient,  ///< all the room left by the others
  alCustom   ///< kept for form files; at its own bounds
};
/// How text stands in its box.
enum TAlignment : uint8_t {
  taLeftJustify,   ///< at the left
  taRightJustify,  ///< at the right
  taCenter         ///< centred
};
/// How a panel's bevel looks.
enum TBevelCut : uint8_t {
  bvNone,     ///< no bevel
  bvLowered,  ///< sunk in
  bvRaised,   ///< raised
  bvSpace     ///< room of the bevel's width, in the panel's colour
};
/// Form border styles; a control's TBorderStyle uses the first two.
enum TFormBorderStyle : uint8_t {
  bsNone,         ///< no frame, no title bar (a control: no border)
  bsSingle,       ///< a frame that is not sized by the user (a control: a single or sunken border)
  bsSizeable,     ///< a sizeable frame with a title bar: a form's default
  bsDialog,       ///< a dialog's frame, without minimise and maximise
  bsToolWindow,   ///< a tool window's narrow title bar
  bsSizeToolWin   ///< the same, sizeable
};
/// A control's border: bsNone or bsSingle.
using TBorderStyle = TFormBorderStyle;
/// The case an edit or the keyboard converts typed text to.
enum TEditCharCase : uint8_t {
  ecNormal,     ///< as typed
  ecUpperCase,  ///< in upper case
  ecLowerCase   ///< in lower case
};
/// A bevel's width in pixels.
using TBevelWidth = int;
/// A panel's border width in pixels.
using TBorderWidth = int;

/// OnMouseDown and OnMouseUp: the button, the modifiers and buttons held,
/// and x, y in the control's client coordinates (pixels).
using TMouseEvent = TMethod<TObject*, TMouseButton, TShiftState, int, int>;
/// OnMouseMove: the modifiers and buttons held, and x, y in the control's
/// client coordinates.
using TMouseMoveEvent = TMethod<TObject*, TShiftState, int, int>;

}  // namespace tastora

TASTORA_API_END
