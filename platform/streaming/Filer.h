#pragma once
// The form-stream filers: TReader and TWriter move tagged values (integers,
// strings, booleans, lists, identifiers, sets, ...) through a buffer to and
// from a stream. The tags and their payloads are fixed to the byte, so that
// form data and layout files written by one side read on the other.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/streaming/Stream.h"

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

// The platform's name of a tag ("vaInt8"); "" for a byte that is no tag.
std::string ValueTypeName(uint8_t tag);

class TReader;
class TWriter;
using TReaderProc = std::function<void(TReader&)>;
using TWriterProc = std::function<void(TWriter&)>;

// The common part of reader and writer: the stream, the buffer and the
// defined properties of persistent objects.
class TFiler : public TObject {
  TASTORA_CLASS(TFiler, TObject)
 public:
  static constexpr int kDefaultBufferSize = 1024;

  TFiler(TStream& stream, int bufSize);

  TStream& Stream() const { return *FStream; }

  // A property that an object stores by procedures of its own rather than
  // as a published property. The reader calls readProc when the property
  // it is reading has that name; the writer writes the name and calls
  // writeProc when hasData holds.
  virtual void DefineProperty(const std::string& name, const TReaderProc& readProc,
                              const TWriterProc& writeProc, bool hasData) = 0;
  // The same for properties of raw bytes; the procedures move the bytes
  // themselves (stored as vaBinary).
  using TStreamProc = std::function<void(TStream&)>;
  virtual void DefineBinaryProperty(const std::string& name, const TStreamProc& readData,
                                    const TStreamProc& writeData, bool hasData) = 0;

  // Gives the stream its true position (the reader hands back what it read
  // ahead, the writer writes out what it holds).
  virtual void FlushBuffer() = 0;

 protected:
  TStream* FStream;
  std::vector<char> FBuffer;
  int FBufPos = 0;
  int FBufEnd = 0;
};

class TReader : public TFiler {
  TASTORA_CLASS(TReader, TFiler)
 public:
  TReader(TStream& stream, int bufSize = kDefaultBufferSize);
  // Leaves the stream just behind the last byte read.
  ~TReader() override;

  void DefineProperty(const std::string& name, const TReaderProc& readProc, const TWriterProc& writeProc,
                      bool hasData) override;
  void DefineBinaryProperty(const std::string& name, const TStreamProc& readData, const TStreamProc& writeData,
                            bool hasData) override;
  void FlushBuffer() override;

  // The name of the property being read; a defined property of that name
  // reads its data and clears the name, so that the caller sees that the
  // property was taken.
  const std::string& PropName() const { return FPropName; }
  void SetPropName(const std::string& name) { FPropName = name; }

  // Position in the stream of the next byte to read.
  int64_t Position();
  void SetPosition(int64_t value);
  // Bytes between the position and the end of the stream.
  int64_t BytesLeft();

  // Exactly count bytes, or EReadError.
  void Read(void* buffer, int64_t count);

  TValueType ReadValue();
  // The next tag, not taken.
  TValueType NextValue();
  void CheckValue(TValueType value);

  void ReadListBegin() { CheckValue(vaList); }
  bool EndOfList() { return NextValue() == vaNull; }
  void ReadListEnd() { CheckValue(vaNull); }

  // vaInt8, vaInt16 or vaInt32, sign-extended.
  int32_t ReadInteger();
  // Also vaInt64.
  int64_t ReadInt64();
  // vaString, vaLString; vaWString and vaUTF8String converted to the code
  // page.
  std::string ReadString();
  // One byte: vaTrue is True, any other is False.
  bool ReadBoolean();
  // vaIdent, and the words that have tags of their own: False, True, nil,
  // Null.
  std::string ReadIdent();
  // A short string without a tag: one length byte and the bytes.
  std::string ReadStr();
  // vaSet: the names of the members.
  std::vector<std::string> ReadSet();
  // vaExtended, or an integer.
  long double ReadFloat();
  float ReadSingle();
  // The stored value: the amount times 10000.
  int64_t ReadCurrency();
  double ReadDate();
  std::string ReadBinary();
  // Takes one whole value of any kind, lists and collections included.
  void SkipValue();
  // Takes one property: its name (ReadStr) and its value.
  void SkipProperty();

 private:
  bool Fill();
  int ReadByte();
  void SkipBytes(int64_t count);
  int64_t ReadLength32();
  void CheckLength(int64_t length, int64_t unit);
  [[noreturn]] static void InvalidValue();

  std::string FPropName;
};

class TWriter : public TFiler {
  TASTORA_CLASS(TWriter, TFiler)
 public:
  TWriter(TStream& stream, int bufSize = kDefaultBufferSize);
  // Writes out what it still holds. An error there cannot leave the
  // destructor; call FlushBuffer first to see it.
  ~TWriter() override;

  void DefineProperty(const std::string& name, const TReaderProc& readProc, const TWriterProc& writeProc,
                      bool hasData) override;
  void DefineBinaryProperty(const std::string& name, const TStreamProc& readData, const TStreamProc& writeData,
                            bool hasData) override;
  void FlushBuffer() override;

  // Prefix of the names of defined properties ("Keys." for the properties
  // of the object held by the published property Keys).
  const std::string& PropPath() const { return FPropPath; }
  void SetPropPath(const std::string& path) { FPropPath = path; }
  void WritePropName(const std::string& name);

  int64_t Position();
  void Write(const void* buffer, int64_t count);

  void WriteValue(TValueType value);
  void WriteListBegin() { WriteValue(vaList); }
  void WriteListEnd() { WriteValue(vaNull); }
  // vaInt8 for -128..127, vaInt16 for -32768..32767, else vaInt32.
  void WriteInteger(int32_t value);
  // As WriteInteger within 32 bits, vaInt64 beyond.
  void WriteInt64(int64_t value);
  // vaString up to 255 bytes, vaLString beyond.
  void WriteString(const std::string& value);
  void WriteBoolean(bool value);
  // False, True, nil and Null get their own tags; other words vaIdent.
  void WriteIdent(const std::string& ident);
  // A short string without a tag; more than 255 bytes is EWriteError.
  void WriteStr(const std::string& value);
  void WriteSet(const std::vector<std::string>& members);
  void WriteFloat(long double value);
  void WriteSingle(float value);
  void WriteCurrency(int64_t scaled);
  void WriteDate(double value);
  void WriteBinary(const std::string& bytes);

 private:
  void WriteByte(uint8_t b);

  std::string FPropPath;
};

}  // namespace tastora
