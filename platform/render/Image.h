#pragma once

#include <cairo.h>

#include <string>

#include "tastora/platform/core/Export.h"
#include "tastora/platform/graphics/Color.h"

TASTORA_API_BEGIN

namespace tastora {

/// A picture in memory (32-bit RGB, Cairo's image surface) that the renderer
/// draws into and that can be written to and read from PNG.
class TImage {
 public:
  /// A width x height picture, every pixel black.
  TImage(int width, int height);
  // Takes over a surface reference (an image surface).
  explicit TImage(cairo_surface_t* surface);
  ~TImage();
  TImage(TImage&& other) noexcept;
  TImage& operator=(TImage&& other) noexcept;
  TImage(const TImage&) = delete;
  TImage& operator=(const TImage&) = delete;

  int Width() const;
  int Height() const;
  cairo_surface_t* Surface() const { return FSurface; }

  // The colour of a pixel as 0x00BBGGRR; raises for a point outside.
  TColor Pixel(int x, int y) const;
  void Fill(TColor color);

  /// The picture as the bytes of a PNG file.
  std::string ToPng() const;
  /// Replaces the file whole, or raises EFCreateError and keeps the old
  /// content when it cannot be written.
  void SaveToPng(const std::string& fileName) const;
  /// Raises EFOpenError when the file cannot be read as PNG.
  static TImage LoadFromPng(const std::string& fileName);

 private:
  cairo_surface_t* FSurface = nullptr;
};

}  // namespace tastora

TASTORA_API_END
