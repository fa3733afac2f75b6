#pragma once
// Captions that follow their key's size: the key's own font (family,
// style, colour) at a height that is a share of the key's, shrunk until
// the caption fits the key's width.

#include <string>

#include "tastora/platform/core/Export.h"
#include "tastora/platform/graphics/Font.h"
#include "tastora/platform/render/PaintCanvas.h"

TASTORA_API_BEGIN

namespace tastora {

/// The room a caption keeps from its key's edges, in pixels, for a key of
/// that size.
int CaptionMargin(int width, int height);

/// The em height in pixels at which caption fits a box of width x height:
/// share of the height (wordShare for captions of more than one
/// character), less where the caption would be wider than the box. At
/// least 1.
int FittedCaptionHeight(TPaintCanvas& canvas, const std::string& caption, const TFont& font, int width, int height,
                        double share, double wordShare);

/// font at that em height.
void SetEmHeight(TFont& font, int pixels);

}  // namespace tastora

TASTORA_API_END
