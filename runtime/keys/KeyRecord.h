#pragma once
// The one record of a key's 17 stored values. The key layout stream, the
// text form and the JSON form all read and write keys through it, in the
// order of the stream:
//
//   kind, captions at klNormal, klShift, klAltGr, values at the same levels,
//   left, top, width, height, visible, enabled, font name, font size,
//   font colour, style bits (1 bold, 2 italic, 4 underline, 8 strikeout).

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tastora/platform/core/Export.h"
#include "tastora/platform/streaming/Filer.h"

TASTORA_API_BEGIN

namespace tastora {

class TKey;
class TFont;

/// One key of a key layout stream as its 17 values, exactly as they stand in
/// the stream (a kind or a size outside its range included), so that the
/// other forms of a layout convert without going through TKey. Text is
/// std::string for a record that holds its strings, std::string_view for
/// one that refers to a key's own (TKeyRecordView).
template <class Text>
struct TBasicKeyRecord {
  /// The kind (TKeyType); a stream may hold any value.
  int32_t Kind = 0;
  /// The captions at klNormal, klShift and klAltGr (code-page bytes).
  std::array<Text, 3> Captions{};
  /// The values at the same levels.
  std::array<Text, 3> Values{};
  /// The position in layout units.
  int32_t Left = 0;
  /// The position in layout units.
  int32_t Top = 0;
  /// The size in layout units (a standard key is 8).
  int32_t Width = 8;
  /// The size in layout units.
  int32_t Height = 8;
  /// Whether the key is shown.
  bool Visible = true;
  /// Whether the key can be pressed.
  bool Enabled = true;
  /// The font's family name.
  Text FontName{};
  /// The font's size in points.
  int32_t FontSize = 0;
  /// The font's colour, a TColor.
  int32_t FontColor = 0;
  /// The font's styles: 1 bold, 2 italic, 4 underline, 8 strikeout.
  int32_t StyleBits = 0;
};
/// A record that holds its own strings: what a reader fills.
using TKeyRecord = TBasicKeyRecord<std::string>;
/// The record of a live key, pointing at the key's strings: writing a
/// collection copies none of them. Valid while the key is unchanged.
using TKeyRecordView = TBasicKeyRecord<std::string_view>;

/// Number of values in one key record.
constexpr int kKeyRecordValues = 17;

/// The type of each value of a record.
enum TKeyValueType : uint8_t {
  kvtInteger,  ///< an int32_t
  kvtString,   ///< a string of code-page bytes
  kvtBoolean   ///< a bool
};

/// One value of a record: its name for messages ("caption at klShift") and
/// its type.
struct TKeyRecordField {
  const char* Name;     ///< "kind", "caption at klShift", "left", ...
  TKeyValueType Type;  ///< what the stream holds for it
};

/// The record's values, in the order of the stream.
const std::array<TKeyRecordField, kKeyRecordValues>& KeyRecordFields();
/// The name of value i (0-based) of a key record, for messages: "kind",
/// "caption at klShift", "left", ...; "" outside 0..16.
const char* KeyRecordValueName(int index);

/// Calls visit(value) for each of the record's 17 values in the order of
/// the stream: int32_t, bool and Text references, const when the record
/// is.
template <class Record, class Visit>
void ForEachKeyValue(Record& r, Visit&& visit) {
  visit(r.Kind);
  for (auto& c : r.Captions) visit(c);
  for (auto& v : r.Values) visit(v);
  visit(r.Left);
  visit(r.Top);
  visit(r.Width);
  visit(r.Height);
  visit(r.Visible);
  visit(r.Enabled);
  visit(r.FontName);
  visit(r.FontSize);
  visit(r.FontColor);
  visit(r.StyleBits);
}

/// The record of a key: what the stream stores of it.
TKeyRecordView KeyRecordOf(const TKey& key);
/// Writes the records of keys one after another, as
/// WriteKeyRecord(writer, KeyRecordOf(key)) does, with the values of a font
/// that the keys share taken from it once.
class TKeyRecordWriter {
 public:
  /// Writes to writer, which must outlive it.
  explicit TKeyRecordWriter(TWriter& writer) : FWriter(writer) {}
  /// Writes key's record; errors are the writer's.
  void Write(const TKey& key);

 private:
  TWriter& FWriter;
  const TFont* FFont = nullptr;  // the last key's font, and its values
  int32_t FFontSize = 0, FFontColor = 0, FStyleBits = 0;
};

/// The fonts of the keys that one read makes, so that keys of the same font
/// share one object: a layout's keys have a handful of fonts at most.
class TKeyFonts {
 public:
  /// The font of the record's font values, as a new key's font with the
  /// values set in the stream's order.
  std::shared_ptr<TFont> Find(const TKeyRecord& record);

 private:
  // Only the newest few are searched, so that a file of a million
  // different fonts costs no more than one of a few.
  static constexpr size_t kSearched = 16;
  std::vector<std::shared_ptr<TFont>> FFonts;  // the newest last
  // The font values of the last record, and their font.
  std::string FLastName;
  int32_t FLastSize = 0, FLastColor = 0, FLastStyleBits = 0;
  std::shared_ptr<TFont> FLast;
};

/// A new key of the record, as the stream reader makes it: kind, width and
/// height take the low-order byte, the style bits add their styles, nothing
/// is range-tested. The key's font comes from fonts.
std::unique_ptr<TKey> NewKeyOf(const TKeyRecord& record, TKeyFonts& fonts);

/// Reads one record, the keyNumber-th (from 1) of its stream; a value of the
/// wrong type, or data that ends early, raises the reader's EReadError
/// telling the key and the value where it broke.
void ReadKeyRecord(TReader& reader, TKeyRecord& record, int keyNumber);
///@{
/// Writes one record's 17 values in the order of the stream; errors are
/// the writer's (EWriteError, EFCreateError) when its stream fails.
void WriteKeyRecord(TWriter& writer, const TKeyRecord& record);
void WriteKeyRecord(TWriter& writer, const TKeyRecordView& record);
///@}

/// Reads one whole key layout stream; errors are the reader's, with the key
/// and the value where the stream broke.
std::vector<TKeyRecord> ReadKeyRecords(const std::string& bytes);
/// The key layout stream of the records.
std::string WriteKeyRecords(const std::vector<TKeyRecord>& records);

}  // namespace tastora

TASTORA_API_END
