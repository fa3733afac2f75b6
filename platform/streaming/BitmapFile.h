#pragma once
// Bitmaps as files: read whole, and written so that a failed write keeps
// the old file.

#include <string>

#include "tastora/platform/graphics/Bitmap.h"

namespace tastora {

// Raises EFOpenError when the file cannot be read, EInvalidGraphic when it
// is no bitmap; the bitmap is then unchanged.
void LoadBitmapFromFile(TBitmap& bitmap, const std::string& fileName);
void SaveBitmapToFile(const TBitmap& bitmap, const std::string& fileName);

}  // namespace tastora
