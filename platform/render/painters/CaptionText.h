#pragma once
// Captions of dialog controls: '&' marks the accelerator character, which
// shows underlined; "&&" shows one '&'. Shared by the painters of labels,
// buttons, group boxes and radio groups.

#include <string>

#include "tastora/platform/core/Export.h"
#include "tastora/platform/render/PaintCanvas.h"

TASTORA_API_BEGIN

namespace tastora {

/// Draws caption in r as TextRect does (single line, centred vertically,
/// placed across by alignment), with the accelerator underlined.
void DrawCaption(TPaintCanvas& canvas, const TRect& r, const std::string& caption, const TFont& font, TColor color,
                 TAlignment alignment, bool showAccel = true);
// The caption of a disabled control: embossed, highlight under shadow.
void DrawDisabledCaption(TPaintCanvas& canvas, const TRect& r, const std::string& caption, const TFont& font,
                         TAlignment alignment, bool showAccel = true);
/// The size of the caption as it shows (accelerator marks taken out).
TPoint CaptionExtent(TPaintCanvas& canvas, const std::string& caption, const TFont& font, bool showAccel = true);
/// A dotted rectangle inside r: the focus mark.
void DrawFocusRect(TPaintCanvas& canvas, const TRect& r);

}  // namespace tastora

TASTORA_API_END
