#include "tastora/platform/graphics/TextExtent.h"

#include "tastora/platform/render/TextEngine.h"

namespace tastora {

namespace {
// The drawing engine's own layout, so that a label fits its painted text.
TTextSize EngineExtent(const TFont& font, const std::string& text) {
  const TTextLayout& layout = TTextEngine::Instance().Layout(font, text);
  return {layout.Width, layout.Height};
}

TTextMeasurer& Measurer() {
  static TTextMeasurer measurer = EngineExtent;
  return measurer;
}
}  // namespace

TTextSize TextExtent(const TFont& font, const std::string& text) { return Measurer()(font, text); }

TTextMeasurer SetTextMeasurer(TTextMeasurer measurer) {
  TTextMeasurer old = std::move(Measurer());
  Measurer() = measurer ? std::move(measurer) : TTextMeasurer(EngineExtent);
  return old;
}

}  // namespace tastora
