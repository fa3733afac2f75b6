#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tastora/platform/core/Component.h"
#include "tastora/platform/core/Export.h"
#include "tastora/platform/graphics/Color.h"

TASTORA_API_BEGIN

namespace tastora {

enum TPixelFormat : uint8_t { pf1bit, pf4bit, pf8bit, pf24bit };

/// A picture of pixels in memory, read from and written to the BMP format
/// with 1, 4, 8 or 24 bits per pixel (files: streaming/BitmapFile.h).
/// Pictures of up to 8 bits keep their colour table, so that they are written
/// back as they came. With Transparent set, the pixels of TransparentColor
/// are not drawn (a speed button's glyph shows the button's face through
/// them).
class TBitmap : public TPersistent {
  TASTORA_CLASS(TBitmap, TPersistent)
 public:
  /// An empty picture, 24 bits per pixel.
  TBitmap() = default;

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  bool Empty() const { return FWidth == 0 || FHeight == 0; }
  // Keeps the pixels that still fit; new ones are white.
  void SetSize(int width, int height);
  TPixelFormat PixelFormat() const { return FPixelFormat; }
  /// A format of up to 8 bits gets the standard colour table of its size
  /// (black and white; the 16 standard colours; 256 colours) and each pixel
  /// the nearest colour of it.
  void SetPixelFormat(TPixelFormat format);

  /// The colour of a pixel, 0x00BBGGRR; x, y from the top left.
  TColor Pixel(int x, int y) const;
  /// A colour of a format with a table is stored as its nearest entry.
  void SetPixel(int x, int y, TColor color);
  // The colour table of a picture of up to 8 bits, else empty.
  const std::vector<TColor>& Palette() const { return FPalette; }
  void SetPalette(std::vector<TColor> palette);

  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool value) { FTransparent = value; }
  /// The colour left out when Transparent is set. By default the colour of
  /// the bottom left pixel, as pictures are drawn.
  TColor TransparentColor() const;
  void SetTransparentColor(TColor value) { FTransparentColor = value; }
  /// Whether the pixel is left out when the picture is drawn.
  bool IsTransparentPixel(int x, int y) const;

  /// Raises EInvalidGraphic with the reason when the data is no BMP of a
  /// format that is read; the picture is then unchanged.
  void LoadFromBytes(std::string_view data);
  std::string SaveToBytes() const;

  void Assign(const TPersistent* source) override;
  /// Form files hold the picture as its BMP bytes, the defined property
  /// Data (written by the streaming layer, streaming/BitmapFile.cpp).
  void DefineProperties(TFiler& filer) override;
  friend bool operator==(const TBitmap& a, const TBitmap& b);

 private:
  int Index(TColor color) const;

  int FWidth = 0;
  int FHeight = 0;
  TPixelFormat FPixelFormat = pf24bit;
  std::vector<TColor> FPalette;
  /// One entry a pixel, row by row from the top: a colour table index for
  /// formats with a table, else the colour.
  std::vector<uint32_t> FPixels;
  bool FTransparent = false;
  TColor FTransparentColor = clDefault;
};

bool operator==(const TBitmap& a, const TBitmap& b);

}  // namespace tastora

TASTORA_API_END
