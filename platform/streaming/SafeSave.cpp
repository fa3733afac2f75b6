#include "tastora/platform/streaming/SafeSave.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "tastora/platform/core/Exceptions.h"

namespace tastora {

namespace {

std::string Quoted(const std::string& fileName) { return "\"" + fileName + "\""; }

[[noreturn]] void CannotCreate(const std::string& fileName, const std::string& reason) {
  throw EFCreateError("Cannot create file " + Quoted(fileName) + ". " + reason);
}

[[noreturn]] void CannotCreate(const std::string& fileName, int error) { CannotCreate(fileName, std::strerror(error)); }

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

std::string FolderOf(const std::string& target) {
  std::string folder = std::filesystem::path(target).parent_path().string();
  return folder.empty() ? "." : folder;
}

mode_t ModeFor(const struct stat* existing) {
  if (existing != nullptr) return existing->st_mode & 07777;
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// A save's temporary file is "<target>.~<process id>.<six characters>":
// what a save that was killed left behind is known by its target and by a
// process that no longer runs. A name too long to take that ending gets a
// short one in the same folder instead, ".~<its hash>.<process id>.<six
// characters>", known by its target all the same.
std::string TempPrefix(const std::string& target) {
  constexpr size_t kEnding = 2 + 10 + 1 + 6;  // ".~", a process id, ".", XXXXXX
  std::filesystem::path path(target);
  std::string name = path.filename().string();
  if (name.size() + kEnding <= NAME_MAX) return target + ".~";
  uint64_t hash = 14695981039346656037ull;  // FNV-1a of the name
  for (unsigned char c : name) hash = (hash ^ c) * 1099511628211ull;
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return (path.parent_path() / (std::string(".~") + hex + ".")).string();
}

// Removes the temporary files of earlier saves of target whose process has
// ended, so that a killed save leaves nothing behind for long.
void RemoveLeftovers(const std::string& target) {
  const std::string folder = FolderOf(target);
  const std::string prefix = std::filesystem::path(TempPrefix(target)).filename().string();
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  while (const dirent* entry = ::readdir(dir)) {
    std::string name = entry->d_name;
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    // The process id, a dot, then the six characters of mkstemp.
    std::string rest = name.substr(prefix.size());
    size_t dot = rest.find('.');
    if (dot == 0 || dot == std::string::npos || rest.size() != dot + 7) continue;
    if (rest.find_first_not_of("0123456789") != dot) continue;
    pid_t pid = static_cast<pid_t>(std::strtol(rest.substr(0, dot).c_str(), nullptr, 10));
    if (pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH) continue;
    ::unlinkat(::dirfd(dir), name.c_str(), 0);
  }
  ::closedir(dir);
}

// Makes the rename itself last: the folder's entry reaches the disk.
void SyncFolder(const std::string& fileName, const std::string& target) {
  int fd = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;  // a folder that cannot be opened for reading: the rename stands
  int result = ::fsync(fd);
  int error = errno;
  ::close(fd);
  // Some file systems cannot sync a folder; that tells nothing of the file.
  if (result != 0 && error != EINVAL && error != EROFS)
    throw EWriteError("Cannot write file " + Quoted(fileName) + ". " + std::strerror(error));
}

// Writes straight into the file, emptying it first, as creating it does.
void WriteInPlace(const std::string& fileName, const std::function<void(TStream&)>& write) {
  TFileStream file(fileName, fmCreate);
  try {
    write(file);
  } catch (const EWriteError& e) {
    int error = file.LastError() != 0 ? file.LastError() : EIO;
    throw EWriteError(e.Message() + " while writing " + Quoted(fileName) + ". " + std::strerror(error));
  }
}

void WriteTemp(const std::string& fileName, const std::string& temp, const std::function<void(TStream&)>& write) {
  TFileStream file(temp, fmOpenReadWrite);
  try {
    write(file);
  } catch (const EWriteError& e) {
    // The platform's message, and which file and why.
    int error = file.LastError() != 0 ? file.LastError() : EIO;
    throw EWriteError(e.Message() + " while writing " + Quoted(fileName) + ". " + std::strerror(error));
  }
  if (::fsync(file.Handle()) != 0)
    throw EWriteError("Cannot write file " + Quoted(fileName) + ". " + std::strerror(errno));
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
  RemoveLeftovers(target);
  std::string temp = TempPrefix(target) + std::to_string(::getpid()) + ".XXXXXX";
  int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    // Without a file beside it (no free inode, a folder that may not be
    // written, a name at the length limit) the old file is kept whole
    // rather than overwritten in place.
    int error = errno;
    if (!exists) CannotCreate(fileName, error);
    CannotCreate(fileName, std::string("No temporary file can be made beside it (") + std::strerror(error) +
                               "); the file is left as it was");
  }
  ::fchmod(fd, ModeFor(exists ? &st : nullptr));
  // Root saving over another user's file leaves it that user's.
  // Root saving over another user's file leaves it that user's; should
  // that fail, the content still matters more than the owner.
  if (exists && ::geteuid() == 0) {
    [[maybe_unused]] int owned = ::fchown(fd, st.st_uid, st.st_gid);
  }
  ::close(fd);
  try {
    WriteTemp(fileName, temp, write);
    if (::rename(temp.c_str(), target.c_str()) != 0) CannotCreate(fileName, errno);
  } catch (...) {
    ::unlink(temp.c_str());
    throw;
  }
  SyncFolder(fileName, target);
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
