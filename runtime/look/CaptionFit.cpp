#include "tastora/runtime/look/CaptionFit.h"

#include <algorithm>
#include <cmath>

#include "tastora/platform/core/CodePage.h"
#include "tastora/platform/render/SymbolFont.h"

namespace tastora {

namespace {

// Characters, not bytes: a caption in the UTF-8 code page may take several
// bytes for one letter.
size_t CharacterCount(const std::string& caption, const TFont& font) {
  std::string utf8 = IsSymbolFont(font.Name()) ? WingdingsToUtf8(caption) : AnsiToUtf8(caption);
  return static_cast<size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

}  // namespace

int CaptionMargin(int width, int height) { return std::max(2, std::min(width, height) / 10); }

void SetEmHeight(TFont& font, int pixels) { font.SetHeight(-std::max(1, pixels)); }

int FittedCaptionHeight(TPaintCanvas& canvas, const std::string& caption, const TFont& font, int width, int height,
                        double share, double wordShare) {
  int margin = CaptionMargin(width, height);
  int room = std::max(1, width - 2 * margin);
  int tall = std::max(1, height - 2 * margin);
  double wanted = height * (CharacterCount(caption, font) > 1 ? wordShare : share);
  int em = std::max(1, static_cast<int>(std::lround(wanted)));
  TFont probe;
  probe.Assign(font);
  // Text width grows about in proportion to the em, so one correction
  // nearly fits; the loop takes off what rounding left over.
  for (int attempt = 0; attempt < 4 && em > 1; ++attempt) {
    SetEmHeight(probe, em);
    TPoint extent = canvas.TextExtent(caption, probe);
    if (extent.x <= room && extent.y <= tall) break;
    double ratio = std::min(static_cast<double>(room) / std::max(1, extent.x),
                            static_cast<double>(tall) / std::max(1, extent.y));
    em = std::max(1, std::min(em - 1, static_cast<int>(std::floor(em * ratio))));
  }
  return em;
}

}  // namespace tastora
