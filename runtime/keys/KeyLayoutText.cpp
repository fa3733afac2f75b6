#include "tastora/runtime/keys/KeyLayoutText.h"

#include <algorithm>
#include <type_traits>

#include "tastora/platform/core/CodePage.h"
#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/render/SymbolFont.h"
#include "tastora/platform/streaming/TextValues.h"

namespace tastora {

namespace {

constexpr const char* kPropertyName = "Keys.Items";
// The property stands at the first level of a text form file.
constexpr int kPropertyNesting = 1;

const char* TypeText(TKeyValueType type) {
  return type == kvtInteger ? "A 32-bit integer" : type == kvtString ? "A string" : "True or False";
}

bool TagFits(TKeyValueType type, uint8_t tag) {
  switch (type) {
    case kvtInteger:
      return tag == vaInt8 || tag == vaInt16 || tag == vaInt32;
    case kvtString:
      return tag == vaString || tag == vaLString;
    case kvtBoolean:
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

void ConvertRecord(TReader& reader, TTextValueWriter& out, int key) {
  // The whole record is read first: the font tells how the captions show.
  TKeyRecord record;
  ReadKeyRecord(reader, record, key);
  // A symbol font's captions are glyph numbers, not text: they stay #N.
  const bool symbols = IsSymbolFont(record.FontName);
  int index = 0;
  ForEachKeyValue(record, [&](const auto& value) {
    using T = std::decay_t<decltype(value)>;
    out.NewLine();
    if constexpr (std::is_same_v<T, int32_t>) out.Put(std::to_string(value));
    else if constexpr (std::is_same_v<T, bool>) out.Put(value ? "True" : "False");
    else if (symbols && index >= 1 && index <= 3) out.WriteString(value, true);
    else WriteText(out, value);
    ++index;
  });
}

// One value of the text, as the stream would hold it: its type must be the
// field's; what tells the value and the line for messages.
template <class T>
void ReadTextValue(TTextParser& parser, const TKeyRecordField& field, const std::string& what, T& value) {
  TMemoryStream one;
  try {
    TWriter writer(one, TFiler::kDefaultBufferSize);
    ConvertTextValue(parser, writer);
  } catch (const EParserError& e) {
    throw EParserError(e.Message() + ", in " + what.substr(0, what.find(" on line")));
  }
  if (!TagFits(field.Type, static_cast<uint8_t>(one.Bytes()[0])))
    throw EParserError(std::string(TypeText(field.Type)) + " expected as " + what);
  one.SetPosition(0);
  TReader reader(one, TFiler::kDefaultBufferSize);
  if constexpr (std::is_same_v<T, int32_t>) value = reader.ReadInteger();
  else if constexpr (std::is_same_v<T, bool>) value = reader.ReadBoolean();
  else value = reader.ReadString();
}

}  // namespace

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
      TKeyRecord record;
      int i = 0;
      ForEachKeyValue(record, [&](auto& value) {
        const TKeyRecordField& field = KeyRecordFields()[static_cast<size_t>(i)];
        ++i;
        const std::string what = "value " + std::to_string(i) + " (" + field.Name + ") of key " +
                                 std::to_string(key) + " on line " + std::to_string(parser.SourceLine());
        if (parser.Token() == ')' || parser.Token() == TTextParser::toEOF)
          throw EParserError("The list ends before " + what + "; a key has 17 values");
        ReadTextValue(parser, field, what, value);
      });
      WriteKeyRecord(writer, record);
    }
    parser.NextToken();
    if (parser.Token() != TTextParser::toEOF) parser.Error("End of text expected after the list");
    writer.WriteListEnd();
  }
  return out.Bytes();
}

}  // namespace tastora
