/*
 * Converts form data between the binary stream and its text with two recursive passes that mirror
 * each other. Each pass walks an object as header, properties and nested objects, and emits while
 * it reads, so no component is created. Binary to text gathers the whole text in a string before
 * it touches the output. Text to binary writes while it parses, so after an error the output may
 * already hold a part. The string functions run the stream functions on memory streams.
 */
#include "tastora/platform/streaming/FormText.h"

#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/streaming/FormStream.h"
#include "tastora/platform/streaming/TextValues.h"

namespace tastora {

namespace {

// ---- binary to text

class TBinaryToText {
 public:
  // FValues appends to the same string as FOut, so names and values come out in the order of the
  // calls.
  TBinaryToText(TReader& reader, std::string& out) : FReader(reader), FOut(out), FValues(out, 0) {}

  // Two lists follow the header, each with its own end mark: properties, then child objects.
  // nesting is both the depth limit and the indent: level 200 is accepted, 201 raises, which
  // bounds the recursion on bad data.
  void ConvertObject(int nesting) {
    if (nesting > kMaxFormNesting) throw EReadError("Form data nested too deeply");
    ConvertHeader(nesting);
    while (!FReader.EndOfList()) {
      Indent(nesting + 1);
      // Nothing is added between name and value here; the " = " has to come from
      // ConvertPropertyValue.
      FOut += FReader.ReadStr();
      FValues.SetNesting(nesting + 1);
      FValues.ConvertPropertyValue(FReader);
      FOut += '\n';
    }
    FReader.ReadListEnd();
    while (!FReader.EndOfList()) ConvertObject(nesting + 1);
    FReader.ReadListEnd();
    Indent(nesting);
    FOut += "end\n";
  }

 private:
  void Indent(int nesting) { FOut.append(static_cast<size_t>(2 * nesting), ' '); }

  void ConvertHeader(int nesting) {
    int childPos = -1;
    TFilerFlags flags;
    // The flags byte is optional. NextValue only looks at it, so that without the 0xF0 mark the
    // byte is still there for ReadStr as the start of the class name.
    if ((static_cast<uint8_t>(FReader.NextValue()) & 0xF0) == 0xF0) {
      flags = TFilerFlags::FromBits(static_cast<uint8_t>(FReader.ReadValue()) & 0x07);
      if (flags.Contains(ffChildPos)) childPos = FReader.ReadInteger();
    }
    std::string className = FReader.ReadStr();
    std::string name = FReader.ReadStr();
    Indent(nesting);
    // The text has room for one keyword per object, so inherited wins when both flags are set.
    if (flags.Contains(ffInherited)) FOut += "inherited ";
    else if (flags.Contains(ffInline)) FOut += "inline ";
    else FOut += "object ";
    if (!name.empty()) FOut += name + ": ";
    FOut += className;
    if (flags.Contains(ffChildPos)) FOut += " [" + std::to_string(childPos) + "]";
    FOut += '\n';
  }

  TReader& FReader;
  std::string& FOut;
  TTextValueWriter FValues;
};

// ---- text to binary

class TTextToBinary {
 public:
  TTextToBinary(TTextParser& parser, TWriter& writer) : FParser(parser), FWriter(writer) {}

  // Expects the object's keyword as the current token and leaves the token after its "end", which
  // the caller's loop tests next.
  void ConvertObject(int nesting) {
    if (nesting > kMaxFormNesting) FParser.Error("Objects nested too deeply");
    TFilerFlags flags;
    if (FParser.TokenSymbolIs("inherited")) flags.Include(ffInherited);
    else if (FParser.TokenSymbolIs("inline")) flags.Include(ffInline);
    else FParser.CheckTokenSymbol("object");
    FParser.NextToken();
    ConvertHeader(flags);
    while (!IsObjectEnd() && !IsObjectStart()) ConvertProperty();
    // Properties stop at the first nested object. A property placed after one is taken for an
    // object and fails the check for "object".
    FWriter.WriteListEnd();
    while (!IsObjectEnd()) ConvertObject(nesting + 1);
    FWriter.WriteListEnd();
    FParser.NextToken();
  }

 private:
  bool IsObjectEnd() const { return FParser.TokenSymbolIs("end"); }
  bool IsObjectStart() const {
    return FParser.TokenSymbolIs("object") || FParser.TokenSymbolIs("inherited") || FParser.TokenSymbolIs("inline");
  }

  // Whether the first symbol is a name or a class shows only at the next token: "Tastora1:
  // TTastora" gives both, "TTastora" alone gives a class and an empty name.
  void ConvertHeader(TFilerFlags flags) {
    FParser.CheckToken(TTextParser::toSymbol);
    std::string className = FParser.TokenString();
    std::string name;
    if (FParser.NextToken() == ':') {
      FParser.NextToken();
      FParser.CheckToken(TTextParser::toSymbol);
      name = className;
      className = FParser.TokenString();
      FParser.NextToken();
    }
    int childPos = -1;
    if (FParser.Token() == '[') {
      FParser.NextToken();
      FParser.CheckToken(TTextParser::toInteger);
      childPos = static_cast<int>(FParser.TokenInt());
      FParser.NextToken();
      FParser.CheckToken(']');
      FParser.NextToken();
      flags.Include(ffChildPos);
    }
    // Without flags no prefix byte is written, which the reading side takes as a plain object. The
    // position must follow the flags directly, before the class name.
    if (!flags.Empty()) {
      FWriter.WriteValue(static_cast<TValueType>(0xF0 | flags.Bits()));
      if (flags.Contains(ffChildPos)) FWriter.WriteInteger(childPos);
    }
    CheckShortString(className);
    CheckShortString(name);
    FWriter.WriteStr(className);
    FWriter.WriteStr(name);
  }

  void ConvertProperty() {
    FParser.CheckToken(TTextParser::toSymbol);
    std::string name = FParser.TokenString();
    CheckShortString(name);
    FWriter.WriteStr(name);
    FParser.NextToken();
    FParser.CheckToken('=');
    FParser.NextToken();
    // Has to end on the token after the value, since ConvertObject looks there for the next
    // property, object or "end".
    ConvertTextValue(FParser, FWriter);
  }

  void CheckShortString(const std::string& s) {
    if (s.size() > 255) FParser.Error("Identifier longer than 255 characters");
  }

  TTextParser& FParser;
  TWriter& FWriter;
};

// Takes the bytes from the current position to the end, not from the start.
std::string ReadAll(TStream& input) {
  std::string bytes(static_cast<size_t>(input.Size() - input.Position()), '\0');
  input.ReadBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  return bytes;
}

}  // namespace

void ObjectBinaryToText(TStream& input, TStream& output) {
  std::string text;
  {
    TReader reader(input);
    char signature[4] = {};
    try {
      reader.Read(signature, 4);
    } catch (const EReadError&) {
      // Input shorter than four bytes gets the same message as a wrong signature.
      throw EReadError("Invalid stream format");
    }
    if (std::string(signature, 4) != kFormSignature) throw EReadError("Invalid stream format");
    TBinaryToText(reader, text).ConvertObject(0);
  }
  output.WriteBuffer(text.data(), static_cast<int64_t>(text.size()));
}

void ObjectTextToBinary(TStream& input, TStream& output) {
  TTextParser parser(ReadAll(input));
  TWriter writer(output);
  // The length 4 leaves out the constant's closing zero byte.
  writer.Write(kFormSignature, 4);
  TTextToBinary(parser, writer).ConvertObject(0);
  writer.FlushBuffer();
}

std::string FormBinaryToText(const std::string& binary) {
  TMemoryStream in(binary);
  TMemoryStream out;
  ObjectBinaryToText(in, out);
  return out.Bytes();
}

std::string FormTextToBinary(const std::string& text) {
  TMemoryStream in(text);
  TMemoryStream out;
  ObjectTextToBinary(in, out);
  return out.Bytes();
}

}  // namespace tastora
