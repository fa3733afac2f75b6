// Bitmaps in the BMP format: every pixel format written and read back,
// pictures of other writers (top-down rows, short colour tables), and bad
// data refused with the picture left as it was.

#include <gtest/gtest.h>

#include "support/TempDir.h"
#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/graphics/Bitmap.h"
#include "tastora/platform/streaming/BitmapFile.h"

using namespace tastora;

namespace {

// A picture of w x h whose pixels run through colours that the format
// holds exactly.
void FillSample(TBitmap& b, TPixelFormat format, int w, int h) {
  b.SetPixelFormat(format);
  b.SetSize(w, h);
  const TColor colours[] = {clBlack, clWhite, clRed, clNavy, clSilver, clTeal, 0x123456};
  int usable = format == pf1bit ? 2 : format == pf24bit ? 7 : 6;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.SetPixel(x, y, colours[(x + 3 * y) % usable]);
}

TEST(Bitmap, EveryFormatComesBackPixelForPixel) {
  struct TCase {
    TPixelFormat Format;
    int Bits;
    size_t PaletteSize;
  };
  const TCase cases[] = {{pf1bit, 1, 2}, {pf4bit, 4, 16}, {pf8bit, 8, 256}, {pf24bit, 24, 0}};
  for (const TCase& c : cases) {
    // Odd widths exercise the row padding to four bytes.
    for (int width : {1, 7, 23, 33}) {
      TBitmap original;
      FillSample(original, c.Format, width, 5);
      std::string bytes = original.SaveToBytes();
      EXPECT_EQ(bytes[28], c.Bits);
      TBitmap read;
      read.LoadFromBytes(bytes);
      EXPECT_EQ(read, original) << c.Bits << " bits, width " << width;
      EXPECT_EQ(read.Palette().size(), c.PaletteSize);
      EXPECT_EQ(read.SaveToBytes(), bytes);
    }
  }
}

TEST(Bitmap, ReadsTopDownRowsAndShortColourTables) {
  // 2 x 2, 8 bits, two colours in the table, rows stored top first.
  std::string bmp = "BM";
  auto put32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) bmp.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  auto put16 = [&](uint16_t v) {
    bmp.push_back(static_cast<char>(v & 0xFF));
    bmp.push_back(static_cast<char>(v >> 8));
  };
  put32(14 + 40 + 8 + 8);
  put32(0);
  put32(14 + 40 + 8);
  put32(40);
  put32(2);
  put32(static_cast<uint32_t>(-2));
  put16(1);
  put16(8);
  put32(0);
  put32(8);
  put32(0);
  put32(0);
  put32(2);
  put32(0);
  bmp += std::string("\x00\x00\xFF\x00", 4);  // red (stored blue, green, red)
  bmp += std::string("\xFF\x00\x00\x00", 4);  // blue
  bmp += std::string("\x00\x01\x00\x00", 4);  // top row: red, blue
  bmp += std::string("\x01\x01\x00\x00", 4);  // bottom row: blue, blue
  TBitmap b;
  b.LoadFromBytes(bmp);
  EXPECT_EQ(b.Width(), 2);
  EXPECT_EQ(b.Height(), 2);
  EXPECT_EQ(b.Pixel(0, 0), clRed);
  EXPECT_EQ(b.Pixel(1, 0), clBlue);
  EXPECT_EQ(b.Pixel(0, 1), clBlue);
  // The transparent colour is the bottom left pixel's unless set.
  EXPECT_EQ(b.TransparentColor(), clBlue);
  b.SetTransparent(true);
  EXPECT_FALSE(b.IsTransparentPixel(0, 0));
  EXPECT_TRUE(b.IsTransparentPixel(1, 1));
  b.SetTransparentColor(clRed);
  EXPECT_TRUE(b.IsTransparentPixel(0, 0));
}

TEST(Bitmap, BadDataIsRefusedAndTheOldPictureStays) {
  TBitmap sample;
  FillSample(sample, pf4bit, 10, 10);
  std::string good = sample.SaveToBytes();
  auto with = [&](size_t at, char value) {
    std::string d = good;
    d[at] = value;
    return d;
  };
  const std::string cases[] = {
      "",
      "BM",
      good.substr(0, good.size() - 1),  // pixels cut short
      with(0, 'X'),                     // no signature
      with(28, 16),                     // 16 bits per pixel
      with(30, 1),                      // compressed
      with(18, 0),                      // width 0
      with(46, 17),                     // table larger than 4 bits allow
      with(10, 0x7F),                   // pixel data beyond the end
  };
  TBitmap kept;
  FillSample(kept, pf24bit, 3, 3);
  for (const std::string& data : cases) {
    TBitmap b;
    b.Assign(&kept);
    EXPECT_THROW(b.LoadFromBytes(data), EInvalidGraphic) << data.size();
    EXPECT_EQ(b, kept);
  }
}

TEST(Bitmap, FilesAreWrittenWholeAndReadBack) {
  test::TTempDir dir;
  TBitmap original;
  FillSample(original, pf8bit, 9, 4);
  SaveBitmapToFile(original, dir.File("a.bmp"));
  TBitmap read;
  LoadBitmapFromFile(read, dir.File("a.bmp"));
  EXPECT_EQ(read, original);
  EXPECT_THROW(LoadBitmapFromFile(read, dir.File("missing.bmp")), EFOpenError);
  EXPECT_EQ(read, original);
}

}  // namespace
