#include "tastora/platform/render/TextMeasure.h"

#include "tastora/platform/graphics/TextExtent.h"
#include "tastora/platform/render/TextEngine.h"

namespace tastora {

namespace {
// The drawing engine's own layout, so that a label fits its painted text.
TTextSize EngineExtent(const TFont& font, const std::string& text) {
  const TTextLayout& layout = TTextEngine::Instance().Layout(font, text);
  return {layout.Width, layout.Height};
}
}  // namespace

void RegisterTextMeasurer() { SetTextMeasurer(EngineExtent); }

}  // namespace tastora
