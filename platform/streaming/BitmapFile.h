#pragma once
// Bitmaps as files: read whole, and written so that a failed write keeps
// the old file.

#include <string>

#include "tastora/platform/core/Export.h"
#include "tastora/platform/graphics/Bitmap.h"

TASTORA_API_BEGIN

namespace tastora {

/// Raises EFOpenError when the file cannot be read, EInvalidGraphic when it
/// is no bitmap; the bitmap is then unchanged.
void LoadBitmapFromFile(TBitmap& bitmap, const std::string& fileName);
void SaveBitmapToFile(const TBitmap& bitmap, const std::string& fileName);

}  // namespace tastora

TASTORA_API_END
