#pragma once
// The form-stream filers: TReader and TWriter move tagged values (integers,
// strings, booleans, lists, identifiers, sets, ...) through a buffer to and
// from a stream. The tags and their payloads are fixed to the byte, so that
// form data and layout files written by one side read on the other.

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tastora/platform/core/Export.h"
#include "tastora/platform/core/Object.h"
#include "tastora/platform/streaming/Stream.h"

TASTORA_API_BEGIN

namespace tastora {

enum TValueType : uint8_t {
  vaNull = 0,
  vaList = 1,
  vaInt8 = 2,
  vaInt16 = 3,
  vaInt32 = 4,
  vaExtended = 5,
  vaString = 6,
  vaIdent = 7,
  vaFalse = 8,
  vaTrue = 9,
  vaBinary = 10,
  vaSet = 11,
  vaLString = 12,
  vaNil = 13,
  vaCollection = 14,
  vaSingle = 15,
  vaCurrency = 16,
  vaDate = 17,
  vaWString = 18,
  vaInt64 = 19,
  vaUTF8String = 20
};

/// The platform's name of a tag ("vaInt8"); "" for a byte that is no tag.
std::string ValueTypeName(uint8_t tag);

class TReader;
class TWriter;
using TReaderProc = std::function<void(TReader&)>;
using TWriterProc = std::function<void(TWriter&)>;

/// The common part of reader and writer: the stream, the buffer and the
/// defined properties of persistent objects.
class TFiler : public TObject {
  TASTORA_CLASS(TFiler, TObject)
 public:
  static constexpr int kDefaultBufferSize = 1024;

  TFiler(TStream& stream, int bufSize);

  TStream& Stream() const { return *FStream; }

  /// A property that an object stores by procedures of its own rather than
  /// as a published property. The reader calls readProc when the property
  /// it is reading has that name; the writer writes the name and calls
  /// writeProc when hasData holds.
  virtual void DefineProperty(const std::string& name, const TReaderProc& readProc,
                              const TWriterProc& writeProc, bool hasData) = 0;
  /// The same for properties of raw bytes; the procedures move the bytes
  /// themselves (stored as vaBinary).
  using TStreamProc = std::function<void(TStream&)>;
  virtual void DefineBinaryProperty(const std::string& name, const TStreamProc& readData,
                                    const TStreamProc& writeData, bool hasData) = 0;

  /// Gives the stream its true position (the reader hands back what it read
  /// ahead, the writer writes out what it holds).
  virtual void FlushBuffer() = 0;

 protected:
  TStream* FStream;
  std::vector<char> FBuffer;
  int FBufPos = 0;
  int FBufEnd = 0;
};

/// Reads the tagged values of a form or layout stream, and components with
/// their properties; errors name the value where the stream broke.
class TReader : public TFiler {
  TASTORA_CLASS(TReader, TFiler)
 public:
  TReader(TStream& stream, int bufSize = kDefaultBufferSize);
  /// Leaves the stream just behind the last byte read.
  ~TReader() override;

  void DefineProperty(const std::string& name, const TReaderProc& readProc, const TWriterProc& writeProc,
                      bool hasData) override;
  void DefineBinaryProperty(const std::string& name, const TStreamProc& readData, const TStreamProc& writeData,
                            bool hasData) override;
  void FlushBuffer() override;

  /// The name of the property being read; a defined property of that name
  /// reads its data and clears the name, so that the caller sees that the
  /// property was taken.
  const std::string& PropName() const { return FPropName; }
  void SetPropName(const std::string& name) { FPropName = name; }

  // Position in the stream of the next byte to read.
  int64_t Position();
  void SetPosition(int64_t value);
  /// Bytes between the position and the end of the stream.
  int64_t BytesLeft();

  // Exactly count bytes, or EReadError.
  void Read(void* buffer, int64_t count) {
    if (count <= FBufEnd - FBufPos) {
      std::memcpy(buffer, FBuffer.data() + FBufPos, static_cast<size_t>(count));
      FBufPos += static_cast<int>(count);
      return;
    }
    ReadAcross(buffer, count);
  }

  TValueType ReadValue() {
    if (FBufPos < FBufEnd) return static_cast<TValueType>(static_cast<unsigned char>(FBuffer[static_cast<size_t>(FBufPos++)]));
    return ReadValueAcross();
  }
  // The next tag, not taken.
  TValueType NextValue() {
    TValueType v = ReadValue();
    --FBufPos;
    return v;
  }
  void CheckValue(TValueType value);

  void ReadListBegin() { CheckValue(vaList); }
  bool EndOfList() { return NextValue() == vaNull; }
  void ReadListEnd() { CheckValue(vaNull); }

  /// vaInt8, vaInt16 or vaInt32, sign-extended.
  int32_t ReadInteger() {
    // Most values lie whole in the buffer and are decoded there.
    if (FBufEnd - FBufPos >= 5) {
      const auto* p = reinterpret_cast<const unsigned char*>(FBuffer.data()) + FBufPos;
      switch (p[0]) {
        case vaInt8:
          FBufPos += 2;
          return static_cast<int8_t>(p[1]);
        case vaInt16:
          FBufPos += 3;
          return static_cast<int16_t>(static_cast<uint16_t>(p[1] | (p[2] << 8)));
        case vaInt32:
          FBufPos += 5;
          return static_cast<int32_t>(p[1] | (p[2] << 8) | (p[3] << 16) | (static_cast<uint32_t>(p[4]) << 24));
        default:
          break;
      }
    }
    return ReadIntegerAcross();
  }
  // Also vaInt64.
  int64_t ReadInt64();
  /// vaString, vaLString; vaWString and vaUTF8String converted to the code
  /// page.
  std::string ReadString() {
    // A short string that lies whole in the buffer is taken from there.
    if (FBufEnd - FBufPos >= 2 && FBuffer[static_cast<size_t>(FBufPos)] == vaString) {
      const int n = static_cast<unsigned char>(FBuffer[static_cast<size_t>(FBufPos) + 1]);
      if (FBufEnd - FBufPos >= 2 + n) {
        const char* p = FBuffer.data() + FBufPos + 2;
        FBufPos += 2 + n;
        return std::string(p, static_cast<size_t>(n));
      }
    }
    return ReadStringAcross();
  }
  /// One byte: vaTrue is True, any other is False.
  bool ReadBoolean() { return ReadValue() == vaTrue; }
  /// vaIdent, and the words that have tags of their own: False, True, nil,
  /// Null.
  std::string ReadIdent();
  /// A short string without a tag: one length byte and the bytes.
  std::string ReadStr();
  /// vaSet: the names of the members.
  std::vector<std::string> ReadSet();
  // vaExtended, or an integer.
  long double ReadFloat();
  float ReadSingle();
  // The stored value: the amount times 10000.
  int64_t ReadCurrency();
  double ReadDate();
  std::string ReadBinary();
  /// Takes one whole value of any kind, lists and collections included.
  void SkipValue();
  /// Takes one property: its name (ReadStr) and its value.
  void SkipProperty();

 private:
  bool Fill();
  int ReadByte();
  void ReadAcross(void* buffer, int64_t count);
  TValueType ReadValueAcross();
  int32_t ReadIntegerAcross();
  std::string ReadStringAcross();
  void SkipBytes(int64_t count);
  int64_t ReadLength32();
  void CheckLength(int64_t length, int64_t unit);
  [[noreturn]] static void InvalidValue();

  std::string FPropName;
};

/// Writes the tagged values of a form or layout stream, byte for byte as
/// TReader reads them.
class TWriter : public TFiler {
  TASTORA_CLASS(TWriter, TFiler)
 public:
  TWriter(TStream& stream, int bufSize = kDefaultBufferSize);
  /// Writes out what it still holds. An error there cannot leave the
  /// destructor; call FlushBuffer first to see it.
  ~TWriter() override;

  void DefineProperty(const std::string& name, const TReaderProc& readProc, const TWriterProc& writeProc,
                      bool hasData) override;
  void DefineBinaryProperty(const std::string& name, const TStreamProc& readData, const TStreamProc& writeData,
                            bool hasData) override;
  void FlushBuffer() override;

  /// Prefix of the names of defined properties ("Keys." for the properties
  /// of the object held by the published property Keys).
  const std::string& PropPath() const { return FPropPath; }
  void SetPropPath(const std::string& path) { FPropPath = path; }
  void WritePropName(const std::string& name);

  int64_t Position();
  void Write(const void* buffer, int64_t count) {
    if (count <= static_cast<int64_t>(FBuffer.size()) - FBufPos) {
      std::memcpy(FBuffer.data() + FBufPos, buffer, static_cast<size_t>(count));
      FBufPos += static_cast<int>(count);
      return;
    }
    WriteAcross(buffer, count);
  }

  void WriteValue(TValueType value) { WriteByte(value); }
  void WriteListBegin() { WriteValue(vaList); }
  void WriteListEnd() { WriteValue(vaNull); }
  // vaInt8 for -128..127, vaInt16 for -32768..32767, else vaInt32.
  void WriteInteger(int32_t value) {
    if (FBufPos + kMaxIntegerBytes <= static_cast<int>(FBuffer.size()))
      FBufPos = static_cast<int>(EncodeInteger(FBuffer.data() + FBufPos, value) - FBuffer.data());
    else
      WriteIntegerAcross(value);
  }
  /// As WriteInteger within 32 bits, vaInt64 beyond.
  void WriteInt64(int64_t value);
  // vaString up to 255 bytes, vaLString beyond.
  void WriteString(std::string_view value) {
    if (value.size() <= 255 && value.size() + 2 <= FBuffer.size() - static_cast<size_t>(FBufPos))
      FBufPos = static_cast<int>(EncodeString(FBuffer.data() + FBufPos, value) - FBuffer.data());
    else
      WriteStringAcross(value);
  }
  void WriteBoolean(bool value) { WriteByte(value ? vaTrue : vaFalse); }
  /// False, True, nil and Null get their own tags; other words vaIdent.
  void WriteIdent(const std::string& ident);
  // A short string without a tag; more than 255 bytes is EWriteError.
  void WriteStr(const std::string& value);
  void WriteSet(const std::vector<std::string>& members);
  void WriteFloat(long double value);
  void WriteSingle(float value);
  void WriteCurrency(int64_t scaled);
  void WriteDate(double value);
  void WriteBinary(const std::string& bytes);

  /// For callers that write many values at once: room for count bytes in
  /// the buffer (written out first when it lacks the room), or nil when
  /// count exceeds the buffer. The encoders below fill it; Commit takes the
  /// end of what they wrote.
  static constexpr int kMaxIntegerBytes = 5;
  static constexpr size_t StringBytes(size_t length) { return length <= 255 ? length + 2 : length + 5; }
  char* Reserve(size_t count) {
    if (count > FBuffer.size()) return nullptr;
    if (count > FBuffer.size() - static_cast<size_t>(FBufPos)) FlushBuffer();
    return FBuffer.data() + FBufPos;
  }
  void Commit(char* end) { FBufPos = static_cast<int>(end - FBuffer.data()); }

  /// Each writes one value as WriteInteger, WriteString (at most 2^31 - 1
  /// bytes) and WriteBoolean do, and returns the end.
  static char* EncodeInteger(char* p, int32_t value) {
    const auto u = static_cast<uint32_t>(value);
    if (value >= -128 && value <= 127) {
      p[0] = static_cast<char>(vaInt8);
      p[1] = static_cast<char>(u);
      return p + 2;
    }
    if (value >= -32768 && value <= 32767) {
      p[0] = static_cast<char>(vaInt16);
      p[1] = static_cast<char>(u);
      p[2] = static_cast<char>(u >> 8);
      return p + 3;
    }
    p[0] = static_cast<char>(vaInt32);
    for (int i = 0; i < 4; ++i) p[1 + i] = static_cast<char>(u >> (8 * i));
    return p + 5;
  }
  static char* EncodeString(char* p, std::string_view value) {
    const size_t n = value.size();
    if (n <= 255) {
      p[0] = static_cast<char>(vaString);
      p[1] = static_cast<char>(n);
      p += 2;
    } else {
      p[0] = static_cast<char>(vaLString);
      for (int i = 0; i < 4; ++i) p[1 + i] = static_cast<char>(n >> (8 * i));
      p += 5;
    }
    // Captions are a few bytes: two overlapping moves beat a loop or a
    // call for them.
    const char* s = value.data();
    if (n > 16) std::memcpy(p, s, n);
    else if (n >= 8) CopyOverlapping<8>(p, s, n);
    else if (n >= 4) CopyOverlapping<4>(p, s, n);
    else if (n > 0) p[0] = s[0], p[n / 2] = s[n / 2], p[n - 1] = s[n - 1];
    return p + n;
  }
  static char* EncodeBoolean(char* p, bool value) {
    *p = static_cast<char>(value ? vaTrue : vaFalse);
    return p + 1;
  }

 private:
  // n bytes (Width to 2 * Width) as a move of the first Width and one of
  // the last Width.
  template <size_t Width>
  static void CopyOverlapping(char* p, const char* s, size_t n) {
    std::memcpy(p, s, Width);
    std::memcpy(p + n - Width, s + n - Width, Width);
  }
  void WriteByte(uint8_t b) {
    if (FBufPos >= static_cast<int>(FBuffer.size())) FlushBuffer();
    FBuffer[static_cast<size_t>(FBufPos++)] = static_cast<char>(b);
  }
  void WriteAcross(const void* buffer, int64_t count);
  void WriteStringAcross(std::string_view value);
  void WriteIntegerAcross(int32_t value);

  std::string FPropPath;
};

}  // namespace tastora

TASTORA_API_END
