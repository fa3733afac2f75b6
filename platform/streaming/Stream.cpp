/*
 * Implements byte streams in memory and on POSIX file descriptors. Derived classes supply Read,
 * Write and Seek; the base builds exact transfers, size and copying on them. Read and Write report
 * a short transfer by their count, and ReadBuffer and WriteBuffer turn that into an exception. The
 * file stream also keeps the system's error code, so a caller that catches the exception can still
 * learn the reason.
 */
#include "tastora/platform/streaming/Stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "tastora/platform/core/Exceptions.h"

namespace tastora {

namespace {
std::string SystemReason(int error) { return std::strerror(error); }
}  // namespace

// ---- TStream

void TStream::ReadBuffer(void* buffer, int64_t count) {
  // Read is called once, so an override has to loop over partial transfers itself, as TFileStream
  // does. A count of zero or less does nothing.
  if (count > 0 && Read(buffer, count) != count) throw EReadError("Stream read error");
}

void TStream::WriteBuffer(const void* buffer, int64_t count) {
  if (count > 0 && Write(buffer, count) != count) throw EWriteError("Stream write error");
}

// Measures by seeking to the end and back, so it needs a stream that can seek; the position is
// restored afterwards.
int64_t TStream::Size() {
  int64_t here = Seek(0, soCurrent);
  int64_t size = Seek(0, soEnd);
  Seek(here, soBeginning);
  return size;
}

void TStream::SetSize(int64_t) { throw EStreamError("Stream size cannot be changed"); }

// A count of 0 rewinds source and copies all of it. Data moves in blocks of 64 KB: 150000 bytes go
// as 65536, 65536 and 18928. If source runs short, the blocks before that are already written.
int64_t TStream::CopyFrom(TStream& source, int64_t count) {
  if (count == 0) {
    source.SetPosition(0);
    count = source.Size();
  }
  char buffer[64 * 1024];
  int64_t left = count;
  while (left > 0) {
    int64_t n = std::min<int64_t>(left, sizeof buffer);
    source.ReadBuffer(buffer, n);
    WriteBuffer(buffer, n);
    left -= n;
  }
  return count;
}

// ---- TMemoryStream

int64_t TMemoryStream::Read(void* buffer, int64_t count) {
  int64_t size = Size();
  // Seek may have left the position past the end; this test keeps size - FPosition positive below.
  // With size 10 and position 8, asking for 5 bytes gives 2.
  if (count <= 0 || FPosition >= size) return 0;
  int64_t n = std::min(count, size - FPosition);
  std::memcpy(buffer, FData.data() + FPosition, static_cast<size_t>(n));
  FPosition += n;
  return n;
}

int64_t TMemoryStream::Write(const void* buffer, int64_t count) {
  if (count <= 0) return 0;
  int64_t end = FPosition + count;
  // Grows only when the write passes the end; otherwise bytes are overwritten in place. A gap left
  // by seeking past the end fills with zeros: size 4, position 6 and count 2 give size 8, with
  // bytes 4 and 5 zero.
  if (end > Size()) FData.resize(static_cast<size_t>(end));
  std::memcpy(FData.data() + FPosition, buffer, static_cast<size_t>(count));
  FPosition = end;
  return count;
}

// A target past the end is allowed and does not grow the data until something is written. A
// negative target raises and leaves the position as it was.
int64_t TMemoryStream::Seek(int64_t offset, TSeekOrigin origin) {
  int64_t base = origin == soBeginning ? 0 : origin == soCurrent ? FPosition : Size();
  int64_t target = base + offset;
  if (target < 0) throw EStreamError("Stream seek error");
  FPosition = target;
  return FPosition;
}

void TMemoryStream::SetSize(int64_t value) {
  if (value < 0) throw EStreamError("Stream size cannot be negative");
  FData.resize(static_cast<size_t>(value));
  // Shrinking must not leave the position beyond the new end.
  if (FPosition > value) FPosition = value;
}

void TMemoryStream::Clear() {
  FData.clear();
  FPosition = 0;
}

void TMemoryStream::LoadFromStream(TStream& source) {
  source.SetPosition(0);
  int64_t size = source.Size();
  // Reads into a separate string first, so a failed read leaves the old content and position
  // unchanged.
  std::string data(static_cast<size_t>(size), '\0');
  source.ReadBuffer(data.data(), size);
  FData = std::move(data);
  FPosition = 0;
}

void TMemoryStream::LoadFromFile(const std::string& fileName) {
  TFileStream file(fileName, fmOpenRead);
  LoadFromStream(file);
}

// Writes the whole content whatever the position is, and does not move it.
void TMemoryStream::SaveToStream(TStream& dest) { dest.WriteBuffer(FData.data(), Size()); }

void TMemoryStream::SaveToFile(const std::string& fileName) {
  // fmCreate empties an existing file before the first byte is written; SaveFileWhole is for
  // callers that must keep the old content on failure.
  TFileStream file(fileName, fmCreate);
  SaveToStream(file);
}

// ---- TFileStream

namespace {

// Why a file that opened is no file to read: a folder, a pipe, a device.
const char* NotAFileReason(mode_t mode) {
  if (S_ISDIR(mode)) return nullptr;  // told by its error code
  if (S_ISFIFO(mode)) return "It is a named pipe (FIFO), not a regular file";
  if (S_ISSOCK(mode)) return "It is a socket, not a regular file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "It is a device, not a regular file";
  return "It is not a regular file";
}

// Opening never waits: a pipe without a writer (or reader) would hold the
// open until one comes. The descriptor blocks again for reading and writing.
int OpenNow(const std::string& fileName, int flags, mode_t mode = 0) {
  int fd = ::open(fileName.c_str(), flags | O_NONBLOCK | O_CLOEXEC, mode);
  // Clears only O_NONBLOCK and keeps the other flags. After a failed open no further call is made,
  // so errno still holds the reason for the caller.
  if (fd >= 0) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

}  // namespace

TFileStream::TFileStream(const std::string& fileName, uint16_t mode) : FFileName(fileName) {
  // Must be tested before the access bits are taken: fmCreate & 3 is 3, which would fall through
  // to read-only access below.
  if (mode == fmCreate) {
    FHandle = OpenNow(fileName, O_RDWR | O_CREAT | O_TRUNC, 0666);
    if (FHandle < 0)
      throw EFCreateError("Cannot create file \"" + fileName + "\". " + SystemReason(errno));
    return;
  }
  int access = (mode & 3) == fmOpenWrite ? O_WRONLY : (mode & 3) == fmOpenReadWrite ? O_RDWR : O_RDONLY;
  FHandle = OpenNow(fileName, access);
  // Saved at once, because the calls that follow may change errno.
  int error = errno;
  std::string reason;
  if (FHandle >= 0) {
    // Only regular files are read: a directory reads nothing on this
    // system, and a pipe or a device may never end.
    struct stat st {};
    // A directory is refused in every access mode, other special files only when opened for
    // reading alone.
    if (::fstat(FHandle, &st) == 0 && !S_ISREG(st.st_mode) && (access == O_RDONLY || S_ISDIR(st.st_mode))) {
      ::close(FHandle);
      // The destructor does not run when a constructor throws, so the descriptor is closed here;
      // -1 then leads to the common throw below.
      FHandle = -1;
      error = EISDIR;
      if (const char* why = NotAFileReason(st.st_mode)) reason = why;
    }
  }
  if (FHandle < 0)
    throw EFOpenError("Cannot open file \"" + fileName + "\". " + (reason.empty() ? SystemReason(error) : reason));
}

TFileStream::~TFileStream() {
  if (FHandle >= 0) ::close(FHandle);
}

// Repeats partial reads until count is reached or the file ends, and retries a call interrupted by
// a signal. At the end of the file FLastError becomes 0, which tells it from a real error.
int64_t TFileStream::Read(void* buffer, int64_t count) {
  int64_t done = 0;
  auto* p = static_cast<char*>(buffer);
  while (done < count) {
    ssize_t n = ::read(FHandle, p + done, static_cast<size_t>(count - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      FLastError = n < 0 ? errno : 0;
      break;
    }
    done += n;
  }
  return done;
}

int64_t TFileStream::Write(const void* buffer, int64_t count) {
  int64_t done = 0;
  const auto* p = static_cast<const char*>(buffer);
  while (done < count) {
    ssize_t n = ::write(FHandle, p + done, static_cast<size_t>(count - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write that moves nothing sets no errno, so it is reported as a full disk.
      FLastError = n < 0 ? errno : ENOSPC;
      break;
    }
    done += n;
  }
  return done;
}

int64_t TFileStream::Seek(int64_t offset, TSeekOrigin origin) {
  int whence = origin == soBeginning ? SEEK_SET : origin == soCurrent ? SEEK_CUR : SEEK_END;
  off_t r = ::lseek(FHandle, static_cast<off_t>(offset), whence);
  if (r < 0) throw EStreamError("Stream seek error on \"" + FFileName + "\". " + SystemReason(errno));
  return r;
}

void TFileStream::SetSize(int64_t value) {
  if (::ftruncate(FHandle, static_cast<off_t>(value)) != 0)
    throw EStreamError("Cannot change the size of \"" + FFileName + "\". " + SystemReason(errno));
  // ftruncate leaves the file offset alone, so it is pulled back here, as TMemoryStream does.
  if (Position() > value) Seek(value, soBeginning);
}

}  // namespace tastora
