/*
 * Holds one Cairo image surface and offers pixel reading, filling and PNG input and output on it.
 * A surface is either made blank at a given size or loaded from a file, and belongs to one TImage,
 * which destroys it; moving hands it on and leaves null behind. Cairo reports failure through a
 * status, which is turned into an exception here.
 */
#include "tastora/platform/render/Image.h"

#include <cstdint>
#include <utility>

#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/streaming/SafeSave.h"

namespace tastora {

namespace {
// Cairo's own words say why a surface failed; the caller's error names the
// file.
std::string Reason(cairo_status_t status) { return cairo_status_to_string(status); }
}  // namespace

TImage::TImage(int width, int height) {
  if (width <= 0 || height <= 0) throw Exception("an image needs a positive size, not " + std::to_string(width) +
                                                 " x " + std::to_string(height));
  FSurface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_status_t status = cairo_surface_status(FSurface);
  if (status != CAIRO_STATUS_SUCCESS) {
    // Cairo returns an error surface rather than null, and the destructor does not run when a
    // constructor throws, so it is released here.
    cairo_surface_destroy(FSurface);
    FSurface = nullptr;
    throw Exception("cannot make a " + std::to_string(width) + " x " + std::to_string(height) +
                    " image: " + Reason(status));
  }
}

// Takes over the caller's reference without adding one.
TImage::TImage(cairo_surface_t* surface) : FSurface(surface) {}

TImage::~TImage() {
  if (FSurface != nullptr) cairo_surface_destroy(FSurface);
}

TImage::TImage(TImage&& other) noexcept : FSurface(std::exchange(other.FSurface, nullptr)) {}

TImage& TImage::operator=(TImage&& other) noexcept {
  // Without this test, moving an image onto itself would destroy the surface it keeps.
  if (this != &other) {
    if (FSurface != nullptr) cairo_surface_destroy(FSurface);
    FSurface = std::exchange(other.FSurface, nullptr);
  }
  return *this;
}

int TImage::Width() const { return cairo_image_surface_get_width(FSurface); }
int TImage::Height() const { return cairo_image_surface_get_height(FSurface); }

TColor TImage::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= Width() || y >= Height())
    throw Exception("pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") lies outside the image");
  // Drawing still pending in Cairo must reach memory before the bytes are read directly.
  cairo_surface_flush(FSurface);
  // Rows are stride bytes apart, which may be more than four times the width.
  const unsigned char* row = cairo_image_surface_get_data(FSurface) + y * cairo_image_surface_get_stride(FSurface);
  // For example, 0x00112233 (red 0x11) comes back as 0x00332211.
  uint32_t argb = reinterpret_cast<const uint32_t*>(row)[x];
  // Cairo keeps 0xAARRGGBB in native order; the platform's colours are
  // 0x00BBGGRR.
  return static_cast<TColor>(((argb >> 16) & 0xFF) | (argb & 0xFF00) | ((argb & 0xFF) << 16));
}

void TImage::Fill(TColor color) {
  cairo_t* cr = cairo_create(FSurface);
  int32_t rgb = ColorToRGB(color);
  // Cairo takes channels from 0 to 1: 51 becomes 0.2.
  cairo_set_source_rgb(cr, GetRValue(rgb) / 255.0, GetGValue(rgb) / 255.0, GetBValue(rgb) / 255.0);
  cairo_paint(cr);
  cairo_destroy(cr);
}

std::string TImage::ToPng() const {
  std::string bytes;
  // Cairo calls this with one chunk after another; it captures nothing, so that it converts to a C
  // callback, and finds the string through closure.
  auto append = [](void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
  };
  cairo_status_t status = cairo_surface_write_to_png_stream(FSurface, append, &bytes);
  if (status != CAIRO_STATUS_SUCCESS) throw Exception("cannot encode the image as PNG: " + Reason(status));
  return bytes;
}

// The PNG is complete in memory before saving starts, so an encoding error is raised before
// SaveBytesWhole is called.
void TImage::SaveToPng(const std::string& fileName) const { SaveBytesWhole(fileName, ToPng()); }

TImage TImage::LoadFromPng(const std::string& fileName) {
  cairo_surface_t* surface = cairo_image_surface_create_from_png(fileName.c_str());
  cairo_status_t status = cairo_surface_status(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    // No TImage owns the surface yet, so it is released before the throw.
    cairo_surface_destroy(surface);
    throw EFOpenError("Cannot open file \"" + fileName + "\". " + Reason(status));
  }
  return TImage(surface);
}

}  // namespace tastora
