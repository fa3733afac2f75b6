#pragma once
// Streams of bytes: the abstract TStream, a stream in memory and a stream
// on a file. Readers and writers of the form streams work on them.

#include <cstdint>
#include <string>

#include "tastora/platform/core/Export.h"
#include "tastora/platform/core/Object.h"

TASTORA_API_BEGIN

namespace tastora {

enum TSeekOrigin : uint8_t { soBeginning, soCurrent, soEnd };

// Open modes of TFileStream. fmCreate creates the file or empties it.
constexpr uint16_t fmOpenRead = 0x0000;
constexpr uint16_t fmOpenWrite = 0x0001;
constexpr uint16_t fmOpenReadWrite = 0x0002;
constexpr uint16_t fmCreate = 0xFFFF;

/// A sequence of bytes with a position, read and written in blocks; the
/// form and layout readers and writers work on any stream.
class TStream : public TObject {
  TASTORA_CLASS(TStream, TObject)
 public:
  // Move up to count bytes; return how many moved (fewer at the end).
  virtual int64_t Read(void* buffer, int64_t count) = 0;
  virtual int64_t Write(const void* buffer, int64_t count) = 0;
  /// Returns the new position.
  virtual int64_t Seek(int64_t offset, TSeekOrigin origin) = 0;

  // Move exactly count bytes or raise EReadError / EWriteError.
  void ReadBuffer(void* buffer, int64_t count);
  void WriteBuffer(const void* buffer, int64_t count);

  int64_t Position() { return Seek(0, soCurrent); }
  void SetPosition(int64_t value) { Seek(value, soBeginning); }
  virtual int64_t Size();
  virtual void SetSize(int64_t value);

  /// Copies count bytes from source at its position (all of it from its
  /// start when count is 0); returns the count copied.
  int64_t CopyFrom(TStream& source, int64_t count);
};

/// A stream held in memory; it grows as it is written.
class TMemoryStream : public TStream {
  TASTORA_CLASS(TMemoryStream, TStream)
 public:
  TMemoryStream() = default;
  /// A stream holding bytes, positioned at its start.
  explicit TMemoryStream(std::string bytes) : FData(std::move(bytes)) {}

  int64_t Read(void* buffer, int64_t count) override;
  int64_t Write(const void* buffer, int64_t count) override;
  int64_t Seek(int64_t offset, TSeekOrigin origin) override;
  int64_t Size() override { return static_cast<int64_t>(FData.size()); }
  void SetSize(int64_t value) override;

  const char* Memory() const { return FData.data(); }
  // The whole content as a byte string.
  const std::string& Bytes() const { return FData; }
  void Clear();

  void LoadFromStream(TStream& source);
  void LoadFromFile(const std::string& fileName);
  void SaveToStream(TStream& dest);
  void SaveToFile(const std::string& fileName);

 private:
  std::string FData;
  int64_t FPosition = 0;
};

/// A stream on a file. Opening (fmOpenRead, fmOpenWrite, fmOpenReadWrite)
/// raises EFOpenError, creating (fmCreate) EFCreateError, each naming the
/// file and the system's reason.
class TFileStream : public TStream {
  TASTORA_CLASS(TFileStream, TStream)
 public:
  TFileStream(const std::string& fileName, uint16_t mode);
  ~TFileStream() override;

  int64_t Read(void* buffer, int64_t count) override;
  int64_t Write(const void* buffer, int64_t count) override;
  int64_t Seek(int64_t offset, TSeekOrigin origin) override;
  void SetSize(int64_t value) override;

  const std::string& FileName() const { return FFileName; }
  int Handle() const { return FHandle; }
  /// The system's error code of the last read or write that moved fewer
  /// bytes than asked (0 for the end of the file), so that a caller can
  /// tell why.
  int LastError() const { return FLastError; }

 private:
  std::string FFileName;
  int FHandle = -1;
  int FLastError = 0;
};

}  // namespace tastora

TASTORA_API_END
