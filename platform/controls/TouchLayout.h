#pragma once
// Touch mode's layout of a window laid out for the mouse: what a finger
// presses grows to its touch size (TControl::TouchExtent), what stands
// below or beside it moves out of its way, and the panels and group boxes
// around it grow with it.

#include "tastora/platform/controls/ControlTypes.h"
#include "tastora/platform/core/Export.h"

TASTORA_API_BEGIN

namespace tastora {

class TWinControl;

/// Lays out the children of parent, and the children of its panels and
/// group boxes, at their touch sizes, and returns how much wider and
/// higher parent's client area must be to hold them (0 where it holds them
/// already). Controls stay in the order they stand, top to bottom and left
/// to right, and keep the gaps between them; a label beside a control that
/// grew is centred on it. A form does this once, as it first shows.
TPoint FitForTouch(TWinControl& parent);

}  // namespace tastora

TASTORA_API_END
