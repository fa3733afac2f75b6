#include "tastora/runtime/keys/KeyRecord.h"

#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/streaming/Stream.h"
#include "tastora/runtime/keys/KeyLayoutText.h"

namespace tastora {

namespace {

void ReadRecord(TReader& reader, TKeyRecord& r, int& value) {
  value = 0;
  r.Kind = reader.ReadInteger();
  for (auto& c : r.Captions) ++value, c = reader.ReadString();
  for (auto& v : r.Values) ++value, v = reader.ReadString();
  for (int32_t* n : {&r.Left, &r.Top, &r.Width, &r.Height}) ++value, *n = reader.ReadInteger();
  ++value, r.Visible = reader.ReadBoolean();
  ++value, r.Enabled = reader.ReadBoolean();
  ++value, r.FontName = reader.ReadString();
  for (int32_t* n : {&r.FontSize, &r.FontColor, &r.StyleBits}) ++value, *n = reader.ReadInteger();
}

}  // namespace

std::vector<TKeyRecord> ReadKeyRecords(const std::string& bytes) {
  TMemoryStream stream(bytes);
  TReader reader(stream, TFiler::kDefaultBufferSize);
  std::vector<TKeyRecord> records;
  try {
    reader.ReadListBegin();
  } catch (const EReadError& e) {
    throw EReadError(e.Message() + " at the list start");
  }
  while (!reader.EndOfList()) {
    TKeyRecord record;
    int value = 0;
    try {
      ReadRecord(reader, record, value);
    } catch (const EReadError& e) {
      throw EReadError(e.Message() + " at key " + std::to_string(records.size() + 1) + ", value " +
                       std::to_string(value + 1) + " (" + KeyRecordValueName(value) + ")");
    }
    records.push_back(std::move(record));
  }
  reader.ReadListEnd();
  return records;
}

std::string WriteKeyRecords(const std::vector<TKeyRecord>& records) {
  TMemoryStream out;
  {
    TWriter writer(out, TFiler::kDefaultBufferSize);
    writer.WriteListBegin();
    for (const TKeyRecord& r : records) {
      writer.WriteInteger(r.Kind);
      for (const auto& c : r.Captions) writer.WriteString(c);
      for (const auto& v : r.Values) writer.WriteString(v);
      for (int32_t n : {r.Left, r.Top, r.Width, r.Height}) writer.WriteInteger(n);
      writer.WriteBoolean(r.Visible);
      writer.WriteBoolean(r.Enabled);
      writer.WriteString(r.FontName);
      for (int32_t n : {r.FontSize, r.FontColor, r.StyleBits}) writer.WriteInteger(n);
    }
    writer.WriteListEnd();
  }
  return out.Bytes();
}

}  // namespace tastora
