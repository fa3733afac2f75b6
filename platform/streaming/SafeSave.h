#pragma once
// Saving a file so that it is replaced whole or not at all: the content
// goes to a new file beside it, which then takes the file's name.

#include <functional>
#include <string>

#include "tastora/platform/core/Export.h"
#include "tastora/platform/streaming/Stream.h"

TASTORA_API_BEGIN

namespace tastora {

/// Calls write with a stream on a fresh file in the directory of fileName,
/// then puts that file in place of fileName and makes both the content and
/// the rename reach the disk. The new file keeps the old one's mode, and
/// its owner and group when root saves. When write raises, or the file
/// cannot be written or renamed, the fresh file is removed, fileName keeps
/// its old content and the error reaches the caller; a write error keeps
/// the stream's message and adds the file and the system's reason. Where
/// no fresh file can be made beside fileName, EFCreateError names fileName
/// and the reason, and the old file stays as it was. Temporary files that
/// killed saves of fileName left behind are removed.
void SaveFileWhole(const std::string& fileName, const std::function<void(TStream&)>& write);
/// The same for bytes already at hand.
void SaveBytesWhole(const std::string& fileName, const std::string& bytes);
/// The whole content of a file; raises EFOpenError when it cannot be read.
std::string LoadBytes(const std::string& fileName);

}  // namespace tastora

TASTORA_API_END
