#include "tastora/runtime/layouts/LayoutJson.h"

#include <iterator>
#include <map>
#include <nlohmann/json.hpp>

#include "tastora/platform/core/CodePage.h"
#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/graphics/Color.h"
#include "tastora/platform/graphics/Font.h"
#include "tastora/platform/render/SymbolFont.h"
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

// Where each key object and each of its fields stand.
struct TKeyLines {
  int Line = 0;
  std::map<std::string, int> Fields;
};

// Builds the document and notes the lines of the key objects (objects in
// the array of the top-level "keys") and of their fields.
class TLayoutSax : public nlohmann::detail::json_sax_dom_parser<json> {
  using Base = nlohmann::detail::json_sax_dom_parser<json>;

 public:
  TLayoutSax(json& root, const int& line) : Base(root, false), FLine(line) {}

  bool start_object(std::size_t n) {
    ++FDepth;
    if (FDepth == 3 && FInKeys) Keys.push_back({FLine, {}});
    return Base::start_object(n);
  }
  bool end_object() {
    --FDepth;
    return Base::end_object();
  }
  bool start_array(std::size_t n) {
    ++FDepth;
    if (FDepth == 2 && FTopKey == "keys") FInKeys = true;
    return Base::start_array(n);
  }
  bool end_array() {
    if (FDepth == 2) FInKeys = false;
    --FDepth;
    return Base::end_array();
  }
  bool key(std::string& name) {
    if (FDepth == 1) {
      FTopKey = name;
      TopLines[name] = FLine;
    }
    if (FDepth == 3 && FInKeys && !Keys.empty()) Keys.back().Fields.emplace(name, FLine);
    return Base::key(name);
  }
  bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& ex) {
    Error = ex.what();
    size_t at = Error.find("parse error at ");
    if (at != std::string::npos) Error = Error.substr(at + 15);
    if (FInKeys && !Keys.empty() && FDepth >= 3)
      Error += " (in key " + std::to_string(Keys.size()) + ", which starts on line " + std::to_string(Keys.back().Line) + ")";
    Base::parse_error(position, token, ex);
    return false;
  }

  std::vector<TKeyLines> Keys;
  std::map<std::string, int> TopLines;
  std::string Error;

 private:
  const int& FLine;
  int FDepth = 0;
  bool FInKeys = false;
  std::string FTopKey;
};

class TKeyReader {
 public:
  TKeyReader(const json& object, const TKeyLines& lines, int index) : FObject(object), FLines(lines), FIndex(index) {}

  TKeyRecord Read() {
    TKeyRecord r;
    TFont font;
    r.FontName = font.Name();
    r.FontSize = font.Size();
    r.FontColor = font.Color();
    // The font comes first: a symbol font's captions are glyph numbers.
    if (auto f = FObject.find("font"); f != FObject.end()) Font(*f, r);
    const bool glyphs = IsSymbolFont(r.FontName);
    for (const auto& [name, value] : FObject.items()) {
      if (name == "kind") r.Kind = Kind(value);
      else if (name == "caption") Levels(value, name, r.Captions, glyphs);
      else if (name == "value") Levels(value, name, r.Values, false);
      else if (name == "left") r.Left = Integer(value, name);
      else if (name == "top") r.Top = Integer(value, name);
      else if (name == "width") r.Width = Integer(value, name);
      else if (name == "height") r.Height = Integer(value, name);
      else if (name == "visible") r.Visible = Boolean(value, name);
      else if (name == "enabled") r.Enabled = Boolean(value, name);
      else if (name == "alternates") ReadAlternates(value);
      else if (name != "font") Fail(name, "unknown field \"" + name + "\"");
    }
    return r;
  }

  /// The key's own "alternates" (code-page strings), which the key layout
  /// stream has no place for.
  std::vector<std::string> Alternates;

 private:
  void ReadAlternates(const json& v) {
    if (!v.is_array()) Fail("alternates", "\"alternates\" must be a list of strings (the letters a long press offers)");
    for (const json& a : v) {
      std::string text = Text(a, "alternates", "each of \"alternates\"");
      if (text.empty()) Fail("alternates", "\"alternates\" holds an empty string");
      Alternates.push_back(std::move(text));
    }
  }

  [[noreturn]] void Fail(const std::string& field, const std::string& message) const {
    auto it = FLines.Fields.find(field);
    int line = it != FLines.Fields.end() ? it->second : FLines.Line;
    std::string caption;
    if (auto c = FObject.find("caption"); c != FObject.end() && c->is_object())
      if (auto n = c->find("normal"); n != c->end() && n->is_string()) caption = " '" + n->get<std::string>() + "'";
    throw EParserError("line " + std::to_string(line) + ", key " + std::to_string(FIndex) + caption + ": " + message);
  }

  int32_t Integer(const json& v, const std::string& field) const {
    if (!v.is_number_integer() || v.get<int64_t>() < INT32_MIN || v.get<int64_t>() > INT32_MAX)
      Fail(field, "\"" + field + "\" must be a whole number of 32 bits, not " + v.dump());
    return static_cast<int32_t>(v.get<int64_t>());
  }

  bool Boolean(const json& v, const std::string& field) const {
    if (!v.is_boolean()) Fail(field, "\"" + field + "\" must be true or false, not " + v.dump());
    return v.get<bool>();
  }

  std::string Text(const json& v, const std::string& field, const std::string& what) const {
    if (!v.is_string()) Fail(field, what + " must be a string, not " + v.dump());
    try {
      return Utf8ToAnsiStrict(v.get<std::string>());
    } catch (const EConvertError& e) {
      Fail(field, what + ": " + e.Message());
    }
  }

  int32_t Kind(const json& v) const {
    if (v.is_number_integer()) return Integer(v, "kind");
    TKeyType kind = ktNormal;
    if (!v.is_string() || !KeyTypeFromName(v.get<std::string>(), kind))
      Fail("kind", "\"kind\" must name a key kind (\"ktNormal\", \"ktShift\", \"KtTab\", ...), not " + v.dump());
    return kind;
  }

  void Levels(const json& v, const std::string& field, std::array<std::string, 3>& texts, bool glyphs) const {
    if (!v.is_object()) Fail(field, "\"" + field + "\" must be an object with \"normal\", \"shift\" and \"altGr\"");
    for (const auto& [name, text] : v.items()) {
      int level = 0;
      while (level < 3 && name != kLevelNames[level]) ++level;
      if (level == 3) Fail(field, "\"" + field + "\" has no level \"" + name + "\" (normal, shift, altGr)");
      std::string& out = texts[static_cast<size_t>(level)];
      if (!glyphs) {
        out = Text(text, field, "\"" + field + "\"." + name);
      } else if (!text.is_string() || !Utf8ToGlyphs(text.get<std::string>(), out)) {
        Fail(field, "\"" + field + "\"." + name + " of a key in a symbol font must be a string of glyphs U+0000 to U+00FF");
      }
    }
  }

  void Font(const json& v, TKeyRecord& r) const {
    if (!v.is_object()) Fail("font", "\"font\" must be an object with \"name\", \"size\", \"color\" and \"style\"");
    for (const auto& [name, value] : v.items()) {
      if (name == "name") r.FontName = Text(value, "font", "\"font\".name");
      else if (name == "size") r.FontSize = Integer(value, "font");
      else if (name == "color") r.FontColor = Color(value);
      else if (name == "style") r.StyleBits = Style(value);
      else Fail("font", "\"font\" has no field \"" + name + "\" (name, size, color, style)");
    }
  }

  int32_t Color(const json& v) const {
    if (v.is_number_integer()) return Integer(v, "font");
    if (v.is_string())
      if (auto color = IdentToColor(v.get<std::string>())) return *color;
    Fail("font", "\"font\".color must be a colour name (\"clWindowText\") or a number, not " + v.dump());
  }

  int32_t Style(const json& v) const {
    if (v.is_number_integer()) return Integer(v, "font");
    if (!v.is_array()) Fail("font", "\"font\".style must be a list of styles (bold, italic, underline, strikeout)");
    int32_t bits = 0;
    for (const json& s : v) {
      bool known = false;
      for (const auto& style : kStyles)
        if (s.is_string() && s.get<std::string>() == style.Name) bits |= style.Bit, known = true;
      if (!known) Fail("font", "\"font\".style has " + s.dump() + ", which is no style (bold, italic, underline, strikeout)");
    }
    return bits;
  }

  const json& FObject;
  const TKeyLines& FLines;
  int FIndex;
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

// The keys of a JSON layout, with the alternates of each.
std::vector<TKeyRecord> ReadJsonKeys(const std::string& text, std::vector<std::vector<std::string>>* alternates) {
  json root;
  int line = 1;
  TLayoutSax sax(root, line);
  TLineCountingIterator first(text.data(), &line), last(text.data() + text.size(), &line);
  if (!json::sax_parse(first, last, &sax) || !sax.Error.empty())
    throw EParserError(sax.Error.empty() ? std::string("the text is no JSON") : sax.Error);
  if (!root.is_object()) throw EParserError("line 1: a layout is a JSON object with a list \"keys\"");
  for (const auto& [name, value] : root.items())
    if (name != "keys" && name != "$schema" && name != "name" && name != "description")
      throw EParserError("line " + std::to_string(sax.TopLines[name]) + ": unknown field \"" + name +
                         "\" (a layout has \"keys\", and may have \"$schema\", \"name\" and \"description\")");
  auto keys = root.find("keys");
  if (keys == root.end() || !keys->is_array())
    throw EParserError("line " + std::to_string(keys == root.end() ? 1 : sax.TopLines["keys"]) +
                       ": a layout needs a list \"keys\" of key objects");
  std::vector<TKeyRecord> records;
  size_t objects = 0;
  for (size_t i = 0; i < keys->size(); ++i) {
    const json& k = (*keys)[i];
    int index = static_cast<int>(i) + 1;
    if (!k.is_object())
      throw EParserError("key " + std::to_string(index) + " (after line " +
                         std::to_string(objects > 0 ? sax.Keys[objects - 1].Line : sax.TopLines["keys"]) +
                         ") is no object: " + k.dump());
    TKeyReader reader(k, sax.Keys[objects++], index);
    records.push_back(reader.Read());
    if (alternates != nullptr) alternates->push_back(std::move(reader.Alternates));
  }
  return records;
}

}  // namespace

std::string KeyLayoutFromJson(const std::string& text) { return WriteKeyRecords(ReadJsonKeys(text, nullptr)); }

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
