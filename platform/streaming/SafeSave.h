#pragma once
// Saving a file so that it is replaced whole or not at all: the content
// goes to a new file beside it, which then takes the file's name.

#include <functional>
#include <string>

#include "tastora/platform/streaming/Stream.h"

namespace tastora {

// Calls write with a stream on a fresh file in the directory of fileName,
// then puts that file in place of fileName. When write raises, or the file
// cannot be written or renamed, the fresh file is removed, fileName keeps
// its old content and the error reaches the caller. A name that cannot be
// created raises EFCreateError naming fileName.
void SaveFileWhole(const std::string& fileName, const std::function<void(TStream&)>& write);
// The same for bytes already at hand.
void SaveBytesWhole(const std::string& fileName, const std::string& bytes);
// The whole content of a file; raises EFOpenError when it cannot be read.
std::string LoadBytes(const std::string& fileName);

}  // namespace tastora
