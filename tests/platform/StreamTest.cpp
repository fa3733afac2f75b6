/*
 * Checks the binary form of property values, the buffering of the reader and writer, file streams,
 * and the text form of the same values. Most tests let a TWriter fill a memory stream, compare the
 * bytes with a list written out by hand, and then give bytes to a TReader over a second stream.
 * The text tests add one more leg, from bytes to text and through the parser back to bytes. A
 * writer holds its output until it is flushed or destroyed, so the bytes may be compared only
 * after that.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/streaming/Filer.h"
#include "tastora/platform/streaming/Stream.h"
#include "tastora/platform/streaming/TextValues.h"

using namespace tastora;

namespace {

// Takes ints so that values above 127 can be listed without a cast at each use. Zeros are appended
// like other bytes and count towards the length, which a plain string literal would not give.
std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s += static_cast<char>(b);
  return s;
}

// Returns what the callback wrote, as raw bytes.
template <class F>
std::string Written(F write) {
  TMemoryStream stream;
  {
    // The inner scope destroys the writer before the stream is read. Short output still sits in
    // the 1024-byte buffer until then, and Bytes() would come back without it.
    TWriter writer(stream, 1024);
    write(writer);
  }
  return stream.Bytes();
}

// A directory of its own for one test, removed with its contents when the object goes out of
// scope, also when an assertion leaves the test early.
struct TempDir {
  std::filesystem::path path;
  TempDir() {
    // mkdtemp overwrites the X's in place, so this has to be a writable array and not a pointer to
    // a literal.
    char tmpl[] = "/tmp/tastora-stream-XXXXXX";
    path = mkdtemp(tmpl);
  }
  ~TempDir() { std::filesystem::remove_all(path); }
  std::string File(const std::string& name) const { return (path / name).string(); }
};

}  // namespace

// One table of integers and their bytes, read and written both ways.
TEST(FilerValues, IntegerFormsBothWays) {
  // The writer picks the shortest signed form that holds the value: tag 2 with one byte, 3 with
  // two, 4 with four, low byte first. The cases sit on both sides of each limit. 128 needs two
  // bytes because 0x80 alone reads as -128, and -200 is 0xFF38, stored as 0x38, 0xFF.
  struct Case {
    int32_t value;
    std::string bytes;
  } cases[] = {
      {0, Bytes({2, 0})},
      {127, Bytes({2, 0x7F})},
      {-128, Bytes({2, 0x80})},
      {128, Bytes({3, 0x80, 0})},
      {255, Bytes({3, 0xFF, 0})},
      {-4, Bytes({2, 0xFC})},
      {-1, Bytes({2, 0xFF})},
      {-200, Bytes({3, 0x38, 0xFF})},
      {32767, Bytes({3, 0xFF, 0x7F})},
      {-32768, Bytes({3, 0x00, 0x80})},
      {32768, Bytes({4, 0, 0x80, 0, 0})},
      {-32769, Bytes({4, 0xFF, 0x7F, 0xFF, 0xFF})},
      {-16777201, Bytes({4, 0x0F, 0, 0, 0xFF})},
      {INT32_MIN, Bytes({4, 0, 0, 0, 0x80})},
      {INT32_MAX, Bytes({4, 0xFF, 0xFF, 0xFF, 0x7F})},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Written([&](TWriter& w) { w.WriteInteger(c.value); }), c.bytes) << c.value;
    TMemoryStream in(c.bytes);
    TReader reader(in);
    EXPECT_EQ(reader.ReadInteger(), c.value);
  }
}

TEST(FilerValues, ReaderTakesAnyIntegerFormWhateverTheSize) {
  for (const std::string& bytes : {Bytes({2, 5}), Bytes({3, 5, 0}), Bytes({4, 5, 0, 0, 0})}) {
    TMemoryStream in(bytes);
    TReader reader(in);
    EXPECT_EQ(reader.ReadInteger(), 5);
  }
  // Zero-extended, these two bytes would give 65535.
  TMemoryStream in(Bytes({3, 0xFF, 0xFF}));
  TReader reader(in);
  EXPECT_EQ(reader.ReadInteger(), -1);  // sign-extended
}

TEST(FilerValues, StringFormsAtTheBoundary) {
  // 255 is the longest string whose length fits in one byte, and 256 the first to need the
  // four-byte length. The overhead is therefore two bytes (tag, length) or five (tag, four of
  // length).
  for (size_t n : {size_t{0}, size_t{1}, size_t{255}, size_t{256}, size_t{5000}}) {
    std::string s(n, 'x');
    std::string bytes = Written([&](TWriter& w) { w.WriteString(s); });
    if (n <= 255) {
      ASSERT_EQ(bytes.size(), n + 2);
      EXPECT_EQ(bytes[0], vaString);
      // Where char is signed, a length byte of 255 would compare as -1 without the cast.
      EXPECT_EQ(static_cast<unsigned char>(bytes[1]), n);
    } else {
      ASSERT_EQ(bytes.size(), n + 5);
      EXPECT_EQ(bytes[0], vaLString);
      // 5000 is 0x1388, so its length bytes are 0x88, 0x13, 0, 0. The two fixed zeros hold for
      // sizes below 65536.
      EXPECT_EQ(bytes.substr(1, 4), Bytes({static_cast<int>(n & 0xFF), static_cast<int>(n >> 8), 0, 0}));
    }
    TMemoryStream in(bytes);
    TReader reader(in, 16);  // strings longer than the buffer
    EXPECT_EQ(reader.ReadString(), s);
  }
}

TEST(FilerValues, BooleansAndListTags) {
  EXPECT_EQ(Written([](TWriter& w) {
              w.WriteListBegin();
              w.WriteBoolean(true);
              w.WriteBoolean(false);
              w.WriteListEnd();
            }),
            Bytes({1, 9, 8, 0}));
  // Any byte but vaTrue reads as False.
  TMemoryStream in(Bytes({9, 8, 2, 0, 0xFF}));
  TReader reader(in);
  EXPECT_TRUE(reader.ReadBoolean());
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(reader.ReadBoolean());
}

TEST(FilerValues, WideAndUtf8StringsReadIntoTheCodePage) {
  // "ä€" as UTF-16LE and as UTF-8; Windows-1252 has both.
  TMemoryStream in(Bytes({18, 2, 0, 0, 0, 0xE4, 0x00, 0xAC, 0x20, 20, 5, 0, 0, 0, 0xC3, 0xA4, 0xE2, 0x82, 0xAC}));
  // The first length counts UTF-16 units, two for four bytes of data; the second counts bytes,
  // five for the same two characters. The euro sign is 0x80 in Windows-1252.
  TReader reader(in);
  EXPECT_EQ(reader.ReadString(), "\xE4\x80");
  EXPECT_EQ(reader.ReadString(), "\xE4\x80");
}

TEST(FilerValues, WrongTagsAreReadErrors) {
  // Each entry starts with a tag that the called method does not take. The vaInt64 case holds a 1,
  // which would fit an int32_t, and is refused by its tag all the same.
  struct Case {
    const char* what;
    std::string bytes;
    std::function<void(TReader&)> read;
  } cases[] = {
      {"integer from a string tag", Bytes({6, 0}), [](TReader& r) { r.ReadInteger(); }},
      {"integer from vaInt64", Bytes({19, 1, 0, 0, 0, 0, 0, 0, 0}), [](TReader& r) { r.ReadInteger(); }},
      {"string from an integer tag", Bytes({2, 0}), [](TReader& r) { r.ReadString(); }},
      {"string from vaIdent", Bytes({7, 1, 'a'}), [](TReader& r) { r.ReadString(); }},
      {"list start from vaNull", Bytes({0}), [](TReader& r) { r.ReadListBegin(); }},
      {"list end from vaList", Bytes({1}), [](TReader& r) { r.ReadListEnd(); }},
      {"unknown tag skipped", Bytes({0x42}), [](TReader& r) { r.SkipValue(); }},
  };
  for (const auto& c : cases) {
    TMemoryStream in(c.bytes);
    TReader reader(in);
    try {
      c.read(reader);
      // Reached when nothing was thrown. It does not end the test, so the remaining cases still
      // run.
      ADD_FAILURE() << c.what;
    } catch (const EReadError& e) {
      EXPECT_STREQ(e.what(), "Invalid property value") << c.what;
    }
  }
}

TEST(FilerValues, TruncatedAndCorruptLengthsAreReadErrorsWithoutHugeAllocations) {
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"no tag at all", ""},
      {"short string cut", Bytes({6, 3, 'a'})},
      {"long length cut", Bytes({12, 1, 0})},
      {"long string beyond the data", Bytes({12, 0xFF, 0xFF, 0xFF, 0x7F, 'a'})},
      {"negative long length", Bytes({12, 0xFF, 0xFF, 0xFF, 0xFF})},
      {"wide string beyond the data", Bytes({18, 0, 0, 0, 0x40, 'a', 0})},
      {"utf8 string beyond the data", Bytes({20, 0, 0, 0, 0x10})},
      {"int16 cut", Bytes({3, 1})},
      {"int32 cut", Bytes({4, 1, 2, 3})},
  };
  for (const auto& c : cases) {
    TMemoryStream in(c.bytes);
    TReader reader(in);
    // The first byte picks the method: tags up to 4 go to ReadInteger, the rest and the empty
    // input to ReadString. A wrong choice here would still throw, but for the tag and not for the
    // cut data.
    EXPECT_THROW(
        {
          if (!c.bytes.empty() && c.bytes[0] <= 4)
            reader.ReadInteger();
          else
            reader.ReadString();
        },
        EReadError)
        << c.what;
  }
  // The same kind of false length, 0x7FFFFFFF with nothing behind it, met while skipping.
  TMemoryStream in(Bytes({10, 0xFF, 0xFF, 0xFF, 0x7F}));
  TReader reader(in);
  EXPECT_THROW(reader.SkipValue(), EReadError);
}

TEST(FilerValues, SkipValueTakesWholeNestedValues) {
  std::string bytes = Written([](TWriter& w) {
    w.WriteListBegin();
    w.WriteString(std::string(300, 'q'));
    w.WriteIdent("alNone");
    w.WriteSet({"fsBold", "fsItalic"});
    w.WriteFloat(1.5);
    w.WriteBinary("xyz");
    w.WriteInt64(int64_t{1} << 40);
    // A collection with one item. The three list ends that follow close the item's properties, the
    // collection and the outer list, in that order.
    w.WriteValue(vaCollection);
    w.WriteListBegin();
    w.WriteStr("Caption");
    w.WriteString("a");
    w.WriteListEnd();
    w.WriteListEnd();
    w.WriteListEnd();
    w.WriteInteger(77);
  });
  TMemoryStream in(bytes);
  TReader reader(in);
  reader.SkipValue();
  // Reading 77 shows that the skip ended exactly behind the outer list; a byte more or less would
  // put the reader on a wrong tag.
  EXPECT_EQ(reader.ReadInteger(), 77);
}

TEST(FilerValues, DeepNestingIsAReadErrorNotACrash) {
  // Each byte 1 opens another list inside the one before, 100000 deep and never closed. One nested
  // call for each level could use up the stack.
  TMemoryStream in(std::string(100000, '\x01'));
  TReader reader(in);
  EXPECT_THROW(reader.SkipValue(), EReadError);
}

TEST(FilerValues, OtherValueKindsRoundTrip) {
  std::string bytes = Written([](TWriter& w) {
    w.WriteIdent("alClient");
    // A name that has a tag of its own is written as that tag: "true" becomes the single byte 9
    // and comes back spelled "True".
    w.WriteIdent("true");
    w.WriteIdent("nil");
    w.WriteSet({"akLeft", "akTop"});
    // -2.75, 0.5 and 45000.25 are exact in binary, so the comparisons below can ask for equality.
    w.WriteFloat(-2.75L);
    w.WriteSingle(0.5f);
    w.WriteCurrency(12345);
    w.WriteDate(45000.25);
    w.WriteInt64(-(int64_t{1} << 40));
    // The length is given because the data starts with a zero byte, where a plain literal would
    // end.
    w.WriteBinary(std::string("\0\1\2", 3));
    w.WriteStr("Name");
  });
  EXPECT_EQ(bytes.substr(0, 11), Bytes({7, 8, 'a', 'l', 'C', 'l', 'i', 'e', 'n', 't', 9}));
  TMemoryStream in(bytes);
  TReader r(in);
  EXPECT_EQ(r.ReadIdent(), "alClient");
  EXPECT_EQ(r.ReadIdent(), "True");
  EXPECT_EQ(r.ReadIdent(), "nil");
  EXPECT_EQ(r.ReadSet(), (std::vector<std::string>{"akLeft", "akTop"}));
  EXPECT_EQ(r.ReadFloat(), -2.75L);
  EXPECT_EQ(r.ReadSingle(), 0.5f);
  EXPECT_EQ(r.ReadCurrency(), 12345);
  EXPECT_EQ(r.ReadDate(), 45000.25);
  EXPECT_EQ(r.ReadInt64(), -(int64_t{1} << 40));
  EXPECT_EQ(r.ReadBinary(), std::string("\0\1\2", 3));
  EXPECT_EQ(r.ReadStr(), "Name");
}

// Behind the tag come ten bytes, low byte first: eight of mantissa, then two of sign and exponent.
TEST(FilerValues, ExtendedBytesAreTheEightyBitFormat) {
  // 1.0: mantissa 0x8000000000000000, exponent 0x3FFF.
  EXPECT_EQ(Written([](TWriter& w) { w.WriteFloat(1.0L); }), Bytes({5, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}));
}

TEST(FilerBuffer, ReaderGivesBackWhatItReadAhead) {
  std::string bytes = Written([](TWriter& w) {
    w.WriteInteger(1);
    w.WriteString("abc");
  });
  bytes += "tail";
  TMemoryStream in(bytes);
  {
    // The buffer is larger than the whole stream, so the first read may take in "tail" as well. On
    // destruction the reader moves the stream back to its own logical position: two bytes for the
    // integer and five for the string make 7.
    TReader reader(in, 1024);
    EXPECT_EQ(reader.ReadInteger(), 1);
    EXPECT_EQ(reader.Position(), 2);
    EXPECT_EQ(reader.ReadString(), "abc");
  }
  EXPECT_EQ(in.Position(), 7);
  char tail[4];
  in.ReadBuffer(tail, 4);
  EXPECT_EQ(std::string(tail, 4), "tail");
}

TEST(FilerBuffer, WriterWritesOutWhatItHoldsWhenFreedAndWhenFlushed) {
  TMemoryStream out;
  // On the heap, so that the test decides the moment of destruction.
  TWriter* writer = new TWriter(out, 1024);
  writer->WriteString("abc");
  EXPECT_EQ(out.Size(), 0);  // still buffered
  // Position counts what is still in the buffer: tag, length and three letters.
  EXPECT_EQ(writer->Position(), 5);
  writer->FlushBuffer();
  EXPECT_EQ(out.Size(), 5);
  writer->WriteInteger(300);
  delete writer;
  EXPECT_EQ(out.Bytes(), Bytes({6, 3, 'a', 'b', 'c', 3, 0x2C, 1}));
}

TEST(FilerBuffer, ManyValuesAcrossBufferBoundaries) {
  std::string bytes = Written([](TWriter& w) {
    // Lengths from 0 to 299 use both string forms, and integers up to 184963 use all three sizes,
    // so values fall across the ends of the 1024-byte buffer at many different offsets.
    for (int i = 0; i < 5000; ++i) {
      w.WriteInteger(i * 37);
      w.WriteString(std::string(static_cast<size_t>(i % 300), static_cast<char>('a' + i % 26)));
    }
  });
  TMemoryStream in(bytes);
  TReader reader(in, 1024);
  for (int i = 0; i < 5000; ++i) {
    // Stops at the first difference, since a reader out of step would fail on the values after it
    // too.
    ASSERT_EQ(reader.ReadInteger(), i * 37);
    ASSERT_EQ(reader.ReadString(), std::string(static_cast<size_t>(i % 300), static_cast<char>('a' + i % 26)));
  }
  EXPECT_EQ(reader.Position(), in.Size());
}

TEST(FilerDefineProperty, ReaderTakesOnlyThePropertyItIsReading) {
  TMemoryStream in(Bytes({2, 42}));
  TReader reader(in);
  int got = 0;
  reader.SetPropName("Other");
  // The name does not match, so nothing is read and the 42 is still there for the second call. A
  // match ignores case, runs the callback and clears the name, which marks the property as taken.
  reader.DefineProperty("Items", [&](TReader& r) { got = r.ReadInteger(); }, nullptr, true);
  EXPECT_EQ(got, 0);
  reader.SetPropName("items");
  reader.DefineProperty("Items", [&](TReader& r) { got = r.ReadInteger(); }, nullptr, true);
  EXPECT_EQ(got, 42);
  EXPECT_EQ(reader.PropName(), "");
}

TEST(FilerDefineProperty, WriterWritesNameWithPathThenData) {
  std::string bytes = Written([](TWriter& w) {
    w.SetPropPath("Keys.");
    w.DefineProperty("Items", nullptr, [](TWriter& x) { x.WriteListBegin(), x.WriteListEnd(); }, true);
    w.DefineProperty("Skipped", nullptr, [](TWriter& x) { x.WriteInteger(1); }, false);
  });
  // 13 bytes: the length 10, the ten letters of the path and name, and an empty list. With its
  // last argument false, the second property leaves no trace, not even its name.
  EXPECT_EQ(bytes, std::string("\x0aKeys.Items\x01\x00", 13));
}

TEST(FileStreams, OpenAndCreateErrorsNameTheFileAndTheReason) {
  TempDir dir;
  std::string missing = dir.File("x.kly");
  try {
    TFileStream f(missing, fmOpenRead);
    FAIL();
  } catch (const EFOpenError& e) {
    EXPECT_EQ(e.Message(), "Cannot open file \"" + missing + "\". No such file or directory");
  }
  std::string nowhere = dir.File("no/such/dir.kly");
  try {
    TFileStream f(nowhere, fmCreate);
    FAIL();
  } catch (const EFCreateError& e) {
    EXPECT_EQ(e.Message(), "Cannot create file \"" + nowhere + "\". No such file or directory");
  }
  // POSIX lets a directory be opened for reading, so a successful open() alone would not give this
  // error.
  EXPECT_THROW(TFileStream(dir.path.string(), fmOpenRead), EFOpenError);
}

TEST(FileStreams, CreateEmptiesAndReadsBack) {
  TempDir dir;
  std::string name = dir.File("a.bin");
  {
    TFileStream f(name, fmCreate);
    f.WriteBuffer("0123456789", 10);
  }
  {
    // Creating over the ten bytes has to cut the file to nothing first; otherwise the size below
    // would still be 10.
    TFileStream f(name, fmCreate);
    f.WriteBuffer("ab", 2);
  }
  TFileStream f(name, fmOpenRead);
  EXPECT_EQ(f.Size(), 2);
  char buf[4] = {};
  EXPECT_THROW(f.ReadBuffer(buf, 3), EReadError);
  EXPECT_THROW(f.WriteBuffer("x", 1), EWriteError);  // opened for reading only
}

TEST(TextValues, QuotingOfStrings) {
  // Bytes from space to ~ go between quotes with each quote doubled, and others become # and their
  // decimal number. Parts join without a separator, and the parser reads them back as one token.
  struct Case {
    std::string value, text;
  } cases[] = {
      {"", "''"},
      {"abc", "'abc'"},
      {"it's", "'it''s'"},
      {"ab\rcd", "'ab'#13'cd'"},
      {"\xC3", "#195"},
      {"\x7F~ ", "#127'~ '"},
      {"a\x01\x02", "'a'#1#2"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(QuoteTextString(c.value), c.text);
    TTextParser parser(c.text);
    ASSERT_EQ(parser.Token(), TTextParser::toString) << c.text;
    EXPECT_EQ(parser.TokenString(), c.value) << c.text;
  }
}

TEST(TextValues, ValuesToTextAndBack) {
  std::string bytes = Written([](TWriter& w) {
    w.WriteListBegin();
    w.WriteInteger(-200);
    w.WriteString("a'b");
    // 151 bytes, long enough to be split over lines, with a last byte that has to be written as
    // #228.
    w.WriteString(std::string(150, 'z') + "\xE4");
    w.WriteBoolean(true);
    w.WriteBoolean(false);
    w.WriteIdent("alTop");
    w.WriteSet({"fsBold", "fsItalic"});
    w.WriteSet({});
    w.WriteBinary(std::string(40, '\x5A'));
    w.WriteFloat(0.1L);
    w.WriteSingle(2.5f);
    w.WriteCurrency(15000);
    w.WriteInt64(int64_t{1} << 40);
    w.WriteListBegin();
    w.WriteListEnd();
    w.WriteListEnd();
  });
  std::string text;
  {
    TMemoryStream in(bytes);
    TReader reader(in);
    // The 2 is the nesting level: items stand at six spaces here, and at four for level 1 in the
    // test of long strings.
    TTextValueWriter out(text, 2);
    out.ConvertValue(reader);
  }
  EXPECT_EQ(text.substr(0, 28), "(\n      -200\n      'a''b'\n  ");
  EXPECT_NE(text.find("' +\n      'zzz"), std::string::npos) << text;
  EXPECT_NE(text.find("\n      True\n      False\n      alTop\n      [fsBold, fsItalic]\n      []\n      {"),
            std::string::npos)
      << text;
  // The suffixes s and c keep single and currency values apart from other numbers; without them
  // the way back would write different tags.
  EXPECT_NE(text.find("\n      2.5s\n      15000c\n      1099511627776\n      ())"), std::string::npos) << text;

  TTextParser parser(text);
  std::string back = Written([&](TWriter& w) { ConvertTextValue(parser, w); });
  EXPECT_EQ(parser.Token(), TTextParser::toEOF);
  // Equal bytes mean that each value kept its kind as well as its content, 0.1L to the last bit
  // included.
  EXPECT_EQ(back, bytes);
}

TEST(TextValues, LongStringsSplitIntoLinesOfSixtyFourBytes) {
  // 130 is 64 + 64 + 2, which gives two full lines and a rest.
  std::string s(130, 'x');
  std::string text;
  TTextValueWriter out(text, 1);
  out.WriteString(s, false);
  EXPECT_EQ(text, "\n    '" + std::string(64, 'x') + "' +\n    '" + std::string(64, 'x') + "' +\n    'xx'");
}

TEST(TextValues, ParserErrorsTellTheLine) {
  struct Case {
    std::string text, message;
  } cases[] = {
      {"(\n 1\n 'abc", "Unterminated string on line 3"},
      {"(\n 1\n", "')' expected on line 3"},
      {"#300", "Character code #300 does not fit the 8-bit code page on line 1"},
      {"'a' +\n 5", "String expected on line 2"},
      {"\n\n)", "Invalid property value on line 3"},
      {"99999999999999999999", "Number 99999999999999999999 is out of range on line 1"},
      {"{0A1}", "Invalid binary value on line 1"},
  };
  for (const auto& c : cases) {
    try {
      // The constructor already reads the first token, so it belongs inside the try: "#300" can
      // fail before any conversion starts.
      TTextParser parser(c.text);
      TMemoryStream sink;
      TWriter writer(sink);
      ConvertTextValue(parser, writer);
      ADD_FAILURE() << c.text;
    } catch (const EParserError& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
  }
}
