#pragma once
// The size that a text takes in a font, for controls that size themselves
// to their text (labels). The measuring is the drawing's business: the
// renderer puts in the text engine that draws (RegisterPlatformClasses), so
// a label fits the text that is painted into it. Until then every text
// measures 0 x 0.

#include <functional>
#include <string>

#include "tastora/platform/core/Export.h"
#include "tastora/platform/graphics/Font.h"

TASTORA_API_BEGIN

namespace tastora {

/// The width and height of a text in pixels.
struct TTextSize {
  int Width = 0;
  int Height = 0;
};

/// Width and height in pixels of one line of text (code-page bytes).
TTextSize TextExtent(const TFont& font, const std::string& text);

/// Puts a measurer in place and returns the one it replaces (empty when
/// none was set).
using TTextMeasurer = std::function<TTextSize(const TFont&, const std::string&)>;
TTextMeasurer SetTextMeasurer(TTextMeasurer measurer);

}  // namespace tastora

TASTORA_API_END
