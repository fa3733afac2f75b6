/*
 * Checks the binary form of a key layout down to the byte, first on streams in memory and then on
 * files. Keys go out through Stream and come back through Load, while unusual and broken input is
 * put together by hand from Record and Bytes. Reading a stream adds to the keys held and keeps
 * those completed before an error; loading a file replaces the keys or leaves them as they were.
 * The file tests also check what a save leaves behind: the old content after a failure, no stray
 * temporary file, and the old mode and link.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <unistd.h>

#include <utility>

#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/streaming/Filer.h"
#include "tastora/platform/streaming/SafeSave.h"
#include "tastora/runtime/keys/KeyCollection.h"
#include "support/OtherUser.h"
#include "support/TempDir.h"

using namespace tastora;
using tastora::test::kNobody;
using tastora::test::ReadFileBytes;
using tastora::test::RunAsNobody;
using tastora::test::TTempDir;
using tastora::test::WriteFileBytes;

namespace {

// Takes a list of numbers rather than a literal because the data is full of zero bytes, at which a
// string made from a plain literal would end.
std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s += static_cast<char>(b);
  return s;
}

// The key of the worked example: a / A / empty, at left 0, top 8.
TKey* ExampleKey() {
  // The caller owns the key until it hands it to a collection. Left, width and height are not set,
  // so the expected bytes also pin their defaults of 0, 8 and 8.
  auto* key = new TKey(ktNormal);
  key->SetKeyCaption(klNormal, "a");
  key->SetKeyCaption(klShift, "A");
  key->SetKeyValue(klNormal, "a");
  key->SetKeyValue(klShift, "A");
  key->SetTop(8);
  key->Font().SetName("MS Sans Serif");
  key->Font().SetSize(8);
  key->Font().SetColor(0);
  return key;
}

// The values of a key follow each other without names or a count: kind, three captions, three
// values, left, top, width, height, visible, enabled, then the font's name, size, color and style.
// A change of this order makes existing layouts unreadable.
const std::string kExampleBytes =
    Bytes({0x01, 0x02, 0x00, 0x06, 0x01, 0x61, 0x06, 0x01, 0x41, 0x06, 0x00, 0x06, 0x01, 0x61, 0x06, 0x01, 0x41,
           0x06, 0x00, 0x02, 0x00, 0x02, 0x08, 0x02, 0x08, 0x02, 0x08, 0x09, 0x09, 0x06, 0x0D, 'M',  'S',  ' ',
           'S',  'a',  'n',  's',  ' ',  'S',  'e',  'r',  'i',  'f',  0x02, 0x08, 0x02, 0x00, 0x02, 0x00, 0x00});

// The writer works through a buffer, so its block has to end before the bytes are taken from the
// stream.
std::string Stream(const TKeyCollection& keys) {
  TMemoryStream out;
  {
    TWriter writer(out, 1024);
    keys.WriteKeys(writer);
  }
  return out.Bytes();
}

// Adds to the keys already held. When it throws, the keys read completely before the error stay in
// the collection, which the tests on broken data count.
void Load(TKeyCollection& keys, const std::string& bytes) {
  TMemoryStream in(bytes);
  TReader reader(in, 1024);
  keys.LoadKeys(reader);
}

// A key record with the given kind, left, width and style bits, each
// already encoded.
std::string Record(const std::string& kind, const std::string& left, const std::string& width,
                   const std::string& style, const std::string& visible = "\x09") {
  // Makes one key without the list start and list end, which the caller puts around it. What the
  // parameters do not set is fixed: captions and values "a" to "f", top 3, height 8, not enabled,
  // Arial at size 12. With a two-byte kind, the first caption begins at offset 2 and the left at
  // offset 20; the tests that cut or patch a record count on this.
  std::string r = kind;
  for (int i = 0; i < 6; ++i) r += Bytes({6, 1, 'a' + i});
  r += left + Bytes({2, 3}) + width + Bytes({2, 8}) + visible + "\x08";
  r += Bytes({6, 5, 'A', 'r', 'i', 'a', 'l', 2, 12, 4, 0x0F, 0, 0, 0xFF});
  r += style;
  return r;
}

// Compares what the stream stores. Control is left out, as it is no part of a layout. EXPECT
// rather than ASSERT lets one run show all the fields that differ.
void ExpectSameKey(const TKey& a, const TKey& b) {
  EXPECT_EQ(a.KeyType(), b.KeyType());
  for (TKeyLevel level : {klNormal, klShift, klAltGr}) {
    EXPECT_EQ(a.GetKeyCaption(level), b.GetKeyCaption(level));
    EXPECT_EQ(a.GetKeyValue(level), b.GetKeyValue(level));
  }
  EXPECT_EQ(a.Left(), b.Left());
  EXPECT_EQ(a.Top(), b.Top());
  EXPECT_EQ(a.Width(), b.Width());
  EXPECT_EQ(a.Height(), b.Height());
  EXPECT_EQ(a.Visible(), b.Visible());
  EXPECT_EQ(a.Enabled(), b.Enabled());
  EXPECT_EQ(a.Font().Name(), b.Font().Name());
  EXPECT_EQ(a.Font().Size(), b.Font().Size());
  EXPECT_EQ(a.Font().Color(), b.Font().Color());
  EXPECT_EQ(a.Font().Style(), b.Font().Style());
}

}  // namespace

TEST(KeyLayoutStream, WorkedExampleBothWays) {
  TKeyCollection keys;
  keys.AddKey(ExampleKey());
  EXPECT_EQ(Stream(keys), kExampleBytes);
  // One byte starts the list, 49 belong to the key and one ends the list.
  EXPECT_EQ(kExampleBytes.size(), 51u);

  TKeyCollection read;
  Load(read, kExampleBytes);
  ASSERT_EQ(read.GetCount(), 1);
  ExpectSameKey(*read.GetItem(0), *keys.GetItem(0));
  // A loaded key starts without a control, whatever the saved one had.
  EXPECT_EQ(read.GetItem(0)->Control, nullptr);
}

TEST(KeyLayoutStream, EmptyCollectionIsTwoBytes) {
  TKeyCollection keys;
  EXPECT_EQ(Stream(keys), Bytes({1, 0}));
  Load(keys, Bytes({1, 0}));
  EXPECT_EQ(keys.GetCount(), 0);
}

TEST(KeyLayoutStream, EveryFieldRoundTrips) {
  TKeyCollection keys;
  // The numbers sit at the borders between the integer forms: 128 no longer fits a signed byte,
  // -32769 no longer fits 16 bits, and the last two are the ends of the 32-bit range. The font
  // names of 255 and 256 characters lie on either side of what a one-byte length can hold.
  struct Case {
    TKeyType kind;
    int left, top;
    TKeyWidth width;
    TKeyHeight height;
    bool visible, enabled;
    int size;
    TColor color;
    TFontStyles style;
    std::string text;
  } cases[] = {
      {ktNormal, 128, -1, 80, 4, true, false, 12, -16777201, {fsBold, fsUnderline}, std::string(255, 'x')},
      {ktFunction, -32769, 100000, 1, 80, false, true, 72, 0x00FF00, {fsItalic, fsStrikeOut}, std::string(256, 'y')},
      {ktEnter, INT32_MIN, INT32_MAX, 12, 16, false, false, 1, clWindowText, {}, "\xC3\x80\x00q"},
      // sizes from files are not checked; this one makes a height of -2^31
      {ktNormal, 0, 0, 8, 8, true, true, 1610612736, 0, {}, "big"},
  };
  for (const auto& c : cases) {
    auto* key = new TKey(c.kind);
    for (TKeyLevel level : {klNormal, klShift, klAltGr}) {
      // The level goes behind the caption and in front of the value, so that the six strings of a
      // key differ: "big" at klNormal gives "big0" and "0big". A mixed-up level, or a caption
      // taken for a value, then shows.
      key->SetKeyCaption(level, c.text + std::to_string(level));
      key->SetKeyValue(level, std::to_string(level) + c.text);
    }
    key->SetLeft(c.left);
    key->SetTop(c.top);
    key->SetWidth(c.width);
    key->SetHeight(c.height);
    key->SetVisible(c.visible);
    key->SetEnabled(c.enabled);
    key->Font().SetName(c.text);
    key->Font().SetSize(c.size);
    key->Font().SetColor(c.color);
    key->Font().SetStyle(c.style);
    keys.AddKey(key);
  }
  std::string bytes = Stream(keys);
  TKeyCollection read;
  Load(read, bytes);
  ASSERT_EQ(read.GetCount(), 4);
  for (int i = 0; i < 4; ++i) ExpectSameKey(*read.GetItem(i), *keys.GetItem(i));
  // ktEnter and ktFunction keys keep the values stored for them.
  EXPECT_EQ(read.GetItem(2)->GetKeyValue(klNormal), std::string("0") + "\xC3\x80\x00q");
  // Writing the loaded keys again also catches a change in the stored form that a comparison of
  // fields would miss.
  EXPECT_EQ(Stream(read), bytes);
}

TEST(KeyLayoutStream, KeysOfOneFontShareItUntilOneIsChanged) {
  TKeyCollection keys;
  for (const char* name : {"Arial", "Arial", "Courier New", "Arial"}) {
    auto* key = new TKey(ktNormal);
    key->Font().SetName(name);
    keys.AddKey(key);
  }
  TKeyCollection read;
  Load(read, Stream(keys));
  // as_const picks the const Font(), so comparing the addresses does not ask for a font to change,
  // which could part the key from the shared one.
  auto fontOf = [&](int i) { return &std::as_const(*read.GetItem(i)).Font(); };
  EXPECT_EQ(fontOf(0), fontOf(1));
  EXPECT_EQ(fontOf(0), fontOf(3));
  EXPECT_NE(fontOf(0), fontOf(2));
  // Only key 1 may get a font of its own here. Keys 0 and 3 have to go on sharing theirs, or
  // changing one key would restyle others.
  read.GetItem(1)->Font().SetColor(clRed);
  EXPECT_EQ(fontOf(1)->Color(), clRed);
  for (int i : {0, 2, 3}) EXPECT_NE(fontOf(i)->Color(), clRed) << i;
  EXPECT_EQ(fontOf(0), fontOf(3));
  EXPECT_EQ(fontOf(1)->Name(), "Arial");
}

TEST(KeyLayoutStream, StyleBitsAreWrittenAsTheirSumAndReadBitByBit) {
  TKeyCollection keys;
  auto* key = ExampleKey();
  key->Font().SetStyle({fsBold, fsUnderline});
  keys.AddKey(key);
  std::string bytes = Stream(keys);
  // Bold counts 1 and underline 4, so the style is 5; the zero after it ends the list.
  EXPECT_EQ(bytes.substr(bytes.size() - 3), Bytes({2, 5, 0}));

  struct Case {
    std::string bits;
    TFontStyles style;
  } cases[] = {
      {Bytes({2, 5}), {fsBold, fsUnderline}},
      {Bytes({2, 10}), {fsItalic, fsStrikeOut}},
      {Bytes({2, 0x1F}), {fsBold, fsItalic, fsUnderline, fsStrikeOut}},
      {Bytes({2, 0x70}), {}},            // bits 16 and above are ignored
      {Bytes({3, 0x01, 0x01}), {fsBold}},  // 257
      {Bytes({2, 0xFF}), {fsBold, fsItalic, fsUnderline, fsStrikeOut}},  // -1
  };
  for (const auto& c : cases) {
    TKeyCollection read;
    // The list end is made as a string of one zero byte because adding the literal "\0" would add
    // nothing.
    Load(read, "\x01" + Record(Bytes({2, 0}), Bytes({2, 0}), Bytes({2, 8}), c.bits) + std::string(1, '\0'));
    ASSERT_EQ(read.GetCount(), 1);
    EXPECT_EQ(read.GetItem(0)->Font().Style(), c.style);
  }
}

TEST(KeyLayoutStream, ReaderAcceptsEveryIntegerAndStringFormAndTakesTheLowOrderByte) {
  // Kind and width keep only the low byte: 256 becomes 0 and 255 stays 255, even where that is no
  // known kind. Left keeps all 32 bits, and its short forms carry their sign, so the single byte
  // 0xFF is read as -1 and the two bytes 0x80, 0 as 128.
  struct Case {
    std::string kind, left, width;
    int wantKind, wantLeft, wantWidth;
  } cases[] = {
      {Bytes({2, 5}), Bytes({3, 0x80, 0}), Bytes({4, 8, 0, 0, 0}), 5, 128, 8},
      {Bytes({4, 5, 0, 0, 0}), Bytes({2, 0xFF}), Bytes({3, 0x51, 0}), 5, -1, 81},
      {Bytes({3, 0x00, 0x01}), Bytes({4, 0, 0, 0, 0x80}), Bytes({2, 0}), 0, INT32_MIN, 0},  // 256 -> ktNormal
      {Bytes({3, 0xFF, 0x00}), Bytes({2, 0}), Bytes({3, 0x00, 0x01}), 255, 0, 0},         // no kind, kept
      {Bytes({2, 19}), Bytes({2, 0}), Bytes({3, 0xFF, 0}), 19, 0, 255},
  };
  for (const auto& c : cases) {
    TKeyCollection read;
    Load(read, "\x01" + Record(c.kind, c.left, c.width, Bytes({2, 0})) + std::string(1, '\0'));
    ASSERT_EQ(read.GetCount(), 1);
    EXPECT_EQ(read.GetItem(0)->KeyType(), c.wantKind);
    EXPECT_EQ(read.GetItem(0)->Left(), c.wantLeft);
    EXPECT_EQ(read.GetItem(0)->Width(), c.wantWidth);
  }
  // Strings in the long form, and any byte but 0x09 as a boolean.
  std::string record = Record(Bytes({2, 0}), Bytes({2, 0}), Bytes({2, 8}), Bytes({2, 0}), "\x02");
  // Offset 2 is just behind the kind. The three bytes of the short string "a" give way to the long
  // form, which has a four-byte length, here 1, before the 'z'.
  record.replace(2, 3, Bytes({12, 1, 0, 0, 0, 'z'}));
  TKeyCollection read;
  Load(read, "\x01" + record + std::string(1, '\0'));
  ASSERT_EQ(read.GetCount(), 1);
  EXPECT_EQ(read.GetItem(0)->GetKeyCaption(klNormal), "z");
  EXPECT_FALSE(read.GetItem(0)->Visible());
}

TEST(KeyLayoutStream, RejectedFormsAndTruncationKeepTheKeysReadBefore) {
  const std::string good = Record(Bytes({2, 0}), Bytes({2, 0}), Bytes({2, 8}), Bytes({2, 0}));
  // keysKept counts the keys complete before the break; a key that breaks off is dropped whole. In
  // the last case the two style bytes are cut away, so the list end stands where an integer is
  // expected and even the first key is lost.
  struct Case {
    const char* what;
    std::string bytes;
    int keysKept;
  } cases[] = {
      {"first byte not the list start", "\x02" + good + std::string(1, '\0'), 0},
      {"empty data", "", 0},
      {"no list end", "\x01" + good, 1},
      {"third key breaks off", "\x01" + good + good + good.substr(0, 20), 2},
      {"kind as a string", "\x01" + good + Bytes({6, 0}), 1},
      {"kind as vaInt64", "\x01" + Bytes({19, 0, 0, 0, 0, 0, 0, 0, 0}), 0},
      {"caption as an integer", "\x01" + Bytes({2, 0, 2, 0}), 0},
      {"wide string cut short", "\x01" + Bytes({2, 0, 18, 9, 0, 0, 0, 'a', 0}), 0},
      {"huge long-string length", "\x01" + Bytes({2, 0, 12, 0xFF, 0xFF, 0xFF, 0x7F}), 0},
      {"style bits missing", "\x01" + good.substr(0, good.size() - 2) + std::string(1, '\0'), 0},
  };
  for (const auto& c : cases) {
    TKeyCollection keys;
    keys.AddKey(ExampleKey());  // appended after what is there
    EXPECT_THROW(Load(keys, c.bytes), EReadError) << c.what;
    // The 1 is the example key held before the load, which an error must not remove.
    EXPECT_EQ(keys.GetCount(), 1 + c.keysKept) << c.what;
  }
  // The error names the key and the value where the stream broke.
  TKeyCollection keys;
  try {
    // Twenty bytes hold the kind (2) and the six strings (6 times 3), so the third key ends before
    // its left. The message counts keys from 1.
    Load(keys, "\x01" + good + good + good.substr(0, 20));
    ADD_FAILURE() << "no error";
  } catch (const EReadError& e) {
    EXPECT_NE(e.Message().find(" at key 3, value "), std::string::npos) << e.Message();
  }
}

TEST(KeyLayoutStream, LoadKeysAppendsAfterTheKeysHeld) {
  TKeyCollection keys;
  keys.AddKey(new TKey(ktShift));
  Load(keys, kExampleBytes);
  ASSERT_EQ(keys.GetCount(), 2);
  EXPECT_EQ(keys.GetItem(0)->KeyType(), ktShift);
  EXPECT_EQ(keys.GetItem(1)->GetKeyCaption(klNormal), "a");
}

TEST(KeyLayoutStream, ReaderStopsRightAfterTheListEnd) {
  TMemoryStream in(kExampleBytes + "trailing");
  {
    TReader reader(in, 1024);
    TKeyCollection keys;
    keys.LoadKeys(reader);
  }
  // The buffer of 1024 bytes has room for the whole stream, so the reader can be further on than
  // the list end. Once it is gone the position must be back at 51, with the 8 bytes of "trailing"
  // still to read for whoever uses the stream next.
  EXPECT_EQ(in.Position(), 51);
}

TEST(KeyLayoutStream, DefinedPropertyItemsIsWrittenForEveryCollection) {
  TKeyCollection keys;
  TMemoryStream out;
  {
    TWriter writer(out, 1024);
    // The path goes in front of the property's name, so "Items" is written as "Keys.Items".
    writer.SetPropPath("Keys.");
    keys.DefineProperties(writer);
  }
  // 13 bytes: the length 10, the ten characters of the name and the two bytes of an empty list.
  // The size is passed because the last byte is zero.
  EXPECT_EQ(out.Bytes(), std::string("\x0aKeys.Items\x01\x00", 13));

  TMemoryStream in("\x0aKeys.Items" + kExampleBytes);
  TReader reader(in, 1024);
  // The caller reads the name from the stream and cuts off the five characters of "Keys.", since
  // the collection knows its property as "Items" only.
  reader.SetPropName(reader.ReadStr().substr(5));
  keys.AddKey(new TKey(ktEscape));
  keys.DefineProperties(reader);
  // An empty name is the sign that the property was taken; otherwise it would still be waiting for
  // someone to read its value.
  EXPECT_EQ(reader.PropName(), "");
  ASSERT_EQ(keys.GetCount(), 2);
  EXPECT_EQ(keys.GetItem(1)->GetKeyCaption(klShift), "A");
}

class LayoutFileTest : public ::testing::Test {
 protected:
  // Declared before Name, which is built from it.
  TTempDir Dir;
  std::string Name = Dir.File("layout.kly");
};

TEST_F(LayoutFileTest, SaveAndLoadTheWorkedExample) {
  TKeyCollection keys;
  keys.AddKey(ExampleKey());
  keys.SaveToFile(Name);
  EXPECT_EQ(ReadFileBytes(Name), kExampleBytes);
  EXPECT_EQ(Dir.EntryCount(), 1u);  // no temporary file left

  TKeyCollection read;
  read.AddKey(new TKey(ktShift));
  read.LoadFromFile(Name);
  ASSERT_EQ(read.GetCount(), 1);  // replaced, not appended
  ExpectSameKey(*read.GetItem(0), *keys.GetItem(0));
}

TEST_F(LayoutFileTest, EmptyLayoutFileLoadsEmpty) {
  TKeyCollection keys;
  keys.SaveToFile(Name);
  EXPECT_EQ(ReadFileBytes(Name), Bytes({1, 0}));
  keys.AddKey(ExampleKey());
  keys.LoadFromFile(Name);
  EXPECT_EQ(keys.GetCount(), 0);
}

// Three example keys take 1 + 3 * 49 + 1 = 149 bytes, and the empty layout 2. Writing over the old
// file without cutting it would leave 147 bytes behind.
TEST_F(LayoutFileTest, SavingAShorterLayoutLeavesNoOldBytes) {
  TKeyCollection keys;
  for (int i = 0; i < 3; ++i) keys.AddKey(ExampleKey());
  keys.SaveToFile(Name);
  TKeyCollection empty;
  empty.SaveToFile(Name);
  EXPECT_EQ(ReadFileBytes(Name), Bytes({1, 0}));
}

TEST_F(LayoutFileTest, LoadIsAllOrNothing) {
  const std::string good = Record(Bytes({2, 0}), Bytes({2, 0}), Bytes({2, 8}), Bytes({2, 0}));
  struct Case {
    const char* what;
    std::string content;
  } cases[] = {
      {"two keys then broken off in the third", "\x01" + good + good + good.substr(0, 30)},
      {"first byte not the list start", "\x02\x00"},
      {"empty file", ""},
  };
  for (const auto& c : cases) {
    WriteFileBytes(Name, c.content);
    TKeyCollection keys;
    TKey* held = ExampleKey();
    keys.AddKey(held);
    // LoadKeys by itself would keep the two complete keys of the first case, so LoadFromFile must
    // not read straight into the keys held.
    EXPECT_THROW(keys.LoadFromFile(Name), EReadError) << c.what;
    ASSERT_EQ(keys.GetCount(), 1) << c.what;
    // Compares the pointer: the very same key has to be there, not an equal copy, as others may
    // point to it.
    EXPECT_EQ(keys.GetItem(0), held);
  }
}

TEST_F(LayoutFileTest, FileThatCannotBeOpenedLeavesTheKeys) {
  TKeyCollection keys;
  keys.AddKey(ExampleKey());
  try {
    keys.LoadFromFile(Dir.File("missing.kly"));
    FAIL();
  } catch (const EFOpenError& e) {
    EXPECT_EQ(e.Message(), "Cannot open file \"" + Dir.File("missing.kly") + "\". No such file or directory");
  }
  // A folder is no layout file, and it is refused with the same class of error as a missing one.
  EXPECT_THROW(keys.LoadFromFile(Dir.Path.string()), EFOpenError);
  EXPECT_EQ(keys.GetCount(), 1);
}

TEST_F(LayoutFileTest, FileThatCannotBeCreatedRaisesNamingIt) {
  TKeyCollection keys;
  std::string nowhere = Dir.File("no/such.kly");
  try {
    keys.SaveToFile(nowhere);
    FAIL();
  } catch (const EFCreateError& e) {
    EXPECT_EQ(e.Message(), "Cannot create file \"" + nowhere + "\". No such file or directory");
  }
  EXPECT_THROW(keys.SaveToFile(Dir.Path.string()), EFCreateError);
  // Neither attempt may leave a temporary file behind.
  EXPECT_EQ(Dir.EntryCount(), 0u);
}

TEST_F(LayoutFileTest, ReadOnlyFileIsNotReplaced) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may write any file";
  WriteFileBytes(Name, "old");
  ::chmod(Name.c_str(), 0444);
  TKeyCollection keys;
  // Putting a new file in the place of an old one needs write permission on the folder only, so
  // the file's own mode has to be respected separately.
  EXPECT_THROW(keys.SaveToFile(Name), EFCreateError);
  EXPECT_EQ(ReadFileBytes(Name), "old");
}

TEST_F(LayoutFileTest, WritableFileInAFolderThatMayNotBeWrittenIsRefusedAndKept) {
  // Saving in place would leave a broken file behind a failed write: with
  // no room for a file beside it, the save is refused and the old file
  // stays. Run as nobody, so that the folder's mode holds for root too.
  std::string folder = Dir.File("shut");
  std::string name = folder + "/layout.kly";
  ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
  TKeyCollection empty;
  empty.SaveToFile(name);
  // The other user has to be able to pass through the temporary folder to reach the file.
  ASSERT_EQ(::chmod(Dir.Path.c_str(), 0755), 0);
  if (::geteuid() == 0) {
    // Gives the file to nobody so that it is writable there. The refusal can then come only from
    // the folder, which is the case under test.
    ASSERT_EQ(::chown(name.c_str(), kNobody, kNobody), 0);
  }
  // No file can be made in the folder now, though the one inside can still be written. The mode is
  // set back afterwards, because the folder cannot be emptied without write permission.
  ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
  // The result comes back as a number, which the check below translates: 0 is the expected refusal
  // with the old file intact.
  int result = RunAsNobody([&] {
    TKeyCollection keys;
    keys.AddKey(ExampleKey());
    try {
      keys.SaveToFile(name);
      return 1;
    } catch (const EFCreateError& e) {
      if (e.Message() != "Cannot create file \"" + name +
                             "\". No temporary file can be made beside it (Permission denied); the file is left as it was")
        return 2;
    }
    return ReadFileBytes(name) == Bytes({1, 0}) ? 0 : 3;
  });
  ::chmod(folder.c_str(), 0755);
  EXPECT_EQ(result, 0) << "1: saved anyway, 2: another message, 3: the old file changed";
  EXPECT_EQ(ReadFileBytes(name), Bytes({1, 0}));
}

TEST_F(LayoutFileTest, FailedSaveKeepsTheOldFileAndLeavesNoTemporaryFile) {
  WriteFileBytes(Name, kExampleBytes);
  // Fails after two bytes are written, when a save straight into the file would already have
  // damaged it. The writer's own exception has to reach the caller.
  EXPECT_THROW(SaveFileWhole(Name,
                             [](TStream& s) {
                               s.WriteBuffer("\x01\x02", 2);
                               throw EWriteError("Stream write error");
                             }),
               EWriteError);
  EXPECT_EQ(ReadFileBytes(Name), kExampleBytes);
  EXPECT_EQ(Dir.EntryCount(), 1u);
}

TEST_F(LayoutFileTest, SaveKeepsTheFileModeAndWritesThroughALink) {
  WriteFileBytes(Name, "old");
  ::chmod(Name.c_str(), 0640);
  std::string link = Dir.File("link.kly");
  ASSERT_EQ(::symlink(Name.c_str(), link.c_str()), 0);
  TKeyCollection keys;
  // Putting a new file under the link's name would turn the link into a plain file and leave its
  // target old, so the save has to follow the link first.
  keys.SaveToFile(link);
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(ReadFileBytes(Name), Bytes({1, 0}));
  // The mode has to be carried over to the saved file; 0640 differs from the usual default, so a
  // file made afresh would show.
  EXPECT_EQ(std::filesystem::status(Name).permissions() & std::filesystem::perms::all,
            std::filesystem::perms(0640));
}
