#pragma once

#include "tastora/platform/controls/ScrollBar.h"
#include "tastora/platform/core/Export.h"
#include "tastora/platform/render/PaintCanvas.h"

TASTORA_API_BEGIN

namespace tastora {

/// Draws a vertical scroll bar: a dithered track, raised arrow buttons with
/// their triangles (grey when the control is disabled) and a raised thumb.
/// The painters of the controls that scroll rows share it, so every scroll
/// bar looks the same.
void PaintScrollBar(TPaintCanvas& canvas, const TScrollBarParts& parts, bool enabled);

}  // namespace tastora

TASTORA_API_END
