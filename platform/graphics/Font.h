#pragma once

#include <cstdint>
#include <string>

#include "tastora/platform/core/Component.h"
#include "tastora/platform/core/Export.h"
#include "tastora/platform/core/Method.h"
#include "tastora/platform/graphics/Color.h"

TASTORA_API_BEGIN

namespace tastora {

enum TFontStyle : uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;
enum TFontPitch : uint8_t { fpDefault, fpVariable, fpFixed };
using TFontCharset = uint8_t;
constexpr TFontCharset ANSI_CHARSET = 0;
constexpr TFontCharset DEFAULT_CHARSET = 1;
constexpr TFontCharset SYMBOL_CHARSET = 2;

using TNotifyEvent = TMethod<TObject*>;

/// Typeface, size, colour and style of text. Every change raises OnChange, so
/// that the control that uses the font measures and draws again.
class TFont : public TPersistent {
  TASTORA_CLASS(TFont, TPersistent)
 public:
  /// Screen resolution that relates Size (points) and Height (pixels).
  static constexpr int PixelsPerInch = 96;

  /// A new font: "MS Sans Serif", 8 points, clWindowText, no style.
  TFont();

  void Assign(const TPersistent* source) override;
  void Assign(const TFont& source);

  const std::string& Name() const { return FName; }
  void SetName(const std::string& value);
  // Points, derived from the pixel height.
  int Size() const;
  void SetSize(int points);
  // Pixels; negative for the character height without internal leading.
  int Height() const { return FHeight; }
  void SetHeight(int pixels);
  TColor Color() const { return FColor; }
  void SetColor(TColor value);
  TFontStyles Style() const { return FStyle; }
  void SetStyle(TFontStyles value);
  TFontCharset Charset() const { return FCharset; }
  void SetCharset(TFontCharset value);
  TFontPitch Pitch() const { return FPitch; }
  void SetPitch(TFontPitch value);

  /// Raised after every change of an attribute.
  TNotifyEvent OnChange;

  bool SameAs(const TFont& other) const;

 private:
  void Changed();

  std::string FName = "MS Sans Serif";
  int FHeight = -11;
  TColor FColor = clWindowText;
  TFontStyles FStyle;
  TFontCharset FCharset = DEFAULT_CHARSET;
  TFontPitch FPitch = fpDefault;
};

/// number * numerator / denominator without overflow, rounded half away from
/// zero (-1 when denominator is 0); font sizes and pixel heights convert
/// with it.
int MulDiv(int number, int numerator, int denominator);

}  // namespace tastora

TASTORA_API_END
