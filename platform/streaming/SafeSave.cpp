#include "tastora/platform/streaming/SafeSave.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "tastora/platform/core/Exceptions.h"

namespace tastora {

namespace {

[[noreturn]] void CannotCreate(const std::string& fileName, int error) {
  throw EFCreateError("Cannot create file \"" + fileName + "\". " + std::strerror(error));
}

// The file that the name stands for: a symbolic link is saved through, not
// replaced by a plain file.
std::string TargetOf(const std::string& fileName) {
  std::error_code ec;
  if (std::filesystem::is_symlink(fileName, ec)) {
    auto resolved = std::filesystem::weakly_canonical(fileName, ec);
    if (!ec) return resolved.string();
  }
  return fileName;
}

mode_t ModeFor(const std::string& target) {
  struct stat st {};
  if (::stat(target.c_str(), &st) == 0) return st.st_mode & 07777;
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Writes straight into the file, emptying it first, as creating it does.
void WriteInPlace(const std::string& fileName, const std::function<void(TStream&)>& write) {
  TFileStream file(fileName, fmCreate);
  write(file);
}

}  // namespace

void SaveFileWhole(const std::string& fileName, const std::function<void(TStream&)>& write) {
  const std::string target = TargetOf(fileName);
  // What creating the file in place would refuse is refused here too: a
  // directory, or a file that may not be written.
  struct stat st {};
  const bool exists = ::stat(target.c_str(), &st) == 0;
  if (exists) {
    if (S_ISDIR(st.st_mode)) CannotCreate(fileName, EISDIR);
    if (::access(target.c_str(), W_OK) != 0) CannotCreate(fileName, errno);
    // A device or a pipe has no content to keep and cannot be renamed over.
    if (!S_ISREG(st.st_mode)) return WriteInPlace(fileName, write);
  }
  std::string temp = target + ".~XXXXXX";
  int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    // No room for a file beside it (a folder that may not be written, a
    // name at the length limit): a file that may be written is written in
    // place, as creating it would, rather than refused.
    if (exists) return WriteInPlace(fileName, write);
    CannotCreate(fileName, errno);
  }
  ::fchmod(fd, ModeFor(target));
  ::close(fd);
  try {
    {
      TFileStream file(temp, fmOpenReadWrite);
      write(file);
      if (::fsync(file.Handle()) != 0) throw EWriteError("Cannot write file \"" + fileName + "\". " + std::strerror(errno));
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) CannotCreate(fileName, errno);
  } catch (...) {
    ::unlink(temp.c_str());
    throw;
  }
}

void SaveBytesWhole(const std::string& fileName, const std::string& bytes) {
  SaveFileWhole(fileName, [&](TStream& out) { out.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size())); });
}

std::string LoadBytes(const std::string& fileName) {
  TMemoryStream stream;
  stream.LoadFromFile(fileName);
  return stream.Bytes();
}

}  // namespace tastora
