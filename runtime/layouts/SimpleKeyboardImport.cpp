/*
 * Turns the text of a web keyboard's layout, a JavaScript module or JSON, into placed keys.
 * TObjectLiteral rewrites the first object in the text as strict JSON with its line breaks kept,
 * and the JSON parser feeds that to TDocumentBuilder, which fills a document tree.
 * ImportSimpleKeyboardLayout then splits the rows of that tree into keys, pairs each default key
 * with the Shift key at the same position, and sets widths and places once the widest row is
 * known. The collection is handed on in the last step, so an error raised before it leaves the
 * collection as it was.
 */
#include "tastora/runtime/layouts/SimpleKeyboardImport.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <sstream>

#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/core/CodePage.h"
#include "tastora/runtime/layouts/ImportedKeys.h"

namespace tastora {

namespace {

using json = nlohmann::json;

// Turns the object literal of a JavaScript module (the first one in the
// text) into JSON: keys quoted, strings in any of the three quotes decoded,
// comments and trailing commas dropped. Line breaks stay where they were,
// so that the JSON parser's line numbers are the source's.
class TObjectLiteral {
 public:
  // Keeps a reference to source, which must outlive the object. One object converts once:
  // position, line and output are not set back.
  explicit TObjectLiteral(const std::string& source) : FSrc(source) {}

  std::string ToJson() {
    // Up to the first brace: the module's "export default" or
    // "module.exports =", or nothing for a JSON file.
    while (FPos < FSrc.size() && FSrc[FPos] != '{') {
      // Comments and strings ahead of the object are stepped over whole, so that a brace inside
      // one is not taken for the start of the object.
      if (SkipComment()) continue;
      if (FSrc[FPos] == '"' || FSrc[FPos] == '\'' || FSrc[FPos] == '`') {
        ReadString();
        continue;
      }
      if (FSrc[FPos] == '\n') FOut += '\n', ++FLine;
      ++FPos;
    }
    if (FPos >= FSrc.size()) Fail("the text holds no object (a layout module exports { layout: { ... } })");
    // Counts braces and brackets together without checking that they match: "{ ]" ends the object
    // here, and the JSON parser refuses it.
    int depth = 0;
    while (FPos < FSrc.size()) {
      if (SkipComment()) continue;
      char c = FSrc[FPos];
      if (c == '\n') {
        FOut += '\n';
        ++FLine;
        ++FPos;
      } else if (c == ' ' || c == '\t' || c == '\r') {
        ++FPos;
      } else if (c == '"' || c == '\'' || c == '`') {
        // A string in backquotes can run over several lines, and ReadString moves FLine along with
        // it. The message is to name the line where the string starts, so that one is put back
        // before Fail.
        const int line = FLine;
        try {
          // ReadString writes the line breaks inside the string to FOut itself, ahead of the
          // string's text; dump escapes those in the text, since JSON allows no bare line break in
          // a string. dump raises type_error on bytes that are no UTF-8.
          FOut += json(ReadString()).dump();
        } catch (const json::type_error&) {
          FLine = line;
          Fail("a string is no UTF-8 text");
        }
      } else if (c == '{' || c == '[') {
        ++depth;
        FOut += c;
        ++FPos;
      } else if (c == '}' || c == ']') {
        DropTrailingComma();
        FOut += c;
        ++FPos;
        if (--depth == 0) return FOut;
      } else if (std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '.') {
        // A number with its exponent (1e400) goes as it stands: its letters
        // are no word to quote.
        size_t start = FPos++;
        // A sign belongs to the number just after an e or E: in 1e+5 the + is taken, in 1+5 the
        // number ends before it.
        while (FPos < FSrc.size() && (std::isalnum(static_cast<unsigned char>(FSrc[FPos])) || FSrc[FPos] == '.' ||
                                      ((FSrc[FPos] == '+' || FSrc[FPos] == '-') && (FSrc[FPos - 1] | 0x20) == 'e')))
          ++FPos;
        FOut += FSrc.substr(start, FPos - start);
      } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == '$') {
        size_t start = FPos;
        while (FPos < FSrc.size() && (std::isalnum(static_cast<unsigned char>(FSrc[FPos])) || FSrc[FPos] == '_' ||
                                      FSrc[FPos] == '$'))
          ++FPos;
        std::string word = FSrc.substr(start, FPos - start);
        FOut += word == "true" || word == "false" || word == "null" ? word : json(word).dump();
      } else {
        FOut += c;
        ++FPos;
      }
    }
    Fail("the object is not closed");
  }

 private:
  [[noreturn]] void Fail(const std::string& message) const {
    throw EParserError("line " + std::to_string(FLine) + ": " + message);
  }

  // Steps over a comment that starts at FPos and tells whether there was one. A line comment stops
  // before its line break, which the caller then counts; the line breaks of a block comment are
  // written and counted here.
  bool SkipComment() {
    if (FSrc.compare(FPos, 2, "//") == 0) {
      while (FPos < FSrc.size() && FSrc[FPos] != '\n') ++FPos;
      return true;
    }
    if (FSrc.compare(FPos, 2, "/*") == 0) {
      size_t end = FSrc.find("*/", FPos + 2);
      if (end == std::string::npos) Fail("a comment is not closed");
      for (size_t i = FPos; i < end; ++i)
        if (FSrc[i] == '\n') FOut += '\n', ++FLine;
      FPos = end + 2;
      return true;
    }
    return false;
  }

  // Called before a closing bracket is written. A comma found as the last character that is no
  // blank is a real one, since a string ends in its quote. The line breaks after it stay, to keep
  // the line count.
  void DropTrailingComma() {
    size_t i = FOut.find_last_not_of(" \t\r\n");
    if (i != std::string::npos && FOut[i] == ',') FOut.erase(i, 1);
  }

  // Reads exactly that many digits at FPos and moves past them. The or with 0x20 makes a letter
  // lower case: for E9, E gives 14 and the value is 14 * 16 + 9 = 233.
  uint32_t Hex(size_t digits) {
    if (FPos + digits > FSrc.size()) Fail("an escape ends the text");
    uint32_t value = 0;
    for (size_t k = 0; k < digits; ++k) {
      char h = FSrc[FPos++];
      if (!std::isxdigit(static_cast<unsigned char>(h))) Fail("a \\u or \\x escape needs hexadecimal digits");
      value = value * 16 + static_cast<uint32_t>(std::isdigit(static_cast<unsigned char>(h)) ? h - '0' : (h | 0x20) - 'a' + 10);
    }
    return value;
  }

  std::string ReadString() {
    const char quote = FSrc[FPos++];
    std::string out;
    uint32_t high = 0;  // a high surrogate waiting for its low half
    for (;;) {
      if (FPos >= FSrc.size()) Fail("a string is not closed");
      char c = FSrc[FPos++];
      if (c == quote) break;
      if (c == '\n') {
        if (quote != '`') Fail("a string is not closed on its line");
        FOut += '\n';
        ++FLine;
      }
      if (c != '\\') {
        out += c;
        continue;
      }
      if (FPos >= FSrc.size()) Fail("a string is not closed");
      char e = FSrc[FPos++];
      uint32_t cp = 0;
      switch (e) {
        case 'n': out += '\n'; continue;
        case 't': out += '\t'; continue;
        case 'r': out += '\r'; continue;
        case 'b': out += '\b'; continue;
        case 'f': out += '\f'; continue;
        case 'v': out += '\v'; continue;
        case '0': out += '\0'; continue;
        case '\n': ++FLine; FOut += '\n'; continue;
        case 'x': cp = Hex(2); break;
        case 'u':
          if (FPos < FSrc.size() && FSrc[FPos] == '{') {
            ++FPos;
            size_t close = FSrc.find('}', FPos);
            // At most six digits may stand between the braces, so that Hex cannot overflow its 32
            // bits.
            if (close == std::string::npos || close == FPos || close - FPos > 6) Fail("a \\u{...} escape is not closed");
            cp = Hex(close - FPos);
            ++FPos;
          } else {
            cp = Hex(4);
          }
          break;
        // An escape with no meaning of its own stands for the character after the backslash; an
        // escaped quote or backslash gets into the text this way.
        default: out += e; continue;
      }
      if (cp >= 0xD800 && cp < 0xDC00) {
        high = cp;
        continue;
      }
      // Joins the two halves of a character above U+FFFF. For D83D and DE00: 0x10000 + (0x3D <<
      // 10) + 0x200 = 0x1F600.
      if (cp >= 0xDC00 && cp < 0xE000 && high != 0) cp = 0x10000 + ((high - 0xD800) << 10) + (cp - 0xDC00);
      high = 0;
      AppendUtf8(out, cp);
    }
    return out;
  }

  const std::string& FSrc;
  size_t FPos = 0;
  // The source line at FPos, counted from 1. Whatever moves FPos over a line break adds one here
  // and a break to FOut, which keeps both texts in step.
  int FLine = 1;
  std::string FOut;
};

constexpr int K = kStandardKeyUnits;
// The widest key that a key's width holds.
constexpr int kMaxKeyUnits = 80;
// The deepest a layout file nests; deeper text is refused before it costs
// anything.
constexpr int kMaxJsonDepth = 32;
// How much of a bad value a message quotes.
constexpr size_t kQuotedPrefix = 40;

struct TSpecial {
  const char* Name;
  TKeyType Kind;
  int Width;
};

// The braced keys that a keyboard of this system has, with their widths.
constexpr TSpecial kSpecials[] = {
    {"bksp", ktBackspace, 2 * K},      {"backspace", ktBackspace, 2 * K}, {"tab", KtTab, K * 3 / 2},
    {"lock", ktCapsLock, K * 7 / 4},   {"capslock", ktCapsLock, K * 7 / 4}, {"enter", ktEnter, K * 5 / 4},
    {"shift", ktShift, K * 5 / 4},     {"shiftleft", ktShift, K * 5 / 4}, {"shiftright", ktShift, K * 5 / 4},
    {"altgr", ktAltGr, K * 3 / 2},     {"altright", ktAltGr, K * 3 / 2},  {"esc", ktEscape, K},
    {"escape", ktEscape, K},           {"insert", ktInsert, K},           {"delete", ktDelete, K},
    {"home", ktHome, K},               {"end", ktEnd, K},                 {"pageup", ktPageUp, K},
    {"pagedown", ktPageDown, K},       {"arrowleft", ktLeft, K},          {"arrowright", ktRight, K},
    {"arrowup", ktUp, K},              {"arrowdown", ktDown, K},          {"ctrl", ktCtrl, K * 5 / 4},
    {"controlleft", ktCtrl, K * 5 / 4}, {"controlright", ktCtrl, K * 5 / 4},
};

// Takes the name without its braces and compares it with regard to case; null when the table has
// no such key.
const TSpecial* FindSpecial(const std::string& name) {
  for (const auto& s : kSpecials)
    if (name == s.Name) return &s;
  return nullptr;
}

// A token needs something between its braces to name a key: "{", "}" and "{}" stay text to type.
bool IsBraced(const std::string& token) { return token.size() > 2 && token.front() == '{' && token.back() == '}'; }

std::vector<std::string> Split(const std::string& row) {
  std::vector<std::string> tokens;
  std::istringstream in(row);
  for (std::string token; in >> token;) tokens.push_back(token);
  return tokens;
}

// A value as a message shows it: a scalar's first characters, or what kind
// of value it is.
std::string Shown(const json& value) {
  if (value.is_object()) return "an object";
  if (value.is_array()) return "a list";
  std::string text = value.dump();
  return text.size() <= kQuotedPrefix ? text : text.substr(0, kQuotedPrefix) + "...";
}

int LineAt(const std::string& text, size_t position) {
  position = std::min(position, text.size());
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(position), '\n'));
}

// Builds the document through the JSON library's SAX interface, so that
// nothing nests past kMaxJsonDepth, a field given twice is refused instead
// of the last one winning, and every error of the parser (a number out of
// range among them) is an EParserError with its line.
class TDocumentBuilder : public nlohmann::json_sax<json> {
 public:
  TDocumentBuilder(json& root, const std::string& text) : FRoot(root), FText(text) {}

  bool null() override { return Put(nullptr); }
  bool boolean(bool v) override { return Put(v); }
  bool number_integer(number_integer_t v) override { return Put(v); }
  bool number_unsigned(number_unsigned_t v) override { return Put(v); }
  bool number_float(number_float_t v, const string_t&) override { return Put(v); }
  bool string(string_t& v) override { return Put(std::move(v)); }
  bool binary(binary_t&) override { return Put(nullptr); }
  bool start_object(std::size_t) override { return Open(json::object()); }
  bool start_array(std::size_t) override { return Open(json::array()); }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }
  bool key(string_t& name) override {
    if (FOpen.back()->contains(name)) throw EParserError("\"" + name + "\" is given twice in one object");
    FKey = name;
    return true;
  }
  // Throws in each case, with the library's own prefix cut off the message. A syntax error already
  // tells its line, so the text after "parse error at " is raised as it is. For another error,
  // such as a number out of range, the line is worked out from position and the quoted token is
  // cut to kQuotedPrefix characters.
  bool parse_error(std::size_t position, const std::string& token, const nlohmann::json::exception& ex) override {
    std::string message = ex.what();
    size_t at = message.find("parse error at ");
    if (at != std::string::npos) throw EParserError(message.substr(at + 15));
    at = message.find("] ");
    message = at == std::string::npos ? message : message.substr(at + 2);
    if (size_t quote = message.find(" '"); quote != std::string::npos)
      message = message.substr(0, quote) + " '" +
                (token.size() <= kQuotedPrefix ? token : token.substr(0, kQuotedPrefix) + "...") + "'";
    throw EParserError("line " + std::to_string(LineAt(FText, position)) + ": " + message);
  }

 private:
  // Puts a value where the parser stands: as the document itself when nothing is open, at the end
  // of the open list, or under FKey in the open object. Returns the place where it now lies, which
  // Open keeps.
  json* Place(json&& value) {
    if (FOpen.empty()) {
      FRoot = std::move(value);
      return &FRoot;
    }
    json& parent = *FOpen.back();
    if (parent.is_array()) {
      parent.push_back(std::move(value));
      return &parent.back();
    }
    json& slot = parent[FKey];
    slot = std::move(value);
    return &slot;
  }
  bool Put(json&& value) {
    Place(std::move(value));
    return true;
  }
  bool Open(json&& value) {
    if (static_cast<int>(FOpen.size()) >= kMaxJsonDepth)
      throw EParserError("the layout nests deeper than " + std::to_string(kMaxJsonDepth) + " levels, which no layout does");
    FOpen.push_back(Place(std::move(value)));
    return true;
  }
  bool Close() {
    FOpen.pop_back();
    return true;
  }

  json& FRoot;
  const std::string& FText;
  // The containers not yet closed, outermost first. The pointers hold because a new value goes
  // into the innermost one: a list that grows can move its elements, but those are closed by then
  // and no longer in here.
  std::vector<json*> FOpen;
  std::string FKey;
};

// Checks that the list is there and that its rows are strings, so that the importer can take each
// row as a string without a further check. The result refers into layout, which must outlive it.
const json& Rows(const json& layout, const char* name, int line) {
  auto it = layout.find(name);
  if (it == layout.end() || !it->is_array())
    throw EParserError("the layout has no list of rows \"" + std::string(name) + "\" in \"layout\"");
  for (const json& row : *it)
    if (!row.is_string()) throw EParserError("a row of \"" + std::string(name) + "\" is no string: " + Shown(row));
  return *it;
}

bool Stretches(const TImportedKey& key, bool last) {
  TKeyType kind = key.Slot.Kind;
  return last && (kind == ktBackspace || kind == ktEnter || kind == ktShift);
}

}  // namespace

void ImportSimpleKeyboardLayout(const std::string& source, TKeyCollection& keys, std::vector<std::string>* skipped,
                                std::vector<std::string>* leftOut) {
  json root;
  const std::string text = TObjectLiteral(source).ToJson();
  TDocumentBuilder builder(root, text);
  // The result needs no look: the handlers either return true or throw.
  json::sax_parse(text, &builder);
  auto layout = root.find("layout");
  if (!root.is_object() || layout == root.end() || !layout->is_object())
    throw EParserError("the object has no \"layout\" with rows \"default\" and \"shift\"");
  const json& normalRows = Rows(*layout, "default", 0);
  const json* shiftRows = layout->contains("shift") ? &Rows(*layout, "shift", 0) : nullptr;

  std::vector<std::vector<TImportedKey>> rows;
  for (size_t r = 0; r < normalRows.size(); ++r) {
    std::vector<std::string> normal = Split(normalRows[r].get<std::string>());
    std::vector<std::string> shift;
    if (shiftRows != nullptr && r < shiftRows->size()) shift = Split((*shiftRows)[r].get<std::string>());
    // Keys are paired by position, so in rows of unequal length a key could get its neighbour's
    // Shift text. The whole row goes without its Shift level instead.
    if (!shift.empty() && shift.size() != normal.size()) {
      if (skipped != nullptr)
        skipped->push_back("row " + std::to_string(r + 1) + ": the shift row has " + std::to_string(shift.size()) +
                           " keys and the default row " + std::to_string(normal.size()) + "; no Shift level there");
      shift.clear();
    }
    std::vector<TImportedKey> row;
    for (size_t i = 0; i < normal.size(); ++i) {
      const std::string& token = normal[i];
      TImportedKey key{{token, ktNormal, "", 0, 0, K, K}, {}};
      if (IsBraced(token)) {
        std::string name = token.substr(1, token.size() - 2);
        if (name == "space") {
          // The space bar keeps the name {space}, braces included, by which the passes below tell
          // it from the special keys, named without braces. Its width is set there.
          key.Texts = {" ", " ", ""};
        } else if (const TSpecial* s = FindSpecial(name)) {
          key.Slot = KindSlot(name, s->Kind, 0, 0, s->Width, K);
        } else {
          if (skipped != nullptr) skipped->push_back("row " + std::to_string(r + 1) + ": " + token);
          // The key takes no room in its row. The shift token at the same index is passed over
          // with it, so the pairs after it still match.
          continue;
        }
      } else {
        key.Texts[klNormal] = token;
        // Without a Shift text, or with a braced one, the key types the same text at both levels.
        key.Texts[klShift] = shift.empty() || IsBraced(shift[i]) ? token : shift[i];
      }
      row.push_back(std::move(key));
    }
    rows.push_back(std::move(row));
  }

  // The widest row without its space bar sets the keyboard's width.
  int width = 0;
  for (const auto& row : rows) {
    int w = 0;
    for (const auto& key : row) w += key.Slot.Name == "{space}" ? 0 : key.Slot.Width;
    width = std::max(width, w);
  }
  size_t count = 0;
  for (const auto& row : rows) count += row.size();
  std::vector<TImportedKey> imported;
  imported.reserve(count);
  for (size_t r = 0; r < rows.size(); ++r) {
    auto& row = rows[r];
    int used = 0;
    for (const auto& key : row) used += key.Slot.Name == "{space}" ? 0 : key.Slot.Width;
    int left = 0;
    for (size_t i = 0; i < row.size(); ++i) {
      TKeySlot& slot = row[i].Slot;
      if (slot.Name == "{space}") {
        // The bar fills what the other keys leave, but is at least one standard key wide. Where
        // the other keys alone make the row the widest, nothing is left: the bar still gets K, and
        // the row reaches past width.
        slot.Width = std::clamp(width - used, K, kMaxKeyUnits);
      } else if (Stretches(row[i], i + 1 == row.size()) && used < width) {
        // No wider than a key can be: the row stays shorter than the widest.
        const int wanted = slot.Width + width - used;
        // With a width of 150 units, a last key of 20 in a row that uses 90 wants 20 + 150 - 90 =
        // 80 and just fits; in a row that uses 89 it wants 81, gets 80 and is reported.
        slot.Width = std::min(wanted, kMaxKeyUnits);
        if (wanted > kMaxKeyUnits && skipped != nullptr)
          skipped->push_back("row " + std::to_string(r + 1) + ": the stretch of {" + slot.Name + "} to " +
                             std::to_string(wanted) + " units; it is " + std::to_string(kMaxKeyUnits) +
                             " wide, the widest a key can be");
      }
      slot.Left = left;
      // Rows are numbered as in the source: one whose keys were all left out still takes its
      // height, as an empty band.
      slot.Top = static_cast<int>(r) * K;
      left += slot.Width;
      imported.push_back(std::move(row[i]));
    }
    // A big layout is held once, not twice.
    std::vector<TImportedKey>().swap(row);
  }
  AddImportedKeys(imported, keys, leftOut);
}

}  // namespace tastora
