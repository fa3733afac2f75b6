#pragma once
// The grid that the layout editors lay under their keys: one-pixel line
// shapes every 8 pixels (every 2 layout units) over a fixed area of 2000 by
// 1500 pixels, whatever the size of the editor; 251 vertical and 188
// horizontal lines.

#include "tastora/platform/core/Export.h"
#include "tastora/platform/graphics/Color.h"

TASTORA_API_BEGIN

namespace tastora {

class TWinControl;

/// The number of lines: 251 vertical and 188 horizontal.
constexpr int kKeyGridLineCount = 439;

/// Creates the lines, owned by panel and placed on it, in colour; each line
/// joins the panel with its final bounds.
void CreateKeyGrid(TWinControl& panel, TColor color);

}  // namespace tastora

TASTORA_API_END
