/*
 * Reads and writes the tagged binary form of component properties: a value is a tag byte followed
 * by its payload, with numbers in little-endian order. TReader and TWriter share the buffer of
 * TFiler, where FBufPos marks the next byte; the reader also keeps FBufEnd, the end of what it has
 * fetched. The reader checks lengths against the remaining data before it allocates or skips. The
 * writer picks the shortest integer or string form, and the reader accepts each of them. Until a
 * flush, the position of the underlying stream differs from that of the filer.
 */
#include "tastora/platform/streaming/Filer.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "tastora/platform/core/CodePage.h"
#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/core/SysUtils.h"

namespace tastora {

namespace {

constexpr const char* kInvalidValue = "Invalid property value";
constexpr const char* kReadError = "Stream read error";
// Corrupt data could nest lists without end; real forms nest a few levels.
constexpr int kMaxSkipDepth = 1000;

// Indexed by the tag's number, so the order must match TValueType, with vaUTF8String last.
constexpr const char* kTagNames[] = {
    "vaNull",   "vaList", "vaInt8",  "vaInt16",      "vaInt32",  "vaExtended", "vaString",
    "vaIdent",  "vaFalse", "vaTrue", "vaBinary",     "vaSet",    "vaLString",  "vaNil",
    "vaCollection", "vaSingle", "vaCurrency", "vaDate", "vaWString", "vaInt64", "vaUTF8String"};

// Assembles the number from its bytes, whatever the byte order of the host: 2C 01 gives 0x012C,
// which is 300.
uint64_t LoadLE(const unsigned char* p, int n) {
  uint64_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

void StoreLE(unsigned char* p, uint64_t v, int n) {
  for (int i = 0; i < n; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

// The 80-bit extended format: 64-bit mantissa with its integer bit, 15-bit
// exponent biased by 16383, sign. Decoded by arithmetic, so that it does
// not depend on the host's long double.
long double DecodeExtended(const unsigned char* p) {
  uint64_t mantissa = LoadLE(p, 8);
  unsigned se = static_cast<unsigned>(LoadLE(p + 8, 2));
  bool negative = (se & 0x8000) != 0;
  int exponent = static_cast<int>(se & 0x7FFF);
  long double v;
  // The shift drops the integer bit, so only the fraction tells infinity from NaN. Other values
  // are mantissa * 2^(exponent - 16383 - 63): for 1.0 the mantissa is 2^63 and the exponent 16383,
  // giving 2^63 * 2^-63. Exponent 0 marks a denormal, which is scaled as if it were 1.
  if (exponent == 0x7FFF)
    v = (mantissa << 1) == 0 ? std::numeric_limits<long double>::infinity()
                             : std::numeric_limits<long double>::quiet_NaN();
  else
    v = std::ldexp(static_cast<long double>(mantissa), (exponent == 0 ? 1 : exponent) - 16383 - 63);
  return negative ? -v : v;
}

// The inverse of DecodeExtended. The sign comes from signbit, so negative zero keeps it. For 1.0,
// frexp gives m = 0.5 and e = 1, hence field 16383 and mantissa 0.5 * 2^64 = 2^63.
void EncodeExtended(long double value, unsigned char* p) {
  unsigned sign = std::signbit(value) ? 0x8000 : 0;
  uint64_t mantissa = 0;
  int field = 0;
  if (std::isnan(value)) {
    field = 0x7FFF;
    mantissa = 0xC000000000000000ull;
  } else if (std::isinf(value)) {
    field = 0x7FFF;
    mantissa = 0x8000000000000000ull;
  } else if (value != 0) {
    int e = 0;
    long double m = std::frexp(std::fabs(value), &e);  // m in [0.5, 1)
    field = e - 1 + 16383;
    int shift = 64;
    if (field <= 0) {  // below the normal range: a denormal
      // The stored exponent stops at 0, so the mantissa moves right instead: field 0 gives shift
      // 63, field -1 gives 62. At shift 0 or less nothing is left and the value becomes zero.
      shift += field - 1;
      field = 0;
    }
    mantissa = shift > 0 ? static_cast<uint64_t>(std::ldexp(m, shift)) : 0;
  }
  StoreLE(p, mantissa, 8);
  StoreLE(p + 8, static_cast<uint64_t>(field) | sign, 2);
}

}  // namespace

// An unknown tag gives an empty name rather than reading past the table.
std::string ValueTypeName(uint8_t tag) { return tag <= vaUTF8String ? kTagNames[tag] : ""; }

// A size of zero or less falls back to the default, since an empty buffer could never be filled.
TFiler::TFiler(TStream& stream, int bufSize) : FStream(&stream), FBuffer(static_cast<size_t>(bufSize > 0 ? bufSize : kDefaultBufferSize)) {}

// ---- TReader

TReader::TReader(TStream& stream, int bufSize) : TFiler(stream, bufSize) {}

TReader::~TReader() {
  try {
    FlushBuffer();
  } catch (...) {
    // A stream that cannot seek back keeps its position; nothing to lose.
  }
}

// Moves the stream back over bytes fetched but not consumed, so its next user continues where the
// reader stopped. With 10 bytes fetched and 4 consumed it seeks by -6.
void TReader::FlushBuffer() {
  if (FBufPos < FBufEnd) FStream->Seek(-static_cast<int64_t>(FBufEnd - FBufPos), soCurrent);
  FBufPos = FBufEnd = 0;
}

// FPropName holds the name of the property being read. Only a matching definition consumes the
// value, and clearing the name afterwards marks it as taken.
void TReader::DefineProperty(const std::string& name, const TReaderProc& readProc, const TWriterProc&, bool) {
  if (readProc && SameText(name, FPropName)) {
    readProc(*this);
    FPropName.clear();
  }
}

void TReader::DefineBinaryProperty(const std::string& name, const TStreamProc& readData, const TStreamProc&,
                                   bool) {
  if (!readData || !SameText(name, FPropName)) return;
  // The whole value is taken from the reader first, so a callback that reads too little cannot
  // leave the reader in the middle of it.
  TMemoryStream data(ReadBinary());
  readData(data);
  FPropName.clear();
}

// The stream is ahead of the reader by the unread part of the buffer.
int64_t TReader::Position() { return FStream->Position() - (FBufEnd - FBufPos); }

void TReader::SetPosition(int64_t value) {
  // The buffered bytes belong to the old position and are dropped; the new position is absolute,
  // so no seek back is needed first.
  FBufPos = FBufEnd = 0;
  FStream->SetPosition(value);
}

// Counts the unread buffer and the rest of the stream; a stream positioned past its end adds
// nothing.
int64_t TReader::BytesLeft() {
  int64_t rest = FStream->Size() - FStream->Position();
  return (FBufEnd - FBufPos) + (rest > 0 ? rest : 0);
}

// Overwrites the buffer, so it may be called only once every byte in it is consumed. False means
// the stream gave no more data.
bool TReader::Fill() {
  FBufPos = 0;
  FBufEnd = static_cast<int>(FStream->Read(FBuffer.data(), static_cast<int64_t>(FBuffer.size())));
  return FBufEnd > 0;
}

// Returns the byte as 0 to 255, or -1 at the end of the data. A refill comes before the byte is
// taken, so that byte is still in the buffer and callers may step back over it with --FBufPos.
int TReader::ReadByte() {
  if (FBufPos >= FBufEnd && !Fill()) return -1;
  return static_cast<unsigned char>(FBuffer[static_cast<size_t>(FBufPos++)]);
}

// Copies what the buffer holds, then refills it or, when the remainder is at least a buffer long,
// reads directly. With 3 bytes buffered, a buffer of 10 and a count of 25, it copies 3 and reads
// 22 from the stream.
void TReader::ReadAcross(void* buffer, int64_t count) {
  auto* out = static_cast<char*>(buffer);
  while (count > 0) {
    if (FBufPos >= FBufEnd) {
      if (count >= static_cast<int64_t>(FBuffer.size())) {
        // Large blocks go straight from the stream.
        FStream->ReadBuffer(out, count);
        return;
      }
      if (!Fill()) throw EReadError(kReadError);
    }
    int64_t n = std::min<int64_t>(count, FBufEnd - FBufPos);
    std::memcpy(out, FBuffer.data() + FBufPos, static_cast<size_t>(n));
    FBufPos += static_cast<int>(n);
    out += n;
    count -= n;
  }
}

// The check comes first because a seek alone might pass the end without an error. It also rejects
// negative counts.
void TReader::SkipBytes(int64_t count) {
  CheckLength(count, 1);
  int64_t inBuffer = std::min<int64_t>(count, FBufEnd - FBufPos);
  FBufPos += static_cast<int>(inBuffer);
  // The buffer is used up by now, so the stream stands exactly at the reader's position.
  if (count > inBuffer) FStream->Seek(count - inBuffer, soCurrent);
}

void TReader::InvalidValue() { throw EReadError(kInvalidValue); }

void TReader::CheckLength(int64_t length, int64_t unit) {
  // A corrupt length must not turn into a huge allocation: no length can
  // exceed what the stream still holds.
  if (length < 0) InvalidValue();
  // Dividing the rest avoids the overflow that length * unit could cause. With 7 bytes left and a
  // unit of 2, a length of 3 passes and 4 raises.
  if (length > 0 && (length > BytesLeft() / unit)) throw EReadError(kReadError);
}

// The length is signed: FF FF FF FF becomes -1, which CheckLength then rejects.
int64_t TReader::ReadLength32() {
  unsigned char b[4];
  Read(b, 4);
  return static_cast<int32_t>(static_cast<uint32_t>(LoadLE(b, 4)));
}

TValueType TReader::ReadValueAcross() {
  int b = ReadByte();
  if (b < 0) throw EReadError(kReadError);
  return static_cast<TValueType>(b);
}

void TReader::CheckValue(TValueType value) {
  if (ReadValue() != value) {
    // Steps back over the tag, so that after the exception Position names the offending value.
    --FBufPos;
    InvalidValue();
  }
}

// Each width is cast to its signed type before widening, so FF FF under vaInt16 gives -1 and not
// 65535.
int32_t TReader::ReadIntegerAcross() {
  unsigned char b[4];
  switch (ReadValue()) {
    case vaInt8:
      Read(b, 1);
      return static_cast<int8_t>(b[0]);
    case vaInt16:
      Read(b, 2);
      return static_cast<int16_t>(static_cast<uint16_t>(LoadLE(b, 2)));
    case vaInt32:
      Read(b, 4);
      return static_cast<int32_t>(static_cast<uint32_t>(LoadLE(b, 4)));
    default:
      --FBufPos;
      InvalidValue();
  }
}

int64_t TReader::ReadInt64() {
  // Looks at the tag without consuming it, because the narrower forms are left to ReadInteger,
  // which reads the tag itself.
  if (NextValue() != vaInt64) return ReadInteger();
  ReadValue();
  unsigned char b[8];
  Read(b, 8);
  return static_cast<int64_t>(LoadLE(b, 8));
}

// Accepts every string form. vaString and vaLString bytes are returned as they are, while UTF-8
// and UTF-16 text is converted to the ANSI code page.
std::string TReader::ReadStringAcross() {
  std::string s;
  const TValueType tag = ReadValue();
  switch (tag) {
    case vaString: {
      unsigned char n;
      Read(&n, 1);
      s.resize(n);
      Read(s.data(), n);
      return s;
    }
    case vaLString:
    case vaUTF8String: {
      int64_t n = ReadLength32();
      CheckLength(n, 1);
      s.resize(static_cast<size_t>(n));
      Read(s.data(), n);
      return tag == vaUTF8String ? Utf8ToAnsi(s) : s;
    }
    case vaWString: {
      int64_t n = ReadLength32();
      // The length counts 16-bit units, not bytes, so it must be checked with a unit of 2 before
      // it is doubled.
      CheckLength(n, 2);
      std::string raw(static_cast<size_t>(n) * 2, '\0');
      Read(raw.data(), n * 2);
      std::u16string units(static_cast<size_t>(n), u'\0');
      for (size_t i = 0; i < units.size(); ++i)
        units[i] = static_cast<char16_t>(LoadLE(reinterpret_cast<const unsigned char*>(raw.data()) + 2 * i, 2));
      return Utf16ToAnsi(units);
    }
    default:
      --FBufPos;
      InvalidValue();
  }
}

// The constants have tags of their own and no text in the stream; their names are supplied here.
// WriteIdent does the reverse.
std::string TReader::ReadIdent() {
  switch (ReadValue()) {
    case vaIdent:
      return ReadStr();
    case vaFalse:
      return "False";
    case vaTrue:
      return "True";
    case vaNil:
      return "nil";
    case vaNull:
      return "Null";
    default:
      --FBufPos;
      InvalidValue();
  }
}

// Reads a length byte and that many characters, with no tag before them. Property names, set
// members and the text of identifiers have this form.
std::string TReader::ReadStr() {
  unsigned char n;
  Read(&n, 1);
  std::string s(n, '\0');
  Read(s.data(), n);
  return s;
}

std::vector<std::string> TReader::ReadSet() {
  CheckValue(vaSet);
  std::vector<std::string> members;
  // An empty name ends the set.
  for (std::string name = ReadStr(); !name.empty(); name = ReadStr()) members.push_back(std::move(name));
  return members;
}

long double TReader::ReadFloat() {
  // A whole number may stand where a float is expected, so other tags go on to the integer
  // readers.
  if (NextValue() != vaExtended) return static_cast<long double>(ReadInt64());
  ReadValue();
  unsigned char b[10];
  Read(b, 10);
  return DecodeExtended(b);
}

float TReader::ReadSingle() {
  if (NextValue() != vaSingle) return static_cast<float>(ReadInt64());
  ReadValue();
  unsigned char b[4];
  Read(b, 4);
  uint32_t bits = static_cast<uint32_t>(LoadLE(b, 4));
  float f;
  std::memcpy(&f, &bits, 4);
  return f;
}

// The result is the amount times 10000. vaCurrency already stores it so, while a plain integer is
// scaled here: 5 becomes 50000.
int64_t TReader::ReadCurrency() {
  if (NextValue() != vaCurrency) return ReadInt64() * 10000;
  ReadValue();
  unsigned char b[8];
  Read(b, 8);
  return static_cast<int64_t>(LoadLE(b, 8));
}

double TReader::ReadDate() {
  if (NextValue() != vaDate) return static_cast<double>(ReadInt64());
  ReadValue();
  unsigned char b[8];
  Read(b, 8);
  uint64_t bits = LoadLE(b, 8);
  double d;
  std::memcpy(&d, &bits, 8);
  return d;
}

// The counterpart of WriteBinary: tag, 32-bit length, then the raw bytes.
std::string TReader::ReadBinary() {
  CheckValue(vaBinary);
  int64_t n = ReadLength32();
  CheckLength(n, 1);
  std::string bytes(static_cast<size_t>(n), '\0');
  Read(bytes.data(), n);
  return bytes;
}

void TReader::SkipProperty() {
  ReadStr();
  SkipValue();
}

// Consumes one value of whatever type without decoding it, calling itself for the contents of
// lists and collections.
void TReader::SkipValue() {
  // Shared by the nested calls of one thread; the guard counts each level and uncounts it on every
  // way out, exceptions included.
  static thread_local int depth = 0;
  struct TDepth {
    TDepth() {
      if (++depth > kMaxSkipDepth) {
        // A constructor that throws gets no destructor call, so the count is taken back here.
        --depth;
        throw EReadError("Values nested too deeply");
      }
    }
    ~TDepth() { --depth; }
  } guard;
  switch (ReadValue()) {
    case vaNull:
    case vaFalse:
    case vaTrue:
    case vaNil:
      return;
    case vaList:
      while (!EndOfList()) SkipValue();
      ReadListEnd();
      return;
    case vaInt8:
      SkipBytes(1);
      return;
    case vaInt16:
      SkipBytes(2);
      return;
    case vaInt32:
    case vaSingle:
      SkipBytes(4);
      return;
    case vaExtended:
      SkipBytes(10);
      return;
    case vaCurrency:
    case vaDate:
    case vaInt64:
      SkipBytes(8);
      return;
    case vaString:
    case vaIdent: {
      unsigned char n;
      Read(&n, 1);
      SkipBytes(n);
      return;
    }
    case vaBinary:
    case vaLString:
    case vaUTF8String:
      // A negative or overlong length is caught in SkipBytes.
      SkipBytes(ReadLength32());
      return;
    case vaWString: {
      int64_t n = ReadLength32();
      CheckLength(n, 2);
      SkipBytes(n * 2);
      return;
    }
    case vaSet:
      while (!ReadStr().empty()) {
      }
      return;
    case vaCollection:
      while (!EndOfList()) {
        TValueType next = NextValue();
        // An item may carry an integer before its property list; it is skipped so that
        // ReadListBegin finds the list.
        if (next == vaInt8 || next == vaInt16 || next == vaInt32) SkipValue();
        ReadListBegin();
        while (!EndOfList()) SkipProperty();
        ReadListEnd();
      }
      // Each item's list has its own end mark; this one closes the collection.
      ReadListEnd();
      return;
    default:
      --FBufPos;
      InvalidValue();
  }
}

// ---- TWriter

TWriter::TWriter(TStream& stream, int bufSize) : TFiler(stream, bufSize) {}

// Sends the remaining bytes, but swallows a failure, since an exception must not leave a
// destructor.
TWriter::~TWriter() {
  try {
    FlushBuffer();
  } catch (...) {
    // Callers that must know flush before freeing the writer.
  }
}

void TWriter::FlushBuffer() {
  int n = FBufPos;
  // Emptied before the write, so if that fails the destructor does not write the same bytes again.
  FBufPos = 0;
  if (n > 0) FStream->WriteBuffer(FBuffer.data(), n);
}

void TWriter::DefineProperty(const std::string& name, const TReaderProc&, const TWriterProc& writeProc,
                             bool hasData) {
  // Without data not even the name is written, so the property is absent from the stream.
  if (!hasData || !writeProc) return;
  WritePropName(name);
  writeProc(*this);
}

void TWriter::DefineBinaryProperty(const std::string& name, const TStreamProc&, const TStreamProc& writeData,
                                   bool hasData) {
  if (!hasData || !writeData) return;
  WritePropName(name);
  // Collected in memory first, because the length has to precede the bytes.
  TMemoryStream data;
  writeData(data);
  WriteBinary(data.Bytes());
}

// The path prefix counts towards the 255 bytes that WriteStr allows.
void TWriter::WritePropName(const std::string& name) { WriteStr(FPropPath + name); }

// The stream is behind the writer by the bytes still buffered.
int64_t TWriter::Position() { return FStream->Position() + FBufPos; }

void TWriter::WriteAcross(const void* buffer, int64_t count) {
  const auto* in = static_cast<const char*>(buffer);
  const auto size = static_cast<int64_t>(FBuffer.size());
  // Earlier bytes must reach the stream first, or the output would be out of order. Afterwards a
  // block shorter than the buffer fits into it whole, and a longer one goes straight to the
  // stream.
  FlushBuffer();
  if (count >= size) {
    FStream->WriteBuffer(in, count);
    return;
  }
  std::memcpy(FBuffer.data(), in, static_cast<size_t>(count));
  FBufPos = static_cast<int>(count);
}

// Uses the narrowest tag that holds the value: 127 takes two bytes in all, 200 takes three
// (vaInt16, C8, 00), and 40000 takes five.
void TWriter::WriteIntegerAcross(int32_t value) {
  unsigned char b[5];
  int n;
  if (value >= -128 && value <= 127) {
    b[0] = vaInt8;
    n = 1;
  } else if (value >= -32768 && value <= 32767) {
    b[0] = vaInt16;
    n = 2;
  } else {
    b[0] = vaInt32;
    n = 4;
  }
  StoreLE(b + 1, static_cast<uint64_t>(static_cast<uint32_t>(value)), n);
  Write(b, n + 1);
}

void TWriter::WriteInt64(int64_t value) {
  // Values in the 32-bit range use the shorter integer forms, which ReadInt64 also accepts.
  if (value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max()) {
    WriteInteger(static_cast<int32_t>(value));
    return;
  }
  unsigned char b[9];
  b[0] = vaInt64;
  StoreLE(b + 1, static_cast<uint64_t>(value), 8);
  Write(b, 9);
}

void TWriter::WriteStringAcross(std::string_view value) {
  const size_t n = value.size();
  // One length byte reaches 255; a string of 256 bytes needs vaLString and its four-byte length.
  if (n <= 255) {
    unsigned char head[2] = {vaString, static_cast<unsigned char>(n)};
    Write(head, 2);
  } else {
    // The reader takes the length as signed, so a larger one would come back negative.
    if (n > static_cast<size_t>(std::numeric_limits<int32_t>::max())) throw EWriteError("String too long to write");
    unsigned char head[5] = {vaLString};
    StoreLE(head + 1, n, 4);
    Write(head, 5);
  }
  Write(value.data(), static_cast<int64_t>(n));
}

// The words with tags of their own are matched without regard to case and stored as the tag alone,
// so "true" reads back as "True".
void TWriter::WriteIdent(const std::string& ident) {
  if (SameText(ident, "False"))
    WriteValue(vaFalse);
  else if (SameText(ident, "True"))
    WriteValue(vaTrue);
  else if (SameText(ident, "nil"))
    WriteValue(vaNil);
  else if (SameText(ident, "Null"))
    WriteValue(vaNull);
  else {
    WriteValue(vaIdent);
    WriteStr(ident);
  }
}

void TWriter::WriteStr(const std::string& value) {
  // A short string cannot hold more; cutting it would lose the rest.
  if (value.size() > 255) throw EWriteError("Name too long to write: \"" + value.substr(0, 40) + "...\"");
  WriteByte(static_cast<uint8_t>(value.size()));
  Write(value.data(), static_cast<int64_t>(value.size()));
}

void TWriter::WriteSet(const std::vector<std::string>& members) {
  WriteValue(vaSet);
  for (const auto& m : members)
    if (!m.empty()) WriteStr(m);
  // The single zero byte that ends the set.
  WriteStr("");
}

void TWriter::WriteFloat(long double value) {
  unsigned char b[11];
  b[0] = vaExtended;
  EncodeExtended(value, b + 1);
  Write(b, 11);
}

void TWriter::WriteSingle(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, 4);
  unsigned char b[5] = {vaSingle};
  StoreLE(b + 1, bits, 4);
  Write(b, 5);
}

// Expects the amount already multiplied by 10000: 1.25 is passed as 12500.
void TWriter::WriteCurrency(int64_t scaled) {
  unsigned char b[9] = {vaCurrency};
  StoreLE(b + 1, static_cast<uint64_t>(scaled), 8);
  Write(b, 9);
}

// Stores the bits of the double unchanged, so ReadDate returns exactly the same value.
void TWriter::WriteDate(double value) {
  uint64_t bits;
  std::memcpy(&bits, &value, 8);
  unsigned char b[9] = {vaDate};
  StoreLE(b + 1, bits, 8);
  Write(b, 9);
}

void TWriter::WriteBinary(const std::string& bytes) {
  // The length field is read back as a signed 32-bit number, which sets the limit.
  if (bytes.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
    throw EWriteError("Binary data too long to write");
  unsigned char b[5] = {vaBinary};
  StoreLE(b + 1, bytes.size(), 4);
  Write(b, 5);
  Write(bytes.data(), static_cast<int64_t>(bytes.size()));
}

}  // namespace tastora
