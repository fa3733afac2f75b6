#pragma once
// The values the designer takes for what it lays out: positions and sizes
// within the form's coordinates, so that an edge (a position plus a size,
// a point snapped to the grid) is always a number the controls can hold,
// and names that a form file and its handlers' names can hold.

#include <string>

#include "tastora/platform/core/Component.h"
#include "tastora/platform/controls/ControlTypes.h"

namespace tastora::designer {

// Positions run from -kCoordinateLimit to kCoordinateLimit, sizes from 0 to
// kCoordinateLimit (pixels).
inline constexpr int kCoordinateLimit = 32767;
// A form file holds names of up to 255 bytes; a handler's name adds the
// event's name to the component's.
inline constexpr size_t kNameLimit = 200;

// Raises EPropertyError naming the property, its range and why, when value
// is outside what property path of component may take; does nothing for
// other properties and values (the property editor judges the rest).
void CheckPropertyValue(const TComponent& component, const std::string& path, const std::string& value);

// Raises EComponentError when a drop point lies outside the form's
// coordinates.
void CheckDropPoint(TPoint at);

}  // namespace tastora::designer
