#pragma once
// The text form of form-stream values, as a text form file shows them:
// integers in decimal, strings in single quotes ('' for a quote) with the
// bytes outside printable ASCII as #N between the quoted parts, long
// strings split over lines joined by " +", True and False, identifiers,
// lists in parentheses, sets in brackets, binary data in braces and
// collections in angle brackets.

#include <cstdint>
#include <string>

#include "tastora/platform/core/Export.h"
#include "tastora/platform/streaming/Filer.h"

TASTORA_API_BEGIN

namespace tastora {

/// Longest run of string bytes on one line of text before it is continued.
constexpr int kTextLineLength = 64;
/// Values (lists in lists, collections) cannot nest deeper than this, in
/// text as in binary form data.
constexpr int kMaxValueNesting = 1000;

/// A string as one line of text: 'ab'#13'cd', #195, ''.
std::string QuoteTextString(const std::string& value);

/// Writes values from a reader as text. Lines are indented two spaces per
/// nesting level.
class TTextValueWriter {
 public:
  TTextValueWriter(std::string& out, int nesting) : FOut(out), FNesting(nesting) {}

  int Nesting() const { return FNesting; }
  void SetNesting(int value) { FNesting = value; }
  void NewLine();
  void Put(const std::string& text) { FOut += text; }

  /// Converts the value at the reader's position (one value, a list with
  /// all its values). atLineStart tells that nothing stands before it on
  /// its line; a long string that does not start a line starts the next.
  void ConvertValue(TReader& reader, bool atLineStart = false);
  /// A string, split over lines of kTextLineLength bytes when long.
  void WriteString(const std::string& value, bool atLineStart);
  /// " = value" after a property name; a long string starts the next line.
  void ConvertPropertyValue(TReader& reader);

 private:
  void ConvertCollection(TReader& reader);
  void ConvertBinary(const std::string& bytes);

  std::string& FOut;
  int FNesting;
  /// Values being converted, one inside the other.
  int FDepth = 0;
};

/// Splits text into the tokens of a text form file and tells where errors
/// are (EParserError "... on line N").
class TTextParser {
 public:
  enum : char { toEOF = 0, toSymbol = 1, toString = 2, toInteger = 3, toFloat = 4 };

  explicit TTextParser(std::string text);

  /// The current token: one of the codes above or the character itself
  /// ('(', ')', '=', '+', ...).
  char Token() const { return FToken; }
  char NextToken();
  int SourceLine() const { return FTokenLine; }
  /// Symbols and numbers as written; strings decoded to their bytes.
  /// A string whose characters the code page cannot hold raises its
  /// EParserError here, when the string is taken.
  const std::string& TokenString() const;
  bool TokenSymbolIs(const std::string& symbol) const;
  int64_t TokenInt() const;
  long double TokenFloat() const;
  /// The letter after a floating-point number: 's', 'c', 'd' or 0.
  char FloatType() const { return FFloatType; }

  /// When set, the text between quotes is UTF-8 and strings are its
  /// characters in the active code page; a character that the code page
  /// cannot hold is an error naming it. `#N` stays the byte N.
  void SetQuotedUtf8(bool value) { FQuotedUtf8 = value; }

  void CheckToken(char token);
  void CheckTokenSymbol(const std::string& symbol);
  /// Reads hexadecimal digits up to the closing brace; the current token
  /// must be '{'. The token after the brace is current afterwards.
  std::string HexToBinary();
  [[noreturn]] void Error(const std::string& message) const;

 private:
  int Peek(size_t ahead = 0) const;
  void SkipBlanks();
  void ScanString();
  void ScanNumber();

  std::string FText;
  size_t FPos = 0;
  int FLine = 1;
  int FTokenLine = 1;
  char FToken = toEOF;
  char FFloatType = 0;
  bool FQuotedUtf8 = false;
  std::string FTokenError;
  std::string FTokenString;
};

/// Parses one value starting at the parser's current token and writes it;
/// the token after the value is current afterwards. Values nested deeper
/// than kMaxValueNesting and numbers beyond the range of the float they
/// are written as raise EParserError naming the line.
void ConvertTextValue(TTextParser& parser, TWriter& writer);

}  // namespace tastora

TASTORA_API_END
