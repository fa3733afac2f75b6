#include "tastora/runtime/keys/KeyLayoutText.h"

#include "tastora/platform/core/Exceptions.h"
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

void ConvertRecord(TReader& reader, TTextValueWriter& out, int key) {
  for (int i = 0; i < kKeyRecordValues; ++i) {
    try {
      out.NewLine();
      switch (kRecord[i].Kind) {
        case vkInteger:
          out.Put(std::to_string(reader.ReadInteger()));
          break;
        case vkString:
          out.WriteString(reader.ReadString(), true);
          break;
        case vkBoolean:
          out.Put(reader.ReadBoolean() ? "True" : "False");
          break;
      }
    } catch (const EReadError& e) {
      throw EReadError(e.Message() + " at key " + std::to_string(key) + ", value " + std::to_string(i + 1) + " (" +
                       kRecord[i].Name + ")");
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
        {
          TWriter value(one, TFiler::kDefaultBufferSize);
          ConvertTextValue(parser, value);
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
