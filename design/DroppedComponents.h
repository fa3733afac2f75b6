#pragma once
// What the form designer does to the package's components when it drops
// them from the palette, so that each starts as something to design with.

#include "tastora/platform/core/Export.h"

TASTORA_API_BEGIN

namespace tastora {

class TComponent;

/// The layout a dropped keyboard starts with: the shipped US QWERTY layout.
inline constexpr const char* kDroppedKeyboardLayout = "us-qwerty";

/// A dropped keyboard gets the keys of kDroppedKeyboardLayout and the size
/// at which they show unscaled (4 pixels a layout unit), or smaller in the
/// same proportions to fit the form right of and below the drop, with its
/// captions scaled to its keys (CaptionScaling). Where no
/// layout is installed it stays empty, as the constructor made it.
void GiveSampleLayout(TComponent& keyboard);
/// A dropped suggestion bar serves the form's first keyboard, if it has one,
/// in the language of the layout that keyboard was given by a file (the
/// sample layout's: English).
void LinkToFirstKeyboard(TComponent& bar);

}  // namespace tastora

TASTORA_API_END
