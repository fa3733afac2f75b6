/*
 * Converts form values between their binary form and text, in both directions. TTextValueWriter
 * looks at the next tag of a TReader, reads the value that goes with it and appends its text to
 * the caller's string, calling itself for nested values. The other way, TTextParser holds one
 * current token over the text, and ConvertTextValue chooses by that token what to write to a
 * TWriter. The two halves must agree on quoting, number suffixes and brackets, because text from
 * the first is meant to be read by the second. Both count nesting against kMaxValueNesting, which
 * bounds the recursion.
 */
#include "tastora/platform/streaming/TextValues.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "tastora/platform/core/CodePage.h"
#include "tastora/platform/core/Exceptions.h"

namespace tastora {

namespace {

// The single quote counts as printable, so code that puts such bytes between quotes must double
// it.
bool Printable(unsigned char c) { return c >= 32 && c <= 126; }

bool IsStringTag(TValueType t) { return t == vaString || t == vaLString || t == vaWString || t == vaUTF8String; }

bool IdentStart(int c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IdentChar(int c) { return IdentStart(c) || (c >= '0' && c <= '9'); }
bool Digit(int c) { return c >= '0' && c <= '9'; }
bool HexDigit(int c) { return Digit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }
// Valid only for a character that HexDigit accepts. Setting bit 0x20 lowers the case: 'B' becomes
// 'b', and 'b' - 'a' + 10 is 11.
int HexValue(int c) { return Digit(c) ? c - '0' : (c | 0x20) - 'a' + 10; }

// The shortest text that reads back as the same value; always with a
// point or an exponent, so that it reads back as a floating-point value.
std::string FloatText(long double value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  char text[64];
  // Starts at 15 digits and adds one at a time until the text reads back equal, so 2.5 ends at
  // once as "2.5", because %Lg drops trailing zeros. 21 digits are enough for the 80-bit extended
  // format.
  for (int precision = 15; precision <= 21; ++precision) {
    std::snprintf(text, sizeof text, "%.*Lg", precision, value);
    if (std::strtold(text, nullptr) == value) break;
  }
  std::string s = text;
  // The value 3 prints as "3", which ScanNumber would report as an integer; ".0" keeps it a float.
  if (s.find_first_of(".eE") == std::string::npos) s += ".0";
  return s;
}

}  // namespace

std::string QuoteTextString(const std::string& value) {
  if (value.empty()) return "''";
  std::string out;
  // True while out ends inside an open quoted part. A #N code must stand outside the quotes, so
  // they are closed before it and opened again for the next printable byte: it's plus a line feed
  // gives 'it''s'#10.
  bool quoted = false;
  for (unsigned char c : value) {
    if (Printable(c)) {
      if (!quoted) out += '\'';
      quoted = true;
      out += static_cast<char>(c);
      if (c == '\'') out += '\'';
    } else {
      if (quoted) out += '\'';
      quoted = false;
      out += '#' + std::to_string(c);
    }
  }
  if (quoted) out += '\'';
  return out;
}

// ---- TTextValueWriter

void TTextValueWriter::NewLine() {
  FOut += '\n';
  FOut.append(static_cast<size_t>(2 * FNesting), ' ');
}

// Line length is counted in bytes of the value, not in characters of text, so doubled quotes and
// #N codes can make a written line longer than kTextLineLength.
void TTextValueWriter::WriteString(const std::string& value, bool atLineStart) {
  if (value.empty()) {
    Put("''");
    return;
  }
  const size_t length = value.size();
  // The deeper indent for a string moved to its own line also applies to its continuation lines,
  // and is taken back at the end.
  const int saved = FNesting;
  if (length > kTextLineLength && !atLineStart) {
    ++FNesting;
    NewLine();
  }
  size_t i = 0;
  size_t lineStart = 0;
  while (i < length) {
    if (Printable(static_cast<unsigned char>(value[i]))) {
      std::string run = "'";
      // The run stops at a byte that needs #N or when the line's share is used up: 100 letters
      // become a run of 64, " +", and a run of 36 on the next line.
      while (i < length && Printable(static_cast<unsigned char>(value[i])) && i - lineStart < kTextLineLength) {
        run += value[i];
        if (value[i] == '\'') run += '\'';
        ++i;
      }
      Put(run + "'");
    } else {
      Put("#" + std::to_string(static_cast<unsigned char>(value[i])));
      ++i;
    }
    // The test i < length keeps a string of exactly 64 bytes from ending in " +", after which the
    // parser would demand another string.
    if (i - lineStart >= kTextLineLength && i < length) {
      Put(" +");
      NewLine();
      lineStart = i;
    }
  }
  FNesting = saved;
}

void TTextValueWriter::ConvertValue(TReader& reader, bool atLineStart) {
  // Counts this call for as long as it runs, also when the reader throws. A constructor that
  // throws gets no destructor call, so it takes its own increment back first.
  struct TDepth {
    int& Depth;
    explicit TDepth(int& depth) : Depth(depth) {
      if (++Depth > kMaxValueNesting) {
        --Depth;
        throw EReadError("Values nested too deeply");
      }
    }
    ~TDepth() { --Depth; }
  } depth(FDepth);
  const TValueType next = reader.NextValue();
  switch (next) {
    case vaList:
      // Takes the list tag itself, so that EndOfList next looks at the first element or the end
      // mark.
      reader.ReadValue();
      Put("(");
      ++FNesting;
      while (!reader.EndOfList()) {
        NewLine();
        ConvertValue(reader, true);
      }
      reader.ReadListEnd();
      --FNesting;
      Put(")");
      return;
    case vaInt8:
    case vaInt16:
    case vaInt32:
    case vaInt64:
      Put(std::to_string(reader.ReadInt64()));
      return;
    case vaExtended:
      Put(FloatText(reader.ReadFloat()));
      return;
    case vaSingle:
      // The suffix letter records the float kind; ScanNumber puts it in FFloatType and
      // ConvertTextValue picks the matching write call. An extended value has no suffix.
      Put(FloatText(reader.ReadSingle()) + "s");
      return;
    // An amount of 1.5 is written as 15000c. The suffix makes the parser treat it as a float token
    // although it has no point.
    case vaCurrency:
      // The stored value, the amount times 10000, exactly.
      Put(std::to_string(reader.ReadCurrency()) + "c");
      return;
    case vaDate:
      Put(FloatText(reader.ReadDate()) + "d");
      return;
    case vaIdent:
    case vaFalse:
    case vaTrue:
    case vaNil:
    case vaNull:
      Put(reader.ReadIdent());
      return;
    case vaBinary:
      ConvertBinary(reader.ReadBinary());
      return;
    case vaSet: {
      std::string text = "[";
      bool first = true;
      for (const auto& m : reader.ReadSet()) {
        if (!first) text += ", ";
        first = false;
        text += m;
      }
      Put(text + "]");
      return;
    }
    case vaCollection:
      ConvertCollection(reader);
      return;
    default:
      if (IsStringTag(next)) {
        WriteString(reader.ReadString(), atLineStart);
        return;
      }
      reader.SkipValue();  // raises the reader's error for a byte that is no tag
  }
}

void TTextValueWriter::ConvertPropertyValue(TReader& reader) {
  Put(" =");
  // Strings are handled here because the blank after "=" depends on their length: a long one moves
  // to the next line, and a blank before the break would be left trailing.
  if (IsStringTag(reader.NextValue())) {
    std::string s = reader.ReadString();
    if (s.size() <= kTextLineLength) Put(" ");
    WriteString(s, s.size() <= kTextLineLength);
    return;
  }
  Put(" ");
  ConvertValue(reader, false);
}

void TTextValueWriter::ConvertBinary(const std::string& bytes) {
  static const char* kHex = "0123456789ABCDEF";
  Put("{");
  ++FNesting;
  // 32 bytes make a line of 64 digits, high half first, so byte 31 is "1F". The closing brace
  // follows the last digit, and empty data gives "{}".
  for (size_t i = 0; i < bytes.size(); i += 32) {
    NewLine();
    std::string line;
    for (size_t j = i; j < bytes.size() && j < i + 32; ++j) {
      auto b = static_cast<unsigned char>(bytes[j]);
      line += kHex[b >> 4];
      line += kHex[b & 15];
    }
    Put(line);
  }
  --FNesting;
  Put("}");
}

// Two lists lie inside each other: the outer one ends the collection, and an inner one per item
// holds pairs of property name and value. Each needs its own ReadListEnd, or the reader would
// stand on an end mark where the next item is expected.
void TTextValueWriter::ConvertCollection(TReader& reader) {
  reader.ReadValue();
  Put("<");
  ++FNesting;
  while (!reader.EndOfList()) {
    NewLine();
    Put("item");
    TValueType next = reader.NextValue();
    // An integer ahead of an item's property list is optional and shows as "item [3]".
    if (next == vaInt8 || next == vaInt16 || next == vaInt32) Put(" [" + std::to_string(reader.ReadInteger()) + "]");
    reader.ReadListBegin();
    ++FNesting;
    while (!reader.EndOfList()) {
      NewLine();
      Put(reader.ReadStr());
      ConvertPropertyValue(reader);
    }
    reader.ReadListEnd();
    --FNesting;
    NewLine();
    Put("end");
  }
  reader.ReadListEnd();
  --FNesting;
  Put(">");
}

// ---- TTextParser

TTextParser::TTextParser(std::string text) : FText(std::move(text)) { NextToken(); }

// Returns an int so that -1 for the end of the text differs from each byte value, 0 and 255
// included. Looking past the end is allowed.
int TTextParser::Peek(size_t ahead) const {
  size_t i = FPos + ahead;
  return i < FText.size() ? static_cast<unsigned char>(FText[i]) : -1;
}

void TTextParser::Error(const std::string& message) const {
  // Names the line on which the current token began, not the one the scan has reached.
  throw EParserError(message + " on line " + std::to_string(FTokenLine));
}

void TTextParser::SkipBlanks() {
  for (int c = Peek(); c == ' ' || c == '\t' || c == '\r' || c == '\n'; c = Peek()) {
    if (c == '\n') ++FLine;
    ++FPos;
  }
}

const std::string& TTextParser::TokenString() const {
  // The error found while scanning is held back until here, so a token that is only passed over
  // does not raise it.
  if (!FTokenError.empty()) Error(FTokenError);
  return FTokenString;
}

char TTextParser::NextToken() {
  SkipBlanks();
  // Taken after the blanks, so that errors name the line of the token and not that of the one
  // before.
  FTokenLine = FLine;
  FTokenString.clear();
  FTokenError.clear();
  // Without the reset, the suffix of an earlier number would still be reported for the next one.
  FFloatType = 0;
  const int c = Peek();
  if (c < 0) {
    FToken = toEOF;
  } else if (IdentStart(c)) {
    // A point joins the symbol only when an identifier follows: "Form1.Font" is one symbol, while
    // in "end." the point becomes a token of its own.
    size_t start = FPos;
    while (IdentChar(Peek()) || (Peek() == '.' && IdentStart(Peek(1)))) ++FPos;
    FTokenString = FText.substr(start, FPos - start);
    FToken = toSymbol;
  } else if (c == '\'' || c == '#') {
    ScanString();
  } else if (Digit(c) || c == '$' || (c == '-' && (Digit(Peek(1)) || Peek(1) == '$' || Peek(1) == '.'))) {
    // A minus sign gets here only before a digit, '$' or '.', so "-.5" is a float; any other minus
    // is a token by itself.
    ScanNumber();
  } else {
    // A control character would pass for one of the token codes.
    if (c < 32) Error("Invalid character #" + std::to_string(c));
    ++FPos;
    FToken = static_cast<char>(c);
  }
  return FToken;
}

// Quoted parts and # codes that touch form one token: 'ab'#13'cd' yields five bytes. A blank ends
// the token; parts joined by "+" are put together in ConvertTextValue.
void TTextParser::ScanString() {
  FToken = toString;
  for (;;) {
    int c = Peek();
    if (c == '\'') {
      ++FPos;
      std::string run;
      for (;;) {
        int d = Peek();
        if (d < 0 || d == '\n' || d == '\r') Error("Unterminated string");
        ++FPos;
        if (d == '\'') {
          // A quote right after a quote stands for one quote in the value; anything else after it
          // means the quoted part is over.
          if (Peek() != '\'') break;
          ++FPos;
        }
        run += static_cast<char>(d);
      }
      // Each quoted part is converted by itself, which keeps bytes from # codes out of the UTF-8
      // decoding. The constructor has already scanned the first token before SetQuotedUtf8 can be
      // called, so the setting affects later tokens.
      if (FQuotedUtf8) {
        try {
          run = Utf8ToAnsiStrict(run);
        } catch (const EConvertError& e) {
          FTokenError = "The string holds a character that the code page cannot hold: " + e.Message();
        }
      }
      FTokenString += run;
    } else if (c == '#') {
      ++FPos;
      // Digits are added only while the code is at most 0xFFFF, so a long row of them cannot
      // overflow; what has gone past 255 is rejected below. #$1F gives 31.
      long code = 0;
      size_t start = FPos;
      if (Peek() == '$') {
        ++FPos;
        while (HexDigit(Peek()) && code <= 0xFFFF) code = code * 16 + HexValue(Peek()), ++FPos;
      } else {
        while (Digit(Peek()) && code <= 0xFFFF) code = code * 10 + (Peek() - '0'), ++FPos;
      }
      if (FPos == start || (FText[start] == '$' && FPos == start + 1)) Error("Character code expected after #");
      if (code > 255) Error("Character code #" + std::to_string(code) + " does not fit the 8-bit code page");
      FTokenString += static_cast<char>(code);
    } else {
      return;
    }
  }
}

void TTextParser::ScanNumber() {
  size_t start = FPos;
  FToken = toInteger;
  if (Peek() == '-') ++FPos;
  if (Peek() == '$') {
    ++FPos;
    while (HexDigit(Peek())) ++FPos;
  } else {
    while (Digit(Peek())) ++FPos;
    // The point needs a digit after it, so "1." scans as the integer 1 followed by a '.' token.
    if (Peek() == '.' && Digit(Peek(1))) {
      FToken = toFloat;
      ++FPos;
      while (Digit(Peek())) ++FPos;
    }
    if ((Peek() == 'e' || Peek() == 'E') &&
        (Digit(Peek(1)) || ((Peek(1) == '+' || Peek(1) == '-') && Digit(Peek(2))))) {
      FToken = toFloat;
      // Steps over the e and the character after it, which is a sign or the first digit; the loop
      // takes the remaining digits in both cases.
      FPos += 2;
      while (Digit(Peek())) ++FPos;
    }
    // At the end of the text Peek gives -1, which stays -1 here and matches no suffix. In "12cm"
    // the c is followed by a letter, so it is no suffix and the number is rejected below.
    int suffix = Peek() | 0x20;
    if ((suffix == 's' || suffix == 'c' || suffix == 'd') && !IdentChar(Peek(1))) {
      FToken = toFloat;
      FFloatType = static_cast<char>(suffix);
      // The suffix is left out of the token text: "15000c" gives "15000" with float type 'c'.
      FTokenString = FText.substr(start, FPos - start);
      ++FPos;
      return;
    }
  }
  FTokenString = FText.substr(start, FPos - start);
  if (IdentChar(Peek())) Error("Invalid number '" + FTokenString + static_cast<char>(Peek()) + "'");
}

// Compares without regard to ASCII case, so "END" closes an item just as "end" does.
bool TTextParser::TokenSymbolIs(const std::string& symbol) const {
  if (FToken != toSymbol || FTokenString.size() != symbol.size()) return false;
  for (size_t i = 0; i < symbol.size(); ++i)
    if ((FTokenString[i] | 0x20) != (symbol[i] | 0x20)) return false;
  return true;
}

int64_t TTextParser::TokenInt() const {
  std::string s = FTokenString;
  // The sign is split off so that the magnitude can be parsed unsigned: "-$10" gives -16, and the
  // lowest 64-bit value is accepted although its magnitude exceeds the highest positive one.
  bool negative = !s.empty() && s[0] == '-';
  if (negative) s.erase(0, 1);
  int base = 10;
  if (!s.empty() && s[0] == '$') {
    s.erase(0, 1);
    base = 16;
  }
  if (s.empty()) Error("Number expected");
  errno = 0;
  char* end = nullptr;
  unsigned long long v = std::strtoull(s.c_str(), &end, base);
  if (errno != 0 || *end != '\0' || v > (negative ? 0x8000000000000000ull : 0x7FFFFFFFFFFFFFFFull))
    Error("Number " + FTokenString + " is out of range");
  // Subtracting in unsigned arithmetic avoids the signed overflow that negating the lowest value
  // would cause.
  return negative ? static_cast<int64_t>(0 - v) : static_cast<int64_t>(v);
}

long double TTextParser::TokenFloat() const { return std::strtold(FTokenString.c_str(), nullptr); }

void TTextParser::CheckToken(char token) {
  if (FToken == token) return;
  // Error does not return, so no case runs on into the next.
  switch (token) {
    case toSymbol:
      Error("Identifier expected");
    case toString:
      Error("String expected");
    case toInteger:
    case toFloat:
      Error("Number expected");
    default:
      Error(std::string("'") + token + "' expected");
  }
}

void TTextParser::CheckTokenSymbol(const std::string& symbol) {
  if (!TokenSymbolIs(symbol)) Error("'" + symbol + "' expected");
}

// Reads the characters directly instead of by token, since digits such as "1F" would fail as a
// number. This works because NextToken stops right behind the brace and never scans ahead.
std::string TTextParser::HexToBinary() {
  CheckToken('{');
  std::string bytes;
  for (;;) {
    SkipBlanks();
    int c = Peek();
    if (c == '}') {
      ++FPos;
      break;
    }
    // Blanks may separate pairs of digits but not split one. The end of the text is no hexadecimal
    // digit, so a missing brace also ends here.
    if (!HexDigit(c) || !HexDigit(Peek(1))) {
      // The current token is still the opening brace; moving the line makes the error point at the
      // bad digits.
      FTokenLine = FLine;
      Error("Invalid binary value");
    }
    bytes += static_cast<char>(HexValue(c) * 16 + HexValue(Peek(1)));
    FPos += 2;
  }
  NextToken();
  return bytes;
}

// ---- text to values

namespace {

// A number that a float of the kind written can hold: one beyond every
// float's range would be stored as infinity, whose text reads back as an
// identifier.
long double CheckedFloat(const TTextParser& parser) {
  const long double value = parser.TokenFloat();
  bool fits = std::isfinite(value);
  switch (parser.FloatType()) {
    case 's':
      fits = fits && std::fabs(value) <= std::numeric_limits<float>::max();
      break;
    case 'd':
      fits = fits && std::fabs(value) <= std::numeric_limits<double>::max();
      break;
    // The limit lies just under 2^63, about 9.22e18, so the rounding to 64 bits that follows stays
    // in range.
    case 'c':
      // The stored amount times 10000 is a 64-bit integer.
      fits = fits && std::fabs(value) < 9.2e18L;
      break;
    default:
      break;
  }
  if (!fits) parser.Error("Number " + parser.TokenString() + " is out of range");
  return value;
}

void ConvertTextValue(TTextParser& parser, TWriter& writer, int depth);

}  // namespace

void ConvertTextValue(TTextParser& parser, TWriter& writer) { ConvertTextValue(parser, writer, 0); }

namespace {

void ConvertTextValue(TTextParser& parser, TWriter& writer, int depth) {
  // The outermost value has depth 0, so 1000 levels pass and the next one raises, the same bound
  // as in TTextValueWriter.
  if (depth >= kMaxValueNesting) parser.Error("Values nested too deeply");
  switch (parser.Token()) {
    case TTextParser::toInteger:
      writer.WriteInt64(parser.TokenInt());
      parser.NextToken();
      return;
    case TTextParser::toFloat: {
      const long double value = CheckedFloat(parser);
      switch (parser.FloatType()) {
        case 's':
          writer.WriteSingle(static_cast<float>(value));
          break;
        case 'c':
          // The number in the text is already the amount times 10000, so it is rounded but not
          // scaled again.
          writer.WriteCurrency(std::llround(value));
          break;
        case 'd':
          writer.WriteDate(static_cast<double>(value));
          break;
        default:
          writer.WriteFloat(value);
      }
      parser.NextToken();
      return;
    }
    case TTextParser::toString: {
      // Copied, because NextToken clears the parser's token text before the parts after "+" are
      // read.
      std::string s = parser.TokenString();
      while (parser.NextToken() == '+') {
        parser.NextToken();
        parser.CheckToken(TTextParser::toString);
        s += parser.TokenString();
      }
      writer.WriteString(s);
      return;
    }
    case TTextParser::toSymbol:
      writer.WriteIdent(parser.TokenString());
      parser.NextToken();
      return;
    case '(':
      parser.NextToken();
      writer.WriteListBegin();
      while (parser.Token() != ')') {
        // Without this check the end of the text would be reported as an invalid value instead of
        // a missing parenthesis.
        if (parser.Token() == TTextParser::toEOF) parser.Error("')' expected");
        ConvertTextValue(parser, writer, depth + 1);
      }
      writer.WriteListEnd();
      parser.NextToken();
      return;
    case '[': {
      std::vector<std::string> members;
      parser.NextToken();
      while (parser.Token() != ']') {
        parser.CheckToken(TTextParser::toSymbol);
        members.push_back(parser.TokenString());
        // After a comma the loop tests for the bracket again, so a comma before the closing
        // bracket is accepted.
        if (parser.NextToken() == ',')
          parser.NextToken();
        else
          parser.CheckToken(']');
      }
      writer.WriteSet(members);
      parser.NextToken();
      return;
    }
    case '{':
      writer.WriteBinary(parser.HexToBinary());
      return;
    case '<':
      parser.NextToken();
      // Writes the order that ConvertCollection reads: the tag, then for each item an optional
      // integer and a property list, then the end of the collection.
      writer.WriteValue(vaCollection);
      while (parser.Token() != '>') {
        parser.CheckTokenSymbol("item");
        if (parser.NextToken() == '[') {
          parser.NextToken();
          parser.CheckToken(TTextParser::toInteger);
          writer.WriteInteger(static_cast<int32_t>(parser.TokenInt()));
          parser.NextToken();
          parser.CheckToken(']');
          parser.NextToken();
        }
        writer.WriteListBegin();
        // The word "end" is tested before a property name is taken, so it closes the item. If the
        // text stops here, CheckToken raises.
        while (!parser.TokenSymbolIs("end")) {
          parser.CheckToken(TTextParser::toSymbol);
          writer.WriteStr(parser.TokenString());
          parser.NextToken();
          parser.CheckToken('=');
          parser.NextToken();
          ConvertTextValue(parser, writer, depth + 1);
        }
        writer.WriteListEnd();
        parser.NextToken();
      }
      writer.WriteListEnd();
      parser.NextToken();
      return;
    default:
      parser.Error("Invalid property value");
  }
}

}  // namespace

}  // namespace tastora
