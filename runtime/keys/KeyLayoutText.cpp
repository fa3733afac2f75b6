#include "tastora/runtime/keys/KeyLayoutText.h"

#include <algorithm>

#include "tastora/platform/core/CodePage.h"
#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/render/SymbolFont.h"
#include "tastora/platform/streaming/TextValues.h"

namespace tastora {

namespace {

enum TValueKind : uint8_t { vkInteger, vkString, vkBoolean };

constexpr struct {
  const char* Name;
  TValueKind Kind;
} kRecord[kKeyRecordValues] = {
    {"kind", vkInteger},          {"caption at klNormal", vkString}, {"caption at klShift", vkString},
    {"caption at klAltGr", vkString}, {"value at klNormal", vkString},   {"value at klShift", vkString},
    {"value at klAltGr", vkString},   {"left", vkInteger},               {"top", vkInteger},
    {"width", vkInteger},             {"height", vkInteger},             {"visible", vkBoolean},
    {"enabled", vkBoolean},           {"font name", vkString},           {"font size", vkInteger},
    {"font colour", vkInteger},       {"style bits", vkInteger},
};

constexpr const char* kPropertyName = "Keys.Items";
// The property stands at the first level of a text form file.
constexpr int kPropertyNesting = 1;

const char* KindText(TValueKind kind) {
  return kind == vkInteger ? "A 32-bit integer" : kind == vkString ? "A string" : "True or False";
}

bool TagFits(TValueKind kind, uint8_t tag) {
  switch (kind) {
    case vkInteger:
      return tag == vaInt8 || tag == vaInt16 || tag == vaInt32;
    case vkString:
      return tag == vaString || tag == vaLString;
    case vkBoolean:
      return tag == vaTrue || tag == vaFalse;
  }
  return false;
}

// A character shows as itself when it is printable and its bytes are the
// code page's text for it; any other byte shows as #N.
bool ShowsAsItself(const std::string& piece, const std::string& utf8) {
  if (piece.size() == 1 && static_cast<unsigned char>(piece[0]) < 0x80) return piece[0] >= 32 && piece[0] <= 126;
  if (!IsCodePageText(piece)) return false;
  auto lead = static_cast<unsigned char>(utf8[0]);
  // C1 controls are U+0080..U+009F, two bytes starting with 0xC2.
  return !(lead == 0xC2 && utf8.size() == 2 && static_cast<unsigned char>(utf8[1]) < 0xA0);
}

// The string as the text form shows it, in UTF-8: 'Grüße', 'a'#9'b', split
// over lines joined by " +" when long.
void WriteText(TTextValueWriter& out, const std::string& value) {
  if (value.empty()) {
    out.Put("''");
    return;
  }
  bool quoted = false;
  int onLine = 0;
  std::string text;
  for (int pos = 0; pos < static_cast<int>(value.size());) {
    int length = std::max(1, CharLengthAt(value, pos));
    std::string piece = value.substr(static_cast<size_t>(pos), static_cast<size_t>(length));
    std::string utf8 = AnsiToUtf8(piece);
    if (ShowsAsItself(piece, utf8)) {
      if (!quoted) text += '\'';
      quoted = true;
      text += utf8 == "'" ? "''" : utf8;
    } else {
      if (quoted) text += '\'';
      quoted = false;
      for (unsigned char byte : piece) text += "#" + std::to_string(byte);
    }
    pos += length;
    onLine += length;
    if (onLine >= kTextLineLength && pos < static_cast<int>(value.size())) {
      if (quoted) text += '\'';
      quoted = false;
      out.Put(text + " +");
      out.NewLine();
      text.clear();
      onLine = 0;
    }
  }
  if (quoted) text += '\'';
  out.Put(text);
}

// The value of a record as read, before it is written.
struct TValue {
  int32_t Integer = 0;
  std::string String;
  bool Boolean = false;
};

constexpr int kFontNameValue = 13;

void ConvertRecord(TReader& reader, TTextValueWriter& out, int key) {
  // The whole record is read first: the font tells how the captions show.
  TValue values[kKeyRecordValues];
  for (int i = 0; i < kKeyRecordValues; ++i) {
    try {
      switch (kRecord[i].Kind) {
        case vkInteger: values[i].Integer = reader.ReadInteger(); break;
        case vkString: values[i].String = reader.ReadString(); break;
        case vkBoolean: values[i].Boolean = reader.ReadBoolean(); break;
      }
    } catch (const EReadError& e) {
      throw EReadError(e.Message() + " at key " + std::to_string(key) + ", value " + std::to_string(i + 1) + " (" +
                       kRecord[i].Name + ")");
    }
  }
  // A symbol font's captions are glyph numbers, not text: they stay #N.
  const bool symbols = IsSymbolFont(values[kFontNameValue].String);
  for (int i = 0; i < kKeyRecordValues; ++i) {
    out.NewLine();
    switch (kRecord[i].Kind) {
      case vkInteger: out.Put(std::to_string(values[i].Integer)); break;
      case vkString:
        if (symbols && i >= 1 && i <= 3) out.WriteString(values[i].String, true);
        else WriteText(out, values[i].String);
        break;
      case vkBoolean: out.Put(values[i].Boolean ? "True" : "False"); break;
    }
  }
}

}  // namespace

const char* KeyRecordValueName(int index) {
  return index >= 0 && index < kKeyRecordValues ? kRecord[index].Name : "";
}

std::string KeyLayoutToText(TReader& reader) {
  std::string text(2 * kPropertyNesting, ' ');
  text += kPropertyName;
  text += " = (";
  TTextValueWriter out(text, kPropertyNesting + 1);
  try {
    reader.ReadListBegin();
  } catch (const EReadError& e) {
    throw EReadError(e.Message() + " at the list start");
  }
  int key = 0;
  while (!reader.EndOfList()) ConvertRecord(reader, out, ++key);
  reader.ReadListEnd();
  text += ")\n";
  return text;
}

std::string KeyLayoutToText(const std::string& bytes) {
  TMemoryStream stream(bytes);
  TReader reader(stream, TFiler::kDefaultBufferSize);
  return KeyLayoutToText(reader);
}

std::string KeyLayoutFromText(const std::string& text) {
  TTextParser parser(text);
  parser.SetQuotedUtf8(true);
  if (parser.Token() == TTextParser::toSymbol) {
    parser.CheckTokenSymbol(kPropertyName);
    parser.NextToken();
    parser.CheckToken('=');
    parser.NextToken();
  }
  parser.CheckToken('(');
  parser.NextToken();
  TMemoryStream out;
  {
    TWriter writer(out, TFiler::kDefaultBufferSize);
    writer.WriteListBegin();
    for (int key = 1; parser.Token() != ')'; ++key) {
      for (int i = 0; i < kKeyRecordValues; ++i) {
        const std::string what = "value " + std::to_string(i + 1) + " (" + kRecord[i].Name + ") of key " +
                                 std::to_string(key) + " on line " + std::to_string(parser.SourceLine());
        if (parser.Token() == ')' || parser.Token() == TTextParser::toEOF)
          throw EParserError("The list ends before " + what + "; a key has 17 values");
        TMemoryStream one;
        try {
          TWriter value(one, TFiler::kDefaultBufferSize);
          ConvertTextValue(parser, value);
        } catch (const EParserError& e) {
          throw EParserError(e.Message() + ", in " + what.substr(0, what.find(" on line")));
        }
        if (!TagFits(kRecord[i].Kind, static_cast<uint8_t>(one.Bytes()[0])))
          throw EParserError(std::string(KindText(kRecord[i].Kind)) + " expected as " + what);
        writer.Write(one.Memory(), one.Size());
      }
    }
    parser.NextToken();
    if (parser.Token() != TTextParser::toEOF) parser.Error("End of text expected after the list");
    writer.WriteListEnd();
  }
  return out.Bytes();
}

}  // namespace tastora
