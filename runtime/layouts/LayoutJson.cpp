#include "tastora/runtime/layouts/LayoutJson.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <optional>
#include <span>
#include <string_view>
#include <nlohmann/json.hpp>
#include <rapidjson/reader.h>

#include "tastora/platform/core/CodePage.h"
#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/graphics/Color.h"
#include "tastora/platform/graphics/Font.h"
#include "tastora/platform/render/SymbolFont.h"
#include "tastora/platform/streaming/Stream.h"
#include "tastora/runtime/keys/KeyRecord.h"
#include "tastora/runtime/keys/KeyTypes.h"

namespace tastora {

namespace {

using json = nlohmann::json;

constexpr const char* kLevelNames[3] = {"normal", "shift", "altGr"};
constexpr struct {
  int Bit;
  const char* Name;
} kStyles[] = {{1, "bold"}, {2, "italic"}, {4, "underline"}, {8, "strikeout"}};

// ---- writing

std::string Quote(const std::string& utf8) { return json(utf8).dump(-1, ' ', false); }

std::string Utf8Of(const std::string& ansi, int key, const char* what) {
  if (!IsCodePageText(ansi))
    throw EConvertError("key " + std::to_string(key) + ": the " + what + " holds bytes that are no text of the code page " +
                        AnsiCodePage() + "; the text form (tastora dump) keeps them");
  return AnsiToUtf8(ansi);
}

// A symbol font's captions are glyph numbers: each byte N shows as the
// character U+00NN, whatever the code page.
std::string GlyphsToUtf8(const std::string& glyphs) {
  std::string out;
  for (unsigned char c : glyphs) {
    if (c < 0x80) out += static_cast<char>(c);
    else out += {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
  }
  return out;
}

bool Utf8ToGlyphs(const std::string& utf8, std::string& glyphs) {
  glyphs.clear();
  for (size_t i = 0; i < utf8.size(); ++i) {
    auto c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      glyphs += static_cast<char>(c);
    } else if ((c == 0xC2 || c == 0xC3) && i + 1 < utf8.size() && (utf8[i + 1] & 0xC0) == 0x80) {
      glyphs += static_cast<char>(((c & 0x03) << 6) | (utf8[++i] & 0x3F));
    } else {
      return false;
    }
  }
  return true;
}

std::string Levels(const std::array<std::string, 3>& texts, int key, const char* what, bool glyphs) {
  std::string out = "{";
  for (int level = 0; level < 3; ++level) {
    if (level > 0) out += ", ";
    const std::string& text = texts[static_cast<size_t>(level)];
    out += Quote(kLevelNames[level]) + ": " + Quote(glyphs ? GlyphsToUtf8(text) : Utf8Of(text, key, what));
  }
  return out + "}";
}

std::string KindText(int32_t kind) {
  std::string name = kind >= 0 && kind < kKeyTypeCount ? KeyTypeName(static_cast<TKeyType>(kind)) : "";
  return name.empty() ? std::to_string(kind) : Quote(name);
}

std::string ColorText(int32_t color) {
  auto ident = ColorToIdent(static_cast<TColor>(color));
  return ident ? Quote(*ident) : std::to_string(color);
}

// Style bits as names; bits that name no style keep the number.
std::string StyleText(int32_t bits) {
  int named = 0;
  std::string out = "[";
  for (const auto& s : kStyles)
    if (bits & s.Bit) {
      out += (named == 0 ? "" : ", ") + Quote(s.Name);
      named |= s.Bit;
    }
  if (named != bits) return std::to_string(bits);
  return out + "]";
}

std::string KeyObject(const TKeyRecord& r, int key) {
  std::string out = "    {\"kind\": " + KindText(r.Kind) + ", \"left\": " + std::to_string(r.Left) +
                    ", \"top\": " + std::to_string(r.Top) + ", \"width\": " + std::to_string(r.Width) +
                    ", \"height\": " + std::to_string(r.Height) + ",\n";
  out += "     \"caption\": " + Levels(r.Captions, key, "caption", IsSymbolFont(r.FontName)) + ",\n";
  out += "     \"value\": " + Levels(r.Values, key, "value", false) + ",\n";
  out += std::string("     \"visible\": ") + (r.Visible ? "true" : "false") +
         ", \"enabled\": " + (r.Enabled ? "true" : "false") + ",\n";
  out += "     \"font\": {\"name\": " + Quote(Utf8Of(r.FontName, key, "font name")) +
         ", \"size\": " + std::to_string(r.FontSize) + ", \"color\": " + ColorText(r.FontColor) +
         ", \"style\": " + StyleText(r.StyleBits) + "}}";
  return out;
}

// ---- reading

// The deepest a layout nests (the style list of a key's font is 5 levels
// down); text that nests deeper is refused before it costs anything.
constexpr int kMaxJsonDepth = 32;
// How much of a bad value a message quotes.
constexpr size_t kQuotedPrefix = 40;

// Cut on a character's first byte, so that a quoted prefix stays whole
// UTF-8 text.
std::string Prefix(std::string_view text) {
  if (text.size() <= kQuotedPrefix) return std::string(text);
  size_t cut = kQuotedPrefix;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return std::string(text.substr(0, cut)) + "...";
}

// Equal texts; the names compared here are short, and a call to the C
// library for each costs more than the comparison.
bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// ASCII, each of it, to see whether the active code page keeps it as it is.
const std::string kAsciiProbe = [] {
  std::string ascii(128, '\0');
  for (size_t c = 0; c < ascii.size(); ++c) ascii[c] = static_cast<char>(c);
  return ascii;
}();

// One JSON value as the parser hands it over, for the field it belongs to.
struct TJsonValue {
  enum TType : uint8_t { jvNull, jvBoolean, jvInteger, jvUnsigned, jvFloat, jvString, jvObject, jvArray } Type;
  bool Boolean = false;
  int64_t Integer = 0;
  uint64_t Unsigned = 0;
  std::string_view Text{};  // a string's text, a number's spelling

  bool IsInteger() const { return Type == jvInteger || Type == jvUnsigned; }
  // The value as a message quotes it.
  std::string Shown() const {
    switch (Type) {
      case jvNull: return "null";
      case jvBoolean: return Boolean ? "true" : "false";
      case jvInteger: return std::to_string(Integer);
      case jvUnsigned: return std::to_string(Unsigned);
      case jvFloat: return Prefix(Text);
      case jvString: return Quote(Prefix(Text));
      case jvObject: return "an object";
      case jvArray: return "a list";
    }
    return "";
  }
};

// Where in a layout a value stands.
enum TPlace : uint8_t {
  plRoot,    // the whole text
  plTop,     // the layout object
  plKeys,    // its list of keys
  plKey,     // one key object
  plLevels,  // a key's "caption" or "value"
  plFont,    // a key's "font"
  plStyle,   // the font's list of styles
  plAlternates,  // a key's list of alternates
  plSkip     // inside a value that the layout does not look into
};

// The fields that an object of a place may have, in the order of the
// indexes below.
constexpr std::string_view kTopFields[] = {"keys", "$schema", "name", "description"};
constexpr std::string_view kKeyFields[] = {"kind",   "caption", "value",   "left", "top",       "width",
                                           "height", "visible", "enabled", "font", "alternates"};
constexpr std::string_view kLevelFields[] = {kLevelNames[0], kLevelNames[1], kLevelNames[2]};
constexpr std::string_view kFontFields[] = {"name", "size", "color", "style"};

// Reads a JSON layout from the events of one pass of a parser, straight
// into key records that go to the stream as each key ends: nothing of the
// document is kept. The parser keeps `at` at the text it has read so far;
// the reader keeps places in the text and counts their lines only for a
// message.
class TLayoutReader {
 public:
  /// With alternates given, each key's own "alternates" go there, in the
  /// order of the keys.
  TLayoutReader(const char* text, const char* const& at, TWriter& writer,
                std::vector<std::vector<std::string>>* alternates)
      : FText(text), FAt(at), FWriter(writer), FAlternates(alternates), FFieldAt(text), FKeysAt(text) {}

  void Null() { Value({TJsonValue::jvNull}); }
  void Boolean(bool v) {
    TJsonValue value{TJsonValue::jvBoolean};
    value.Boolean = v;
    Value(value);
  }
  void Integer(int64_t v) {
    TJsonValue value{TJsonValue::jvInteger};
    value.Integer = v;
    Value(value);
  }
  void Unsigned(uint64_t v) {
    TJsonValue value{TJsonValue::jvUnsigned};
    value.Unsigned = v;
    Value(value);
  }
  void Float(std::string_view spelling) {
    TJsonValue value{TJsonValue::jvFloat};
    value.Text = spelling;
    Value(value);
  }
  void String(std::string_view v) {
    TJsonValue value{TJsonValue::jvString};
    value.Text = v;
    Value(value);
  }
  void StartObject() {
    Deeper();
    Value({TJsonValue::jvObject});
  }
  void StartArray() {
    Deeper();
    Value({TJsonValue::jvArray});
  }
  void Key(std::string_view name) {
    FFieldAt = FAt;
    Field(name);
  }
  void End() {
    TPlace place = Place();
    FPlaces.pop_back();
    FSeen.pop_back();
    if (place == plKey) EndKey();
    if (place == plLevels || place == plFont || place == plStyle || place == plAlternates) {
      FField = FKeyField;
      FFieldIndex = FKeyFieldIndex;
    }
  }

  // After the parse: the layout was whole.
  void Finish() const {
    if (!FHasKeys) throw EParserError("line " + LineText(FKeysAt) + ": a layout needs a list \"keys\" of key objects");
  }

  /// The line the parser stands on.
  std::string Line() const { return LineText(FAt); }
  /// For a message about the text inside a key: which key, and where it
  /// starts; empty outside the keys.
  std::string InKey() const {
    if (std::find(FPlaces.begin(), FPlaces.end(), plKey) == FPlaces.end()) return "";
    return " (in key " + std::to_string(FKeyIndex) + ", which starts on line " + LineText(FKeyAt) + ")";
  }

 private:
  std::string LineText(const char* at) const { return std::to_string(1 + std::count(FText, at, '\n')); }

  // ---- the places

  void Deeper() {
    if (static_cast<int>(FPlaces.size()) >= kMaxJsonDepth)
      throw EParserError("line " + Line() + ": the JSON nests deeper than " + std::to_string(kMaxJsonDepth) +
                         " levels, which no layout does");
  }

  TPlace Place() const { return FPlaces.empty() ? plRoot : FPlaces.back(); }

  // The fields' indexes in their lists above.
  enum : int { kTopKeys = 0 };
  enum : int {
    kKeyKind, kKeyCaption, kKeyValue, kKeyLeft, kKeyTop, kKeyWidth, kKeyHeight, kKeyVisible, kKeyEnabled, kKeyFont,
    kKeyAlternates
  };
  enum : int { kFontName, kFontSize, kFontColor, kFontStyle };

  // The fields that an object of the place may have; none for a place
  // that is no such object.
  static std::span<const std::string_view> FieldsOf(TPlace place) {
    switch (place) {
      case plTop: return kTopFields;
      case plKey: return kKeyFields;
      case plLevels: return kLevelFields;
      case plFont: return kFontFields;
      default: return {};
    }
  }

  // A field's name, at the start of its value; fields given twice are
  // refused, since the last would win unseen.
  void Field(std::string_view name) {
    const TPlace place = Place();
    if (place == plSkip) return;
    const std::span<const std::string_view> fields = FieldsOf(place);
    const auto found =
        std::find_if(fields.begin(), fields.end(), [&](std::string_view field) { return SameText(field, name); });
    if (found == fields.end()) {
      const std::string given(name);
      if (place == plTop)
        TopFail("unknown field \"" + given +
                "\" (a layout has \"keys\", and may have \"$schema\", \"name\" and \"description\")");
      if (place == plKey) KeyFail("unknown field \"" + given + "\"");
      if (place == plLevels)
        KeyFail("\"" + std::string(FLevelsField) + "\" has no level \"" + given + "\" (normal, shift, altGr)");
      KeyFail("\"font\" has no field \"" + given + "\" (name, size, color, style)");
    }
    const int index = static_cast<int>(found - fields.begin());
    uint32_t& seen = FSeen.back();
    if (seen & (1u << index)) {
      if (place == plTop) TopFail("\"" + std::string(name) + "\" is given twice");
      KeyFail("\"" + std::string(name) + "\" is given twice");
    }
    seen |= 1u << index;
    FField = *found;
    FFieldIndex = index;
    if (place == plTop && index == kTopKeys) FKeysAt = FAt;
    if (place == plLevels) FLevel = static_cast<size_t>(index);
  }

  void Enter(TPlace place) {
    FPlaces.push_back(place);
    FSeen.push_back(0);
  }

  void Value(const TJsonValue& v) {
    switch (Place()) {
      case plRoot:
        if (v.Type != TJsonValue::jvObject) throw EParserError("line 1: a layout is a JSON object with a list \"keys\"");
        Enter(plTop);
        break;
      case plTop:
        if (FFieldIndex == kTopKeys) {
          if (v.Type != TJsonValue::jvArray) TopFail("a layout needs a list \"keys\" of key objects");
          FHasKeys = true;
          Enter(plKeys);
        } else if (v.Type == TJsonValue::jvObject || v.Type == TJsonValue::jvArray) {
          Enter(plSkip);
        }
        break;
      case plKeys:
        ++FKeyIndex;
        if (v.Type != TJsonValue::jvObject)
          throw EParserError("key " + std::to_string(FKeyIndex) + " (after line " +
                             LineText(FKeyIndex > 1 ? FLastKeyAt : FKeysAt) + ") is no object: " + v.Shown());
        BeginKey();
        Enter(plKey);
        break;
      case plKey:
        FKeyField = FField;
        FKeyFieldIndex = FFieldIndex;
        KeyValue(v);
        break;
      case plLevels:
        LevelValue(v);
        break;
      case plFont:
        FontValue(v);
        break;
      case plStyle:
        StyleValue(v);
        break;
      case plAlternates:
        AlternateValue(v);
        break;
      case plSkip:
        if (v.Type == TJsonValue::jvObject || v.Type == TJsonValue::jvArray) Enter(plSkip);
        break;
    }
  }

  // ---- one key

  void BeginKey() {
    // A field left out takes the value of a new key.
    static const TKeyRecord kNewKey = [] {
      TKeyRecord r;
      TFont font;
      r.FontName = font.Name();
      r.FontSize = font.Size();
      r.FontColor = font.Color();
      return r;
    }();
    FRecord = kNewKey;
    for (auto& c : FCaptions) c.clear();
    FCaptionGiven = {};
    FCaption.clear();
    FKeyAlternates.clear();
    FKeyAt = FAt;
  }

  void EndKey() {
    // The captions wait for the font: a symbol font's captions are glyph
    // numbers, not text.
    const bool glyphs = IsSymbolFont(FRecord.FontName);
    for (size_t level = 0; level < 3; ++level) {
      if (!FCaptionGiven[level]) continue;
      const std::string what = std::string("\"caption\".") + kLevelNames[level];
      if (glyphs) {
        if (!Utf8ToGlyphs(FCaptions[level], FRecord.Captions[level]))
          KeyFail(what + " of a key in a symbol font must be a string of glyphs U+0000 to U+00FF", FCaptionAts[level]);
      } else {
        try {
          CodePageText(FCaptions[level], FRecord.Captions[level]);
        } catch (const EConvertError& e) {
          KeyFail(what + ": " + e.Message(), FCaptionAts[level]);
        }
      }
    }
    WriteKeyRecord(FWriter, FRecord);
    if (FAlternates != nullptr) FAlternates->push_back(std::move(FKeyAlternates));
    FLastKeyAt = FKeyAt;
  }

  void KeyValue(const TJsonValue& v) {
    const std::string_view f = FField;
    switch (FFieldIndex) {
      case kKeyKind: FRecord.Kind = Kind(v); break;
      case kKeyLeft: FRecord.Left = Integer(v, f); break;
      case kKeyTop: FRecord.Top = Integer(v, f); break;
      case kKeyWidth: FRecord.Width = Size(v, f); break;
      case kKeyHeight: FRecord.Height = Size(v, f); break;
      case kKeyVisible: FRecord.Visible = Boolean(v, f); break;
      case kKeyEnabled: FRecord.Enabled = Boolean(v, f); break;
      case kKeyCaption:
      case kKeyValue:
        if (v.Type != TJsonValue::jvObject)
          KeyFail("\"" + std::string(f) + "\" must be an object with \"normal\", \"shift\" and \"altGr\"");
        FLevelsField = f;
        FLevelsAreCaptions = FFieldIndex == kKeyCaption;
        Enter(plLevels);
        break;
      case kKeyFont:
        if (v.Type != TJsonValue::jvObject)
          KeyFail("\"font\" must be an object with \"name\", \"size\", \"color\" and \"style\"");
        Enter(plFont);
        break;
      case kKeyAlternates:
        if (v.Type != TJsonValue::jvArray)
          KeyFail("\"alternates\" must be a list of strings (the letters a long press offers)");
        Enter(plAlternates);
        break;
    }
  }

  // The key's own alternates (code-page strings), which the key layout
  // stream has no place for.
  void AlternateValue(const TJsonValue& v) {
    if (v.Type != TJsonValue::jvString) KeyFail("each of \"alternates\" must be a string, not " + v.Shown());
    std::string text;
    Text(v, text, [] { return std::string("each of \"alternates\""); });
    if (text.empty()) KeyFail("\"alternates\" holds an empty string");
    FKeyAlternates.push_back(std::move(text));
  }

  void LevelValue(const TJsonValue& v) {
    auto what = [&] { return "\"" + std::string(FLevelsField) + "\"." + kLevelNames[FLevel]; };
    if (v.Type != TJsonValue::jvString) KeyFail(what() + " must be a string, not " + v.Shown());
    if (FLevelsAreCaptions) {
      FCaptions[FLevel] = v.Text;
      FCaptionGiven[FLevel] = true;
      FCaptionAts[FLevel] = FFieldAt;
      if (FLevel == klNormal) FCaption = FCaptions[FLevel];
    } else {
      Text(v, FRecord.Values[FLevel], what);
    }
  }

  void FontValue(const TJsonValue& v) {
    switch (FFieldIndex) {
      case kFontName:
        if (v.Type != TJsonValue::jvString) KeyFail("\"font\".name must be a string, not " + v.Shown());
        Text(v, FRecord.FontName, [] { return std::string("\"font\".name"); });
        break;
      case kFontSize: FRecord.FontSize = Integer(v, "font"); break;
      case kFontColor:
        if (v.IsInteger()) {
          FRecord.FontColor = Integer(v, "font");
        } else if (auto color = v.Type == TJsonValue::jvString ? ColorOfName(v.Text) : std::nullopt) {
          FRecord.FontColor = *color;
        } else {
          KeyFail("\"font\".color must be a colour name (\"clWindowText\") or a number, not " + v.Shown());
        }
        break;
      case kFontStyle:
        if (v.IsInteger()) {
          FRecord.StyleBits = Integer(v, "font");
        } else if (v.Type == TJsonValue::jvArray) {
          FRecord.StyleBits = 0;
          Enter(plStyle);
        } else {
          KeyFail("\"font\".style must be a list of styles (bold, italic, underline, strikeout)");
        }
        break;
    }
  }

  // Nearly every key names the colour of the one before.
  std::optional<TColor> ColorOfName(std::string_view name) {
    if (FLastColorName.empty() || !SameText(name, FLastColorName)) {
      std::optional<TColor> color = IdentToColor(std::string(name));
      if (!color) return std::nullopt;
      FLastColorName = name;
      FLastColor = *color;
    }
    return FLastColor;
  }

  void StyleValue(const TJsonValue& v) {
    if (v.Type == TJsonValue::jvString)
      for (const auto& style : kStyles)
        if (SameText(v.Text, style.Name)) {
          FRecord.StyleBits |= style.Bit;
          return;
        }
    KeyFail("\"font\".style has " + v.Shown() + ", which is no style (bold, italic, underline, strikeout)");
  }

  // ---- field values

  int32_t Integer(const TJsonValue& v, std::string_view field) const {
    if (v.Type == TJsonValue::jvInteger && v.Integer >= INT32_MIN && v.Integer <= INT32_MAX)
      return static_cast<int32_t>(v.Integer);
    if (v.Type == TJsonValue::jvUnsigned && v.Unsigned <= INT32_MAX) return static_cast<int32_t>(v.Unsigned);
    KeyFail("\"" + std::string(field) + "\" must be a whole number of 32 bits, not " + v.Shown());
  }

  // A width or height: what a key's byte holds, and at least one unit.
  int32_t Size(const TJsonValue& v, std::string_view field) const {
    int32_t units = Integer(v, field);
    if (units < 1 || units > 255)
      KeyFail("\"" + std::string(field) + "\" must be 1 to 255 layout units (1 to 80 for a sound key), not " +
              v.Shown());
    return units;
  }

  int32_t Kind(const TJsonValue& v) {
    if (v.IsInteger()) {
      int32_t kind = Integer(v, "kind");
      if (kind < 0 || kind > 255) KeyFail("\"kind\" must name a key kind or be a number 0 to 255, not " + v.Shown());
      return kind;
    }
    if (v.Type != TJsonValue::jvString || !KindOfName(v.Text))
      KeyFail("\"kind\" must name a key kind (\"ktNormal\", \"ktShift\", \"KtTab\", ...), not " + v.Shown());
    return FLastKind;
  }

  // Keys of one kind come in runs.
  bool KindOfName(std::string_view name) {
    if (FLastKindName.empty() || !SameText(name, FLastKindName)) {
      TKeyType kind = ktNormal;
      if (!KeyTypeFromName(std::string(name), kind)) return false;
      FLastKindName = name;
      FLastKind = kind;
    }
    return true;
  }

  bool Boolean(const TJsonValue& v, std::string_view field) const {
    if (v.Type != TJsonValue::jvBoolean)
      KeyFail("\"" + std::string(field) + "\" must be true or false, not " + v.Shown());
    return v.Boolean;
  }

  // The code-page text of UTF-8 text; plain ASCII, most of what a layout
  // holds, is the same text in each code page that keeps it.
  void CodePageText(std::string_view utf8, std::string& out) const {
    if (FAsciiStays && IsAscii(utf8)) out.assign(utf8);
    else out = Utf8ToAnsiStrict(std::string(utf8));
  }

  // what() names the value for a message.
  template <class What>
  void Text(const TJsonValue& v, std::string& out, const What& what) const {
    try {
      CodePageText(v.Text, out);
    } catch (const EConvertError& e) {
      KeyFail(what() + ": " + e.Message());
    }
  }

  // ---- errors

  [[noreturn]] void KeyFail(const std::string& message, const char* at = nullptr) const {
    std::string caption = FCaption.empty() ? "" : " '" + Prefix(FCaption) + "'";
    throw EParserError("line " + LineText(at != nullptr ? at : FFieldAt) + ", key " + std::to_string(FKeyIndex) +
                       caption + ": " + message);
  }

  [[noreturn]] void TopFail(const std::string& message) const {
    throw EParserError("line " + LineText(FFieldAt) + ": " + message);
  }

  const char* const FText;
  const char* const& FAt;
  TWriter& FWriter;
  std::vector<std::vector<std::string>>* FAlternates;
  // Whether ASCII text is the same bytes in the active code page.
  const bool FAsciiStays = Utf8ToAnsiStrict(kAsciiProbe) == kAsciiProbe;
  std::vector<std::string> FKeyAlternates;
  std::vector<TPlace> FPlaces;
  std::vector<uint32_t> FSeen;  // the fields of each object open, as bits of their indexes
  std::string_view FField;      // the field whose value comes next
  std::string_view FKeyField;   // the key's field that a nested object belongs to
  const char* FFieldAt;         // where FField's name ends
  bool FHasKeys = false;
  const char* FKeysAt;
  int FKeyIndex = 0;
  const char* FKeyAt = nullptr;
  const char* FLastKeyAt = nullptr;
  TKeyRecord FRecord;
  std::array<std::string, 3> FCaptions;  // as given, until the font is known
  std::array<bool, 3> FCaptionGiven{};
  std::array<const char*, 3> FCaptionAts{};
  std::string FCaption;  // the normal caption, for messages
  std::string_view FLevelsField;
  bool FLevelsAreCaptions = false;
  size_t FLevel = 0;
  int FFieldIndex = -1;     // FField's index in its list
  int FKeyFieldIndex = -1;  // FKeyField's
  std::string FLastColorName;
  TColor FLastColor = 0;
  std::string FLastKindName;
  TKeyType FLastKind = ktNormal;
};

}  // namespace

std::string KeyLayoutToJson(const std::string& bytes) {
  std::vector<TKeyRecord> records = ReadKeyRecords(bytes);
  std::string out = "{\n  \"$schema\": \"tastora-layout.schema.json\",\n  \"keys\": [";
  for (size_t i = 0; i < records.size(); ++i) {
    out += i == 0 ? "\n" : ",\n";
    out += KeyObject(records[i], static_cast<int>(i) + 1);
  }
  out += records.empty() ? "]\n}\n" : "\n  ]\n}\n";
  return out;
}

namespace {

// ---- the parsers

// The text is read with RapidJSON's streaming reader, which is fast; a text
// that it refuses, or that holds what it reads otherwise than nlohmann-json
// does, is read again with nlohmann-json, whose words the messages about
// broken JSON use. Both hand the same events to the layout reader, so a
// layout reads the same through either.

// The quick pass met what only the thorough one reports or reads exactly.
struct TReadAgain {};

// Where the thorough parser stands: a char iterator that keeps the place it
// reached.
class TPlaceKeepingIterator {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  TPlaceKeepingIterator(const char* p, const char** at) : FP(p), FAt(at) {}
  reference operator*() const { return *FP; }
  TPlaceKeepingIterator& operator++() {
    *FAt = ++FP;
    return *this;
  }
  TPlaceKeepingIterator operator++(int) {
    TPlaceKeepingIterator old = *this;
    ++*this;
    return old;
  }
  bool operator==(const TPlaceKeepingIterator& other) const { return FP == other.FP; }
  bool operator!=(const TPlaceKeepingIterator& other) const { return FP != other.FP; }

 private:
  const char* FP;
  const char** FAt;
};

// nlohmann-json's events to the layout reader; its errors become the
// reader's, with the line and the key.
class TThoroughEvents : public nlohmann::json_sax<json> {
 public:
  explicit TThoroughEvents(TLayoutReader& reader) : FReader(reader) {}

  bool null() override { return FReader.Null(), true; }
  bool boolean(bool v) override { return FReader.Boolean(v), true; }
  bool number_integer(number_integer_t v) override { return FReader.Integer(v), true; }
  bool number_unsigned(number_unsigned_t v) override { return FReader.Unsigned(v), true; }
  bool number_float(number_float_t, const string_t& spelling) override { return FReader.Float(spelling), true; }
  bool string(string_t& v) override { return FReader.String(v), true; }
  bool binary(binary_t&) override { return FReader.Null(), true; }
  bool start_object(std::size_t) override { return FReader.StartObject(), true; }
  bool start_array(std::size_t) override { return FReader.StartArray(), true; }
  bool end_object() override { return FReader.End(), true; }
  bool end_array() override { return FReader.End(), true; }
  bool key(string_t& name) override { return FReader.Key(name), true; }
  bool parse_error(std::size_t, const std::string& token, const nlohmann::json::exception& ex) override {
    std::string error = ex.what();
    size_t at = error.find("parse error at ");
    if (at != std::string::npos) {
      error = error.substr(at + 15);
    } else {
      // A number out of range, say: the library's words, with the line and
      // without a token of any length.
      at = error.find("] ");
      error = "line " + FReader.Line() + ": " + (at == std::string::npos ? error : error.substr(at + 2));
      if (size_t quote = error.find(" '"); quote != std::string::npos)
        error = error.substr(0, quote) + " '" + Prefix(token) + "'";
    }
    throw EParserError(error + FReader.InKey());
  }

 private:
  TLayoutReader& FReader;
};

// RapidJSON's events to the layout reader. Whole numbers are read as
// nlohmann-json reads them, in 64 bits; any other number goes to the
// thorough pass, which quotes its spelling or refuses its overflow. Text
// that is not UTF-8 as the standard has it (RapidJSON lets a lone surrogate
// half through an escape) goes there too, to be refused in its words.
class TQuickEvents : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, TQuickEvents> {
 public:
  explicit TQuickEvents(TLayoutReader& reader) : FReader(reader) {}

  bool Null() { return FReader.Null(), true; }
  bool Bool(bool v) { return FReader.Boolean(v), true; }
  bool Int(int v) { return Whole(v), true; }
  bool Uint(unsigned v) { return FReader.Unsigned(v), true; }
  bool Int64(int64_t v) { return Whole(v), true; }
  bool Uint64(uint64_t v) { return FReader.Unsigned(v), true; }
  bool Double(double) { throw TReadAgain(); }
  bool String(const char* text, rapidjson::SizeType length, bool) {
    return FReader.String(Utf8(std::string_view(text, length))), true;
  }
  bool Key(const char* text, rapidjson::SizeType length, bool) {
    return FReader.Key(Utf8(std::string_view(text, length))), true;
  }
  bool StartObject() { return FReader.StartObject(), true; }
  bool EndObject(rapidjson::SizeType) { return FReader.End(), true; }
  bool StartArray() { return FReader.StartArray(), true; }
  bool EndArray(rapidjson::SizeType) { return FReader.End(), true; }

 private:
  // nlohmann-json reads a whole number without a sign as unsigned.
  void Whole(int64_t v) {
    if (v >= 0) FReader.Unsigned(static_cast<uint64_t>(v));
    else FReader.Integer(v);
  }

  static std::string_view Utf8(std::string_view text) {
    if (!IsAscii(text) && !IsValidUtf8(std::string(text))) throw TReadAgain();
    return text;
  }

  TLayoutReader& FReader;
};

// The stream of a JSON layout, with the alternates of each key.
std::string ReadJsonKeys(const std::string& text, std::vector<std::vector<std::string>>* alternates, bool quick) {
  TMemoryStream out;
  {
    TWriter writer(out, TFiler::kDefaultBufferSize);
    writer.WriteListBegin();
    const char* const first = text.c_str();
    const char* const last = first + text.size();
    if (quick) {
      // What nlohmann-json skips: a byte order mark.
      const bool bom = text.starts_with("\xEF\xBB\xBF");
      rapidjson::StringStream in(bom ? first + 3 : first);
      TLayoutReader reader(first, in.src_, writer, alternates);
      TQuickEvents events(reader);
      rapidjson::Reader parser;
      // The text ends at its first zero byte for RapidJSON.
      if (parser.Parse(in, events).IsError() || in.src_ != last) throw TReadAgain();
      reader.Finish();
    } else {
      const char* at = first;
      TLayoutReader reader(first, at, writer, alternates);
      TThoroughEvents events(reader);
      // The reader raises its errors itself, the parser's among them.
      json::sax_parse(TPlaceKeepingIterator(first, &at), TPlaceKeepingIterator(last, &at), &events);
      reader.Finish();
    }
    writer.WriteListEnd();
  }
  return out.Bytes();
}

std::string ReadJsonKeys(const std::string& text, std::vector<std::vector<std::string>>* alternates) {
  // RapidJSON counts a string's length in 32 bits.
  if (text.size() < UINT32_MAX) {
    try {
      return ReadJsonKeys(text, alternates, true);
    } catch (const TReadAgain&) {
      if (alternates != nullptr) alternates->clear();
    }
  }
  return ReadJsonKeys(text, alternates, false);
}

}  // namespace


std::string KeyLayoutFromJson(const std::string& text) { return ReadJsonKeys(text, nullptr); }

std::string KeyLayoutFromJson(const std::string& text, std::vector<std::vector<std::string>>& alternates) {
  alternates.clear();
  return ReadJsonKeys(text, &alternates);
}

std::vector<std::vector<std::string>> KeyAlternatesOfJson(const std::string& text) {
  std::vector<std::vector<std::string>> alternates;
  ReadJsonKeys(text, &alternates);
  return alternates;
}

bool LooksLikeJson(const std::string& text) {
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
    return c == '{';
  }
  return false;
}

}  // namespace tastora
