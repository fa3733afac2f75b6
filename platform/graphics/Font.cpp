/*
 * Lets fonts share one reference-counted block of attributes and copies it only when a font that
 * shares it is changed. Setters first compare with the current value, then write through Own, then
 * call Changed; writing to FData directly would alter the other fonts that share the block.
 */
#include "tastora/platform/graphics/Font.h"

#include <cstdlib>

namespace tastora {

// The product is formed in 64 bits, and half the denominator is added to round. 8 points at 96 per
// inch: (768 + 36) / 72 = 11 pixels.
int MulDiv(int number, int numerator, int denominator) {
  if (denominator == 0) return -1;
  long long product = static_cast<long long>(number) * numerator;
  long long half = std::llabs(denominator) / 2;
  long long rounded = (product >= 0) == (denominator > 0) ? (std::llabs(product) + half) / std::llabs(denominator)
                                                         : -((std::llabs(product) + half) / std::llabs(denominator));
  return static_cast<int>(rounded);
}

TFont::TData& TFont::Defaults() {
  // Never freed (it holds a reference of its own), so that fonts that
  // outlive the other statics at the end can still let go of it.
  static TData* defaults = new TData;
  return *defaults;
}

// Relaxed order is enough to add a reference, as the block is already kept alive by another one.
TFont::TFont() : FData(&Defaults()) { FData->Refs.fetch_add(1, std::memory_order_relaxed); }

TFont::TFont(TPersistent* owner) : TFont() { FOwner = owner; }

TFont::~TFont() { Release(FData); }

// Whoever drops the last reference deletes the block; acquire-release order makes other threads'
// earlier use of it complete before that.
void TFont::Release(TData* data) {
  if (data->Refs.fetch_sub(1, std::memory_order_acq_rel) == 1) delete data;
}

// Copies field by field, as the atomic count cannot be copied; a new attribute must be added here
// and in SameAs. The old block is released only after it has been read.
TFont::TData& TFont::Own() {
  if (FData->Refs.load(std::memory_order_acquire) > 1) {
    auto* own = new TData;
    own->Name = FData->Name;
    own->Height = FData->Height;
    own->Color = FData->Color;
    own->Style = FData->Style;
    own->Charset = FData->Charset;
    own->Pitch = FData->Pitch;
    Release(FData);
    FData = own;
  }
  return *FData;
}

void TFont::Assign(const TPersistent* source) {
  if (Is<TFont>(source)) Assign(*static_cast<const TFont*>(source));
  else TPersistent::Assign(source);
}

void TFont::Assign(const TFont& font) {
  if (&font == this) return;
  if (font.FData != FData) {
    font.FData->Refs.fetch_add(1, std::memory_order_relaxed);
    Release(FData);
    FData = font.FData;
  }
  Changed();
}

void TFont::SetName(const std::string& value) {
  if (value.empty() || value == FData->Name) return;
  Own().Name = value;
  Changed();
}

// The default height of -11 gives -792 / 96, rounded to -8, and so 8 points.
int TFont::Size() const { return -MulDiv(FData->Height, 72, PixelsPerInch); }

void TFont::SetSize(int points) {
  // Sizes come unchecked from layout files; a height of -2^31 must not be
  // negated in int. The height wraps as a 32-bit value and Size gives the
  // same points back.
  SetHeight(static_cast<int>(-static_cast<int64_t>(MulDiv(points, PixelsPerInch, 72))));
}

void TFont::SetHeight(int pixels) {
  if (pixels == FData->Height) return;
  Own().Height = pixels;
  Changed();
}

void TFont::SetColor(TColor value) {
  if (value == FData->Color) return;
  Own().Color = value;
  Changed();
}

void TFont::SetStyle(TFontStyles value) {
  if (value == FData->Style) return;
  Own().Style = value;
  Changed();
}

void TFont::SetCharset(TFontCharset value) {
  if (value == FData->Charset) return;
  Own().Charset = value;
  Changed();
}

void TFont::SetPitch(TFontPitch value) {
  if (value == FData->Pitch) return;
  Own().Pitch = value;
  Changed();
}

bool TFont::SameAs(const TFont& o) const {
  const TData& a = *FData;
  const TData& b = *o.FData;
  // Fonts that share a block are equal without comparing fields.
  return &a == &b || (a.Name == b.Name && a.Height == b.Height && a.Color == b.Color && a.Style == b.Style &&
                      a.Charset == b.Charset && a.Pitch == b.Pitch);
}

// The owner hears of the change before the OnChange handler runs.
void TFont::Changed() {
  if (FOwner != nullptr) FOwner->PartChanged(this);
  OnChange.Raise(this);
}

}  // namespace tastora
