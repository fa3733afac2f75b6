#include "tastora/runtime/keys/KeyRecord.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/streaming/Stream.h"
#include "tastora/runtime/keys/Key.h"
#include "tastora/runtime/keys/ShortText.h"

namespace tastora {

namespace {

constexpr std::array<TKeyRecordField, kKeyRecordValues> kFields = {{
    {"kind", kvtInteger},
    {"caption at klNormal", kvtString},
    {"caption at klShift", kvtString},
    {"caption at klAltGr", kvtString},
    {"value at klNormal", kvtString},
    {"value at klShift", kvtString},
    {"value at klAltGr", kvtString},
    {"left", kvtInteger},
    {"top", kvtInteger},
    {"width", kvtInteger},
    {"height", kvtInteger},
    {"visible", kvtBoolean},
    {"enabled", kvtBoolean},
    {"font name", kvtString},
    {"font size", kvtInteger},
    {"font colour", kvtInteger},
    {"style bits", kvtInteger},
}};

// The style bits of the stream, in the order the reader tests them.
constexpr struct {
  int Bit;
  TFontStyle Style;
} kStyleBits[] = {{1, fsBold}, {2, fsItalic}, {4, fsUnderline}, {8, fsStrikeOut}};

int StyleBits(const TFont& font) {
  int bits = 0;
  for (const auto& s : kStyleBits)
    if (font.Style().Contains(s.Style)) bits += s.Bit;
  return bits;
}

// The reader tests the bits in table order and adds each style whose bit
// is set; a clear bit removes nothing, higher bits mean nothing.
void AddStyles(TFont& font, int bits) {
  for (const auto& s : kStyleBits)
    if (bits & s.Bit) font.SetStyle(font.Style() + TFontStyles{s.Style});
}

std::string_view TextOf(std::string_view text) { return text; }

// The bytes of a record at most: each integer in its longest form.
template <class Record>
size_t MostBytes(const Record& r) {
  size_t bound = 9 * TWriter::kMaxIntegerBytes + 2 + TWriter::StringBytes(TextOf(r.FontName).size());
  for (size_t level = 0; level < 3; ++level)
    bound += TWriter::StringBytes(TextOf(r.Captions[level]).size()) +
             TWriter::StringBytes(TextOf(r.Values[level]).size());
  return bound;
}

// A key's caption or value of up to TShortText::kInlineBytes lies in the
// key's own buffer of kInlineBytes + 1 bytes: it goes out as one move of
// the whole buffer, whatever its length, instead of a move that depends on
// it.
char* EncodeKeyText(char* p, std::string_view text) {
  if (text.size() > TShortText::kInlineBytes) return TWriter::EncodeString(p, text);
  p[0] = static_cast<char>(vaString);
  p[1] = static_cast<char>(text.size());
  std::memcpy(p + 2, text.data(), TShortText::kInlineBytes + 1);
  return p + 2 + text.size();
}

// KeyTexts: the record's captions and values are views of a key's texts.
template <bool KeyTexts = false, class Record>
void WriteRecord(TWriter& writer, const Record& record) {
  // Encoded straight into the writer's buffer when the whole record fits
  // there: one test for room per key instead of one per value.
  constexpr size_t kSlack = KeyTexts ? TShortText::kInlineBytes + 1 : 0;
  if (char* p = writer.Reserve(MostBytes(record) + kSlack)) {
    int index = 0;
    ForEachKeyValue(record, [&](const auto& value) {
      using T = std::decay_t<decltype(value)>;
      if constexpr (std::is_same_v<T, int32_t>) p = TWriter::EncodeInteger(p, value);
      else if constexpr (std::is_same_v<T, bool>) p = TWriter::EncodeBoolean(p, value);
      else if (KeyTexts && index <= 6) p = EncodeKeyText(p, TextOf(value));  // values 1-6
      else p = TWriter::EncodeString(p, TextOf(value));
      ++index;
    });
    writer.Commit(p);
    return;
  }
  ForEachKeyValue(record, [&](const auto& value) {
    using T = std::decay_t<decltype(value)>;
    if constexpr (std::is_same_v<T, int32_t>) writer.WriteInteger(value);
    else if constexpr (std::is_same_v<T, bool>) writer.WriteBoolean(value);
    else writer.WriteString(TextOf(value));
  });
}

}  // namespace

const std::array<TKeyRecordField, kKeyRecordValues>& KeyRecordFields() { return kFields; }

const char* KeyRecordValueName(int index) {
  return index >= 0 && index < kKeyRecordValues ? kFields[static_cast<size_t>(index)].Name : "";
}

namespace {

// Every value named, so that no part of the record is cleared first only to
// be written again: that costs as much as the rest of a key's write.
inline TKeyRecordView ViewOf(const TKey& key, std::string_view fontName, int32_t fontSize, int32_t fontColor,
                             int32_t styleBits) {
  return TKeyRecordView{
      .Kind = key.KeyType(),
      .Captions = {key.KeyCaptionView(klNormal), key.KeyCaptionView(klShift), key.KeyCaptionView(klAltGr)},
      .Values = {key.KeyValueView(klNormal), key.KeyValueView(klShift), key.KeyValueView(klAltGr)},
      .Left = key.Left(),
      .Top = key.Top(),
      .Width = key.Width(),
      .Height = key.Height(),
      .Visible = key.Visible(),
      .Enabled = key.Enabled(),
      .FontName = fontName,
      .FontSize = fontSize,
      .FontColor = fontColor,
      .StyleBits = styleBits,
  };
}

}  // namespace

TKeyRecordView KeyRecordOf(const TKey& key) {
  const TFont& font = key.Font();
  return ViewOf(key, font.Name(), font.Size(), font.Color(), StyleBits(font));
}

void TKeyRecordWriter::Write(const TKey& key) {
  const TFont& font = key.Font();
  if (&font != FFont) {
    FFont = &font;
    FFontSize = font.Size();
    FFontColor = font.Color();
    FStyleBits = StyleBits(font);
  }
  WriteRecord<true>(FWriter, ViewOf(key, font.Name(), FFontSize, FFontColor, FStyleBits));
}

std::shared_ptr<TFont> TKeyFonts::Find(const TKeyRecord& r) {
  if (FLast != nullptr && r.FontSize == FLastSize && r.FontColor == FLastColor && r.StyleBits == FLastStyleBits &&
      r.FontName == FLastName)
    return FLast;
  auto font = std::make_shared<TFont>();
  font->SetName(r.FontName);
  font->SetSize(r.FontSize);
  font->SetColor(r.FontColor);
  AddStyles(*font, r.StyleBits);
  const size_t searched = std::min(FFonts.size(), kSearched);
  auto known = std::find_if(FFonts.end() - static_cast<std::ptrdiff_t>(searched), FFonts.end(),
                            [&](const std::shared_ptr<TFont>& f) { return f->SameAs(*font); });
  if (known != FFonts.end()) {
    font = *known;
  } else {
    if (FFonts.size() == kSearched) FFonts.erase(FFonts.begin());
    FFonts.push_back(font);
  }
  FLastName = r.FontName;
  FLastSize = r.FontSize;
  FLastColor = r.FontColor;
  FLastStyleBits = r.StyleBits;
  FLast = font;
  return font;
}

std::unique_ptr<TKey> NewKeyOf(const TKeyRecord& r, TKeyFonts& fonts) {
  // The kind goes to the constructor, so the key keeps the values stored
  // for it whatever its kind.
  auto key = std::make_unique<TKey>(static_cast<TKeyType>(r.Kind & 0xFF));
  for (TKeyLevel level : {klNormal, klShift, klAltGr}) {
    key->SetKeyCaption(level, r.Captions[level]);
    key->SetKeyValue(level, r.Values[level]);
  }
  key->SetLeft(r.Left);
  key->SetTop(r.Top);
  key->SetWidth(static_cast<TKeyWidth>(r.Width & 0xFF));
  key->SetHeight(static_cast<TKeyHeight>(r.Height & 0xFF));
  key->SetVisible(r.Visible);
  key->SetEnabled(r.Enabled);
  key->ShareFont(fonts.Find(r));
  return key;
}

void ReadKeyRecord(TReader& reader, TKeyRecord& record, int keyNumber) {
  int index = 0;
  try {
    ForEachKeyValue(record, [&](auto& value) {
      using T = std::decay_t<decltype(value)>;
      if constexpr (std::is_same_v<T, int32_t>) value = reader.ReadInteger();
      else if constexpr (std::is_same_v<T, bool>) value = reader.ReadBoolean();
      else value = reader.ReadString();
      ++index;
    });
  } catch (const EReadError& e) {
    throw EReadError(e.Message() + " at key " + std::to_string(keyNumber) + ", value " + std::to_string(index + 1) +
                     " (" + KeyRecordValueName(index) + ")");
  }
}

void WriteKeyRecord(TWriter& writer, const TKeyRecord& record) { WriteRecord(writer, record); }

void WriteKeyRecord(TWriter& writer, const TKeyRecordView& record) { WriteRecord(writer, record); }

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
    ReadKeyRecord(reader, record, static_cast<int>(records.size()) + 1);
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
    for (const TKeyRecord& r : records) WriteKeyRecord(writer, r);
    writer.WriteListEnd();
  }
  return out.Bytes();
}

}  // namespace tastora
