#include "tastora/platform/graphics/Font.h"

#include <cstdlib>

namespace tastora {

int MulDiv(int number, int numerator, int denominator) {
  if (denominator == 0) return -1;
  long long product = static_cast<long long>(number) * numerator;
  long long half = std::llabs(denominator) / 2;
  long long rounded = (product >= 0) == (denominator > 0) ? (std::llabs(product) + half) / std::llabs(denominator)
                                                         : -((std::llabs(product) + half) / std::llabs(denominator));
  return static_cast<int>(rounded);
}

TFont::TFont() = default;

void TFont::Assign(const TPersistent* source) {
  if (Is<TFont>(source)) Assign(*static_cast<const TFont*>(source));
  else TPersistent::Assign(source);
}

void TFont::Assign(const TFont& font) {
  if (&font == this) return;
  FName = font.FName;
  FHeight = font.FHeight;
  FColor = font.FColor;
  FStyle = font.FStyle;
  FCharset = font.FCharset;
  FPitch = font.FPitch;
  Changed();
}

void TFont::SetName(const std::string& value) {
  if (value.empty() || value == FName) return;
  FName = value;
  Changed();
}

int TFont::Size() const { return -MulDiv(FHeight, 72, PixelsPerInch); }

void TFont::SetSize(int points) {
  // Sizes come unchecked from layout files; a height of -2^31 must not be
  // negated in int. The height wraps as a 32-bit value and Size gives the
  // same points back.
  SetHeight(static_cast<int>(-static_cast<int64_t>(MulDiv(points, PixelsPerInch, 72))));
}

void TFont::SetHeight(int pixels) {
  if (pixels == FHeight) return;
  FHeight = pixels;
  Changed();
}

void TFont::SetColor(TColor value) {
  if (value == FColor) return;
  FColor = value;
  Changed();
}

void TFont::SetStyle(TFontStyles value) {
  if (value == FStyle) return;
  FStyle = value;
  Changed();
}

void TFont::SetCharset(TFontCharset value) {
  if (value == FCharset) return;
  FCharset = value;
  Changed();
}

void TFont::SetPitch(TFontPitch value) {
  if (value == FPitch) return;
  FPitch = value;
  Changed();
}

bool TFont::SameAs(const TFont& o) const {
  return FName == o.FName && FHeight == o.FHeight && FColor == o.FColor && FStyle == o.FStyle &&
         FCharset == o.FCharset && FPitch == o.FPitch;
}

void TFont::Changed() { OnChange.Raise(this); }

}  // namespace tastora
