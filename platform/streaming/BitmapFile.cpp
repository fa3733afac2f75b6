#include "tastora/platform/streaming/BitmapFile.h"

#include "tastora/platform/streaming/SafeSave.h"

namespace tastora {

void LoadBitmapFromFile(TBitmap& bitmap, const std::string& fileName) { bitmap.LoadFromBytes(LoadBytes(fileName)); }

void SaveBitmapToFile(const TBitmap& bitmap, const std::string& fileName) {
  SaveBytesWhole(fileName, bitmap.SaveToBytes());
}

}  // namespace tastora
