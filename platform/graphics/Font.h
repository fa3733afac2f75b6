#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "tastora/platform/core/Component.h"
#include "tastora/platform/core/Export.h"
#include "tastora/platform/core/Method.h"
#include "tastora/platform/graphics/Color.h"

TASTORA_API_BEGIN

namespace tastora {

/// A style of a font's text.
enum TFontStyle : uint8_t {
  fsBold,       ///< bold
  fsItalic,     ///< italic
  fsUnderline,  ///< underlined
  fsStrikeOut   ///< struck out
};
/// A set of TFontStyle; empty for plain text.
using TFontStyles = TSet<TFontStyle>;
/// Whether a font's characters share one width.
enum TFontPitch : uint8_t {
  fpDefault,   ///< as the typeface is
  fpVariable,  ///< proportional
  fpFixed      ///< one width for every character
};
/// The character set a font is asked for, kept for form files.
using TFontCharset = uint8_t;
constexpr TFontCharset ANSI_CHARSET = 0;     ///< the Western code page
constexpr TFontCharset DEFAULT_CHARSET = 1;  ///< whatever the typeface has (the default)
constexpr TFontCharset SYMBOL_CHARSET = 2;   ///< a symbol font's own glyphs

/// The plainest event: something happened to sender (OnClick, OnChange,
/// OnTimer, ...).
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
  /// The same font as a part of owner (a control's own font), whose
  /// PartChanged hears of every change.
  explicit TFont(TPersistent* owner);
  ~TFont() override;

  ///@{
  /// Copies every attribute of source (another TFont; anything else is
  /// the base's EConvertError), then raises OnChange.
  void Assign(const TPersistent* source) override;
  void Assign(const TFont& source);
  ///@}

  ///@{
  /// The typeface's family name, as fontconfig finds it ("MS Sans Serif" by
  /// default, drawn with the nearest typeface the system has); an empty
  /// name is ignored.
  const std::string& Name() const { return FData->Name; }
  void SetName(const std::string& value);
  ///@}
  ///@{
  /// The size in points (8 by default), derived from Height at
  /// PixelsPerInch.
  int Size() const;
  void SetSize(int points);
  ///@}
  ///@{
  /// The height in pixels (-11 by default); negative for the character
  /// height without internal leading.
  int Height() const { return FData->Height; }
  void SetHeight(int pixels);
  ///@}
  ///@{
  /// The text's colour (clWindowText by default).
  TColor Color() const { return FData->Color; }
  void SetColor(TColor value);
  ///@}
  ///@{
  /// The text's styles (none by default).
  TFontStyles Style() const { return FData->Style; }
  void SetStyle(TFontStyles value);
  ///@}
  ///@{
  /// The character set asked for (DEFAULT_CHARSET by default).
  TFontCharset Charset() const { return FData->Charset; }
  void SetCharset(TFontCharset value);
  ///@}
  ///@{
  /// The pitch asked for (fpDefault by default).
  TFontPitch Pitch() const { return FData->Pitch; }
  void SetPitch(TFontPitch value);
  ///@}

  /// Raised after every change of an attribute.
  TNotifyEvent OnChange;

  /// Whether every attribute equals other's.
  bool SameAs(const TFont& other) const;

 private:
  // The attributes, shared by the fonts assigned from one another until one
  // of them changes (thousands of key controls show one font).
  struct TData {
    std::atomic<int> Refs{1};
    std::string Name = "MS Sans Serif";
    int Height = -11;
    TColor Color = clWindowText;
    TFontStyles Style;
    TFontCharset Charset = DEFAULT_CHARSET;
    TFontPitch Pitch = fpDefault;
  };
  static TData& Defaults();
  static void Release(TData* data);
  /// The attributes of this font alone, copied first while shared.
  TData& Own();
  void Changed();

  TData* FData;
  TPersistent* FOwner = nullptr;
};

/// number * numerator / denominator without overflow, rounded half away from
/// zero (-1 when denominator is 0); font sizes and pixel heights convert
/// with it.
int MulDiv(int number, int numerator, int denominator);

}  // namespace tastora

TASTORA_API_END
