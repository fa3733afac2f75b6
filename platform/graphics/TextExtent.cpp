/*
 * Forwards measuring to one replaceable function; while it is empty, the answer is a zero size.
 */
#include "tastora/platform/graphics/TextExtent.h"

namespace tastora {

namespace {
TTextMeasurer& Measurer() {
  // Built on first use, whatever the order of static initialisation.
  static TTextMeasurer measurer;
  return measurer;
}
}  // namespace

TTextSize TextExtent(const TFont& font, const std::string& text) {
  const TTextMeasurer& measurer = Measurer();
  return measurer ? measurer(font, text) : TTextSize{};
}

TTextMeasurer SetTextMeasurer(TTextMeasurer measurer) {
  TTextMeasurer old = std::move(Measurer());
  Measurer() = std::move(measurer);
  return old;
}

}  // namespace tastora
