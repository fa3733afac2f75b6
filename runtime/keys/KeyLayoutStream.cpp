// The key layout stream of a key collection: form data and layout files.

#include <memory>

#include "tastora/platform/streaming/SafeSave.h"
#include "tastora/runtime/keys/KeyCollection.h"
#include "tastora/runtime/keys/KeyRecord.h"

namespace tastora {

namespace {

constexpr int kPrefetchAhead = 4;

void Prefetch(const TKey* key) {
  const auto* p = reinterpret_cast<const char*>(key);
  for (size_t offset = 0; offset < sizeof(TKey); offset += 64) __builtin_prefetch(p + offset);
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
  TKeyRecordWriter records(writer);
  for (int i = 0; i < count; ++i) {
    // Keys lie apart in memory; fetching a later key's lines while this
    // one is written hides most of the wait for them.
    if (i + kPrefetchAhead < count) Prefetch(GetItem(i + kPrefetchAhead));
    records.Write(*GetItem(i));
  }
  writer.WriteListEnd();
}

void TKeyCollection::LoadKeys(TReader& reader) {
  reader.ReadListBegin();
  // A key is appended only once all its values have been read.
  TKeyRecord record;
  TKeyFonts fonts;
  for (int key = 1; !reader.EndOfList(); ++key) {
    ReadKeyRecord(reader, record, key);
    AddKey(NewKeyOf(record, fonts).release());
  }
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
