// The key layout stream of a key collection: form data and layout files.

#include <memory>

#include "tastora/platform/streaming/SafeSave.h"
#include "tastora/runtime/keys/KeyCollection.h"

namespace tastora {

namespace {

// The style bits of the stream, in the order the reader tests them.
constexpr struct {
  int Bit;
  TFontStyle Style;
} kStyleBits[] = {{1, fsBold}, {2, fsItalic}, {4, fsUnderline}, {8, fsStrikeOut}};

constexpr int kPrefetchAhead = 4;

void Prefetch(const TKey* key) {
  const auto* p = reinterpret_cast<const char*>(key);
  for (size_t offset = 0; offset < sizeof(TKey); offset += 64) __builtin_prefetch(p + offset);
}

// The reader tests the bits in table order and adds each style whose bit
// is set; a clear bit removes nothing, higher bits mean nothing.
void AddStyles(TFont& font, int bits) {
  for (const auto& s : kStyleBits)
    if (bits & s.Bit) font.SetStyle(font.Style() + TFontStyles{s.Style});
}

int StyleBits(const TFont& font) {
  int bits = 0;
  for (const auto& s : kStyleBits)
    if (font.Style().Contains(s.Style)) bits += s.Bit;
  return bits;
}

void WriteKeyValues(TWriter& writer, const TKey& key) {
  writer.WriteInteger(key.KeyType());
  for (TKeyLevel level : {klNormal, klShift, klAltGr}) writer.WriteString(key.GetKeyCaption(level));
  for (TKeyLevel level : {klNormal, klShift, klAltGr}) writer.WriteString(key.GetKeyValue(level));
  writer.WriteInteger(key.Left());
  writer.WriteInteger(key.Top());
  writer.WriteInteger(key.Width());
  writer.WriteInteger(key.Height());
  writer.WriteBoolean(key.Visible());
  writer.WriteBoolean(key.Enabled());
  writer.WriteString(key.Font().Name());
  writer.WriteInteger(key.Font().Size());
  writer.WriteInteger(key.Font().Color());
  writer.WriteInteger(StyleBits(key.Font()));
}

// The same bytes, encoded straight into the writer's buffer when the whole
// record fits there: one test for room per key instead of one per value.
void WriteKey(TWriter& writer, const TKey& key) {
  const TFont& font = key.Font();
  size_t bound = 9 * TWriter::kMaxIntegerBytes + 2 + TWriter::StringBytes(font.Name().size());
  for (TKeyLevel level : {klNormal, klShift, klAltGr})
    bound += TWriter::StringBytes(key.GetKeyCaption(level).size()) + TWriter::StringBytes(key.GetKeyValue(level).size());
  char* p = writer.Reserve(bound);
  if (p == nullptr) {
    WriteKeyValues(writer, key);
    return;
  }
  p = TWriter::EncodeInteger(p, key.KeyType());
  for (TKeyLevel level : {klNormal, klShift, klAltGr}) p = TWriter::EncodeString(p, key.GetKeyCaption(level));
  for (TKeyLevel level : {klNormal, klShift, klAltGr}) p = TWriter::EncodeString(p, key.GetKeyValue(level));
  p = TWriter::EncodeInteger(p, key.Left());
  p = TWriter::EncodeInteger(p, key.Top());
  p = TWriter::EncodeInteger(p, key.Width());
  p = TWriter::EncodeInteger(p, key.Height());
  p = TWriter::EncodeBoolean(p, key.Visible());
  p = TWriter::EncodeBoolean(p, key.Enabled());
  p = TWriter::EncodeString(p, font.Name());
  p = TWriter::EncodeInteger(p, font.Size());
  p = TWriter::EncodeInteger(p, font.Color());
  p = TWriter::EncodeInteger(p, StyleBits(font));
  writer.Commit(p);
}

// Values are not range-tested: kind, width and height take the low-order
// byte of what was read.
std::unique_ptr<TKey> ReadKey(TReader& reader) {
  auto key = std::make_unique<TKey>(static_cast<TKeyType>(reader.ReadInteger() & 0xFF));
  for (TKeyLevel level : {klNormal, klShift, klAltGr}) key->SetKeyCaption(level, reader.ReadString());
  for (TKeyLevel level : {klNormal, klShift, klAltGr}) key->SetKeyValue(level, reader.ReadString());
  key->SetLeft(reader.ReadInteger());
  key->SetTop(reader.ReadInteger());
  key->SetWidth(static_cast<TKeyWidth>(reader.ReadInteger() & 0xFF));
  key->SetHeight(static_cast<TKeyHeight>(reader.ReadInteger() & 0xFF));
  key->SetVisible(reader.ReadBoolean());
  key->SetEnabled(reader.ReadBoolean());
  TFont& font = key->Font();
  font.SetName(reader.ReadString());
  font.SetSize(reader.ReadInteger());
  font.SetColor(reader.ReadInteger());
  AddStyles(font, reader.ReadInteger());
  return key;
}


}  // namespace

void TKeyCollection::DefineProperties(TFiler& filer) {
  TPersistent::DefineProperties(filer);
  filer.DefineProperty(
      "Items", [this](TReader& reader) { LoadKeys(reader); }, [this](TWriter& writer) { WriteKeys(writer); }, true);
}

void TKeyCollection::WriteKeys(TWriter& writer) const {
  writer.WriteListBegin();
  const int count = GetCount();
  for (int i = 0; i < count; ++i) {
    // Keys lie apart in memory; fetching a later key's lines while this
    // one is written hides most of the wait for them.
    if (i + kPrefetchAhead < count) Prefetch(GetItem(i + kPrefetchAhead));
    WriteKey(writer, *GetItem(i));
  }
  writer.WriteListEnd();
}

void TKeyCollection::LoadKeys(TReader& reader) {
  reader.ReadListBegin();
  while (!reader.EndOfList()) AddKey(ReadKey(reader).release());
  reader.ReadListEnd();
}

void TKeyCollection::LoadFromFile(const std::string& fileName) {
  // All or nothing: the file's keys are read into a collection of their
  // own and take the place of the old keys only once the whole stream has
  // been read. A file that cannot be opened or read leaves the keys alone.
  TKeyCollection loaded;
  {
    TFileStream file(fileName, fmOpenRead);
    TReader reader(file, TFiler::kDefaultBufferSize);
    loaded.LoadKeys(reader);
  }
  std::swap(FList, loaded.FList);
  // The old keys go with `loaded`, first to last.
}

void TKeyCollection::SaveToFile(const std::string& fileName) const {
  SaveFileWhole(fileName, [this](TStream& file) {
    TWriter writer(file, TFiler::kDefaultBufferSize);
    WriteKeys(writer);
    writer.FlushBuffer();  // a failed write must raise, not vanish in the destructor
  });
}

}  // namespace tastora
