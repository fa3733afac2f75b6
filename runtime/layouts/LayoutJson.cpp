#include "tastora/runtime/layouts/LayoutJson.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <optional>
#include <nlohmann/json.hpp>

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
std::string Prefix(const std::string& text) {
  if (text.size() <= kQuotedPrefix) return text;
  size_t cut = kQuotedPrefix;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return text.substr(0, cut) + "...";
}

// A char iterator that counts the lines it passes, so that the parser's
// callbacks know the line they stand on.
class TLineCountingIterator {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  TLineCountingIterator(const char* p, int* line) : FP(p), FLine(line) {}
  reference operator*() const { return *FP; }
  TLineCountingIterator& operator++() {
    if (*FP == '\n') ++*FLine;
    ++FP;
    return *this;
  }
  TLineCountingIterator operator++(int) {
    TLineCountingIterator old = *this;
    ++*this;
    return old;
  }
  bool operator==(const TLineCountingIterator& other) const { return FP == other.FP; }
  bool operator!=(const TLineCountingIterator& other) const { return FP != other.FP; }

 private:
  const char* FP;
  int* FLine;
};

// One JSON value as the parser hands it over, for the field it belongs to.
struct TJsonValue {
  enum TType : uint8_t { jvNull, jvBoolean, jvInteger, jvUnsigned, jvFloat, jvString, jvObject, jvArray } Type;
  bool Boolean = false;
  int64_t Integer = 0;
  uint64_t Unsigned = 0;
  const std::string* Text = nullptr;  // a string's text, a number's spelling

  bool IsInteger() const { return Type == jvInteger || Type == jvUnsigned; }
  // The value as a message quotes it.
  std::string Shown() const {
    switch (Type) {
      case jvNull: return "null";
      case jvBoolean: return Boolean ? "true" : "false";
      case jvInteger: return std::to_string(Integer);
      case jvUnsigned: return std::to_string(Unsigned);
      case jvFloat: return Prefix(*Text);
      case jvString: return Quote(Prefix(*Text));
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

// Reads a JSON layout in one pass of the parser, straight into key records
// that go to the stream as each key ends: nothing of the document is kept.
class TLayoutReader : public nlohmann::json_sax<json> {
 public:
  /// With alternates given, each key's own "alternates" go there, in the
  /// order of the keys.
  TLayoutReader(const int& line, TWriter& writer, std::vector<std::vector<std::string>>* alternates)
      : FLine(line), FWriter(writer), FAlternates(alternates) {}

  bool null() override { return Value({TJsonValue::jvNull}); }
  bool boolean(bool v) override {
    TJsonValue value{TJsonValue::jvBoolean};
    value.Boolean = v;
    return Value(value);
  }
  bool number_integer(number_integer_t v) override {
    TJsonValue value{TJsonValue::jvInteger};
    value.Integer = v;
    return Value(value);
  }
  bool number_unsigned(number_unsigned_t v) override {
    TJsonValue value{TJsonValue::jvUnsigned};
    value.Unsigned = v;
    return Value(value);
  }
  bool number_float(number_float_t, const string_t& spelling) override {
    TJsonValue value{TJsonValue::jvFloat};
    value.Text = &spelling;
    return Value(value);
  }
  bool string(string_t& v) override {
    TJsonValue value{TJsonValue::jvString};
    value.Text = &v;
    return Value(value);
  }
  bool binary(binary_t&) override { return Value({TJsonValue::jvNull}); }
  bool start_object(std::size_t) override {
    Deeper();
    Value({TJsonValue::jvObject});
    return true;
  }
  bool start_array(std::size_t) override {
    Deeper();
    Value({TJsonValue::jvArray});
    return true;
  }
  bool end_object() override { return End(); }
  bool end_array() override { return End(); }
  bool key(string_t& name) override {
    FField = name;
    FFieldLine = FLine;
    Field(name);
    return true;
  }
  bool parse_error(std::size_t, const std::string& token, const nlohmann::json::exception& ex) override {
    std::string error = ex.what();
    size_t at = error.find("parse error at ");
    if (at != std::string::npos) {
      error = error.substr(at + 15);
    } else {
      // A number out of range, say: the library's words, with the line and
      // without a token of any length.
      at = error.find("] ");
      error = "line " + std::to_string(FLine) + ": " + (at == std::string::npos ? error : error.substr(at + 2));
      if (size_t quote = error.find(" '"); quote != std::string::npos)
        error = error.substr(0, quote) + " '" + Prefix(token) + "'";
    }
    if (InKey())
      error += " (in key " + std::to_string(FKeyIndex) + ", which starts on line " + std::to_string(FKeyLine) + ")";
    throw EParserError(error);
  }

  // After the parse: the layout was whole.
  void Finish() const {
    if (!FHasKeys)
      throw EParserError("line " + std::to_string(FKeysLine) + ": a layout needs a list \"keys\" of key objects");
  }

 private:
  // ---- the places

  bool InKey() const {
    for (TPlace place : FPlaces)
      if (place == plKey) return true;
    return false;
  }

  void Deeper() {
    if (static_cast<int>(FPlaces.size()) >= kMaxJsonDepth)
      throw EParserError("line " + std::to_string(FLine) + ": the JSON nests deeper than " +
                         std::to_string(kMaxJsonDepth) + " levels, which no layout does");
  }

  TPlace Place() const { return FPlaces.empty() ? plRoot : FPlaces.back(); }

  // The fields' indexes in FieldIndex's lists.
  enum : int { kTopKeys = 0 };
  enum : int {
    kKeyKind, kKeyCaption, kKeyValue, kKeyLeft, kKeyTop, kKeyWidth, kKeyHeight, kKeyVisible, kKeyEnabled, kKeyFont,
    kKeyAlternates
  };
  enum : int { kFontName, kFontSize, kFontColor, kFontStyle };

  // The index of name among the fields that an object of the place may
  // have; -1 for none.
  static int FieldIndex(TPlace place, const std::string& name) {
    static const std::vector<std::string> kTop = {"keys", "$schema", "name", "description"};
    static const std::vector<std::string> kKey = {"kind",   "caption", "value",   "left", "top",       "width",
                                                  "height", "visible", "enabled", "font", "alternates"};
    static const std::vector<std::string> kLevels = {kLevelNames[0], kLevelNames[1], kLevelNames[2]};
    static const std::vector<std::string> kFont = {"name", "size", "color", "style"};
    const std::vector<std::string>* names = place == plTop      ? &kTop
                                            : place == plKey    ? &kKey
                                            : place == plLevels ? &kLevels
                                            : place == plFont   ? &kFont
                                                                : nullptr;
    if (names == nullptr) return -1;
    for (size_t i = 0; i < names->size(); ++i)
      if ((*names)[i] == name) return static_cast<int>(i);
    return -1;
  }

  // A field's name, at the start of its value; fields given twice are
  // refused, since the last would win unseen.
  void Field(const std::string& name) {
    const TPlace place = Place();
    if (place == plSkip) return;
    const int index = FieldIndex(place, name);
    if (index < 0) {
      if (place == plTop)
        TopFail("unknown field \"" + name +
                "\" (a layout has \"keys\", and may have \"$schema\", \"name\" and \"description\")");
      if (place == plKey) KeyFail("unknown field \"" + name + "\"");
      if (place == plLevels)
        KeyFail("\"" + FLevelsField + "\" has no level \"" + name + "\" (normal, shift, altGr)");
      KeyFail("\"font\" has no field \"" + name + "\" (name, size, color, style)");
    }
    uint32_t& seen = FSeen.back();
    if (seen & (1u << index)) {
      if (place == plTop) TopFail("\"" + name + "\" is given twice");
      KeyFail("\"" + name + "\" is given twice");
    }
    seen |= 1u << index;
    FFieldIndex = index;
    if (place == plTop && index == 0) FKeysLine = FLine;
    if (place == plLevels) FLevel = static_cast<size_t>(index);
  }

  void Enter(TPlace place) {
    FPlaces.push_back(place);
    FSeen.push_back(0);
  }

  bool End() {
    TPlace place = Place();
    FPlaces.pop_back();
    FSeen.pop_back();
    if (place == plKey) EndKey();
    if (place == plLevels || place == plFont || place == plStyle || place == plAlternates) {
      FField = FKeyField;
      FFieldIndex = FKeyFieldIndex;
    }
    return true;
  }

  bool Value(const TJsonValue& v) {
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
                             std::to_string(FKeyIndex > 1 ? FLastKeyLine : FKeysLine) + ") is no object: " + v.Shown());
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
    return true;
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
    FKeyLine = FLine;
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
          KeyFail(what + " of a key in a symbol font must be a string of glyphs U+0000 to U+00FF", FCaptionLines[level]);
      } else {
        try {
          FRecord.Captions[level] = Utf8ToAnsiStrict(FCaptions[level]);
        } catch (const EConvertError& e) {
          KeyFail(what + ": " + e.Message(), FCaptionLines[level]);
        }
      }
    }
    WriteKeyRecord(FWriter, FRecord);
    if (FAlternates != nullptr) FAlternates->push_back(std::move(FKeyAlternates));
    FLastKeyLine = FKeyLine;
  }

  void KeyValue(const TJsonValue& v) {
    const std::string& f = FField;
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
          KeyFail("\"" + f + "\" must be an object with \"normal\", \"shift\" and \"altGr\"");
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
    std::string text = Text(v, [] { return std::string("each of \"alternates\""); });
    if (text.empty()) KeyFail("\"alternates\" holds an empty string");
    FKeyAlternates.push_back(std::move(text));
  }

  void LevelValue(const TJsonValue& v) {
    auto what = [&] { return "\"" + FLevelsField + "\"." + kLevelNames[FLevel]; };
    if (v.Type != TJsonValue::jvString) KeyFail(what() + " must be a string, not " + v.Shown());
    if (FLevelsAreCaptions) {
      FCaptions[FLevel] = *v.Text;
      FCaptionGiven[FLevel] = true;
      FCaptionLines[FLevel] = FFieldLine;
      if (FLevel == klNormal) FCaption = FCaptions[FLevel];
    } else {
      FRecord.Values[FLevel] = Text(v, what);
    }
  }

  void FontValue(const TJsonValue& v) {
    switch (FFieldIndex) {
      case kFontName:
        if (v.Type != TJsonValue::jvString) KeyFail("\"font\".name must be a string, not " + v.Shown());
        FRecord.FontName = Text(v, [] { return std::string("\"font\".name"); });
        break;
      case kFontSize: FRecord.FontSize = Integer(v, "font"); break;
      case kFontColor:
        if (v.IsInteger()) {
          FRecord.FontColor = Integer(v, "font");
        } else if (auto color = v.Type == TJsonValue::jvString ? ColorOfName(*v.Text) : std::nullopt) {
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
  std::optional<TColor> ColorOfName(const std::string& name) {
    if (FLastColorName.empty() || name != FLastColorName) {
      std::optional<TColor> color = IdentToColor(name);
      if (!color) return std::nullopt;
      FLastColorName = name;
      FLastColor = *color;
    }
    return FLastColor;
  }

  void StyleValue(const TJsonValue& v) {
    if (v.Type == TJsonValue::jvString)
      for (const auto& style : kStyles)
        if (*v.Text == style.Name) {
          FRecord.StyleBits |= style.Bit;
          return;
        }
    KeyFail("\"font\".style has " + v.Shown() + ", which is no style (bold, italic, underline, strikeout)");
  }

  // ---- field values

  int32_t Integer(const TJsonValue& v, const std::string& field) const {
    if (v.Type == TJsonValue::jvInteger && v.Integer >= INT32_MIN && v.Integer <= INT32_MAX)
      return static_cast<int32_t>(v.Integer);
    if (v.Type == TJsonValue::jvUnsigned && v.Unsigned <= INT32_MAX) return static_cast<int32_t>(v.Unsigned);
    KeyFail("\"" + field + "\" must be a whole number of 32 bits, not " + v.Shown());
  }

  // A width or height: what a key's byte holds, and at least one unit.
  int32_t Size(const TJsonValue& v, const std::string& field) const {
    int32_t units = Integer(v, field);
    if (units < 1 || units > 255)
      KeyFail("\"" + field + "\" must be 1 to 255 layout units (1 to 80 for a sound key), not " + v.Shown());
    return units;
  }

  int32_t Kind(const TJsonValue& v) const {
    if (v.IsInteger()) {
      int32_t kind = Integer(v, "kind");
      if (kind < 0 || kind > 255) KeyFail("\"kind\" must name a key kind or be a number 0 to 255, not " + v.Shown());
      return kind;
    }
    TKeyType kind = ktNormal;
    if (v.Type != TJsonValue::jvString || !KeyTypeFromName(*v.Text, kind))
      KeyFail("\"kind\" must name a key kind (\"ktNormal\", \"ktShift\", \"KtTab\", ...), not " + v.Shown());
    return kind;
  }

  bool Boolean(const TJsonValue& v, const std::string& field) const {
    if (v.Type != TJsonValue::jvBoolean) KeyFail("\"" + field + "\" must be true or false, not " + v.Shown());
    return v.Boolean;
  }

  // what() names the value for a message.
  template <class What>
  std::string Text(const TJsonValue& v, const What& what) const {
    try {
      return Utf8ToAnsiStrict(*v.Text);
    } catch (const EConvertError& e) {
      KeyFail(what() + ": " + e.Message());
    }
  }

  // ---- errors

  [[noreturn]] void KeyFail(const std::string& message, int line = 0) const {
    std::string caption = FCaption.empty() ? "" : " '" + Prefix(FCaption) + "'";
    throw EParserError("line " + std::to_string(line > 0 ? line : FFieldLine) + ", key " + std::to_string(FKeyIndex) +
                       caption + ": " + message);
  }

  [[noreturn]] void TopFail(const std::string& message) const {
    throw EParserError("line " + std::to_string(FFieldLine) + ": " + message);
  }

  const int& FLine;
  TWriter& FWriter;
  std::vector<std::vector<std::string>>* FAlternates;
  std::vector<std::string> FKeyAlternates;
  std::vector<TPlace> FPlaces;
  std::vector<uint32_t> FSeen;  // the fields of each object open, as bits of FieldIndex
  std::string FField;     // the field whose value comes next
  std::string FKeyField;  // the key's field that a nested object belongs to
  int FFieldLine = 1;
  bool FHasKeys = false;
  int FKeysLine = 1;
  int FKeyIndex = 0;
  int FKeyLine = 0;
  int FLastKeyLine = 0;
  TKeyRecord FRecord;
  std::array<std::string, 3> FCaptions;  // as given, until the font is known
  std::array<bool, 3> FCaptionGiven{};
  std::array<int, 3> FCaptionLines{};
  std::string FCaption;  // the normal caption, for messages
  std::string FLevelsField;
  bool FLevelsAreCaptions = false;
  size_t FLevel = 0;
  int FFieldIndex = -1;     // FField's index in FieldIndex
  int FKeyFieldIndex = -1;  // FKeyField's
  std::string FLastColorName;
  TColor FLastColor = 0;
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

// The stream of a JSON layout, with the alternates of each key.
std::string ReadJsonKeys(const std::string& text, std::vector<std::vector<std::string>>* alternates) {
  TMemoryStream out;
  {
    TWriter writer(out, TFiler::kDefaultBufferSize);
    writer.WriteListBegin();
    int line = 1;
    TLayoutReader reader(line, writer, alternates);
    TLineCountingIterator first(text.data(), &line), last(text.data() + text.size(), &line);
    // The reader raises its errors itself, the parser's among them.
    json::sax_parse(first, last, &reader);
    reader.Finish();
    writer.WriteListEnd();
  }
  return out.Bytes();
}

}  // namespace

std::string KeyLayoutFromJson(const std::string& text) { return ReadJsonKeys(text, nullptr); }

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
