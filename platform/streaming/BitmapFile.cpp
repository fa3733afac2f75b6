/*
 * Moves bitmaps between their byte form and files or form streams. LoadFromBytes and SaveToBytes
 * do the conversion on both routes, so a file and the "Data" property carry the same bytes.
 */
#include "tastora/platform/streaming/BitmapFile.h"

#include "tastora/platform/streaming/Filer.h"
#include "tastora/platform/streaming/SafeSave.h"
#include "tastora/platform/streaming/Stream.h"

namespace tastora {

void LoadBitmapFromFile(TBitmap& bitmap, const std::string& fileName) { bitmap.LoadFromBytes(LoadBytes(fileName)); }

void SaveBitmapToFile(const TBitmap& bitmap, const std::string& fileName) {
  SaveBytesWhole(fileName, bitmap.SaveToBytes());
}

void TBitmap::DefineProperties(TFiler& filer) {
  filer.DefineBinaryProperty(
      "Data",
      [this](TStream& stream) {
        // Takes everything from the current position to the end, so the stream must hold nothing
        // after the bitmap.
        std::string bytes(static_cast<size_t>(stream.Size() - stream.Position()), '\0');
        stream.ReadBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
        LoadFromBytes(bytes);
      },
      [this](TStream& stream) {
        std::string bytes = SaveToBytes();
        stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
      },
      !Empty());
}

}  // namespace tastora
