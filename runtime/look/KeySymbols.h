#pragma once
// Symbols drawn as lines rather than as letters of a font, so that they
// stay sharp at any key size and need no symbol font on the machine.

#include <cairo.h>

#include "tastora/platform/controls/ControlTypes.h"
#include "tastora/platform/core/Export.h"
#include "tastora/platform/graphics/Color.h"
#include "tastora/runtime/keys/KeyTypes.h"

TASTORA_API_BEGIN

namespace tastora {

/// Whether keys of the kind show a symbol when their captions follow the
/// key's size: the arrows, Enter, Backspace, Tab, Shift, Caps Lock and the
/// page keys.
bool HasKeySymbol(TKeyType kind);

/// The kind's symbol, centred in box, in color; filled draws the shapes
/// that have an inside (Shift, Caps Lock) filled, as an active modifier
/// shows.
void DrawKeySymbol(cairo_t* cr, TKeyType kind, const TRect& box, TColor color, bool filled);

}  // namespace tastora

TASTORA_API_END
