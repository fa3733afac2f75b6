#pragma once
// The size that a text takes in a font, for controls that size themselves
// to their text (labels). Measured with the same text engine that draws,
// so a label fits the text that is painted into it.

#include <functional>
#include <string>

#include "tastora/platform/graphics/Font.h"

namespace tastora {

struct TTextSize {
  int Width = 0;
  int Height = 0;
};

// Width and height in pixels of one line of text (code-page bytes).
TTextSize TextExtent(const TFont& font, const std::string& text);

// The measurer is replaceable, so that a drawing back end can put its own
// in place; returns the one it replaces.
using TTextMeasurer = std::function<TTextSize(const TFont&, const std::string&)>;
TTextMeasurer SetTextMeasurer(TTextMeasurer measurer);

}  // namespace tastora
