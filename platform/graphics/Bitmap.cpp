/*
 * Keeps a picture as one 32-bit value a pixel, whatever its format, and packs or unpacks BMP bits
 * only when bytes are written or read. Whether FPalette is empty decides what a stored value
 * means: a colour if it is, an index into the table if not. Pixel turns indexes into colours, and
 * Index finds the nearest entry for a colour. Code that changes the size, format or table must
 * keep FPixels in step with them, because Pixel looks up the table without a range check.
 */
#include "tastora/platform/graphics/Bitmap.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "tastora/platform/core/Exceptions.h"

namespace tastora {

namespace {

// The largest side read: beyond it a header is taken for damage.
constexpr int kMaxSide = 32768;
// The two sizes add up to 54 bytes, the least LoadFromBytes accepts and the fixed part that
// SaveToBytes writes.
constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;

int BitsOf(TPixelFormat format) {
  switch (format) {
    case pf1bit: return 1;
    case pf4bit: return 4;
    case pf8bit: return 8;
    case pf24bit: return 24;
  }
  // Reached only by a value outside the four enumerators.
  return 24;
}

// The standard colour table of a format with one.
std::vector<TColor> StandardPalette(TPixelFormat format) {
  // The 16 colours in the order of the classic 4-bit table.
  static const TColor sixteen[] = {clBlack, clMaroon, clGreen,  clOlive, clNavy, clPurple,  clTeal, clSilver,
                                   clGray,  clRed,    clLime,   clYellow, clBlue, clFuchsia, clAqua, clWhite};
  switch (format) {
    case pf1bit: return {clBlack, clWhite};
    case pf4bit: return std::vector<TColor>(std::begin(sixteen), std::end(sixteen));
    case pf8bit: {
      std::vector<TColor> table(std::begin(sixteen), std::end(sixteen));
      // A 6 x 6 x 6 colour cube and a grey ramp fill the rest.
      for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
          for (int b = 0; b < 6; ++b) table.push_back((b * 51) << 16 | (g * 51) << 8 | (r * 51));
      // 16 + 216 colours leave 24 places, so i runs from 1 to 24 and the greys from 10 to 240,
      // within a byte.
      for (int i = 1; table.size() < 256; ++i) {
        int v = i * 10;
        table.push_back(v << 16 | v << 8 | v);
      }
      return table;
    }
    case pf24bit: return {};
  }
  return {};
}

// Low byte first. The casts keep a byte such as 0xF0 from being sign-extended where char is
// signed. There is no bounds check here, so the caller must have checked the size.
uint32_t Read16(std::string_view d, size_t at) {
  return static_cast<uint8_t>(d[at]) | static_cast<uint8_t>(d[at + 1]) << 8;
}
uint32_t Read32(std::string_view d, size_t at) { return Read16(d, at) | Read16(d, at + 2) << 16; }
void Write16(std::string& out, uint32_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>((v >> 8) & 0xFF));
}
void Write32(std::string& out, uint32_t v) {
  Write16(out, v & 0xFFFF);
  Write16(out, v >> 16);
}

[[noreturn]] void Invalid(const std::string& reason) { throw EInvalidGraphic("Bitmap image is not valid: " + reason); }

// Rows are padded to whole 32-bit words: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4
// words, so 16 bytes.
size_t RowBytes(int width, int bits) { return ((static_cast<size_t>(width) * bits + 31) / 32) * 4; }

// Squared, since only the order of distances matters; the largest, 3 * 255 * 255 = 195075, fits an
// int.
int Distance(TColor a, TColor b) {
  int dr = GetRValue(a) - GetRValue(b), dg = GetGValue(a) - GetGValue(b), db = GetBValue(a) - GetBValue(b);
  return dr * dr + dg * dg + db * db;
}

}  // namespace

void TBitmap::SetSize(int width, int height) {
  if (width < 0 || height < 0 || width > kMaxSide || height > kMaxSide)
    throw EInvalidGraphic("Bitmap size " + std::to_string(width) + " x " + std::to_string(height) + " is invalid");
  // New pixels need an index where there is a table; without a white entry they get the one
  // nearest to white.
  uint32_t white = FPalette.empty() ? static_cast<uint32_t>(clWhite) : static_cast<uint32_t>(Index(clWhite));
  // Filled beside the old buffer, because the row length changes and old pixels are found with
  // FWidth. A failed allocation also leaves the picture as it was.
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, white);
  for (int y = 0; y < std::min(height, FHeight); ++y)
    for (int x = 0; x < std::min(width, FWidth); ++x)
      pixels[static_cast<size_t>(y) * width + x] = FPixels[static_cast<size_t>(y) * FWidth + x];
  FPixels = std::move(pixels);
  FWidth = width;
  FHeight = height;
}

void TBitmap::SetPixelFormat(TPixelFormat format) {
  if (format == FPixelFormat) return;
  // The colours are resolved first, because Pixel needs the old table, which is replaced below.
  std::vector<TColor> colors(FPixels.size());
  for (int y = 0; y < FHeight; ++y)
    for (int x = 0; x < FWidth; ++x) colors[static_cast<size_t>(y) * FWidth + x] = Pixel(x, y);
  FPixelFormat = format;
  FPalette = StandardPalette(format);
  for (size_t i = 0; i < colors.size(); ++i)
    FPixels[i] = FPalette.empty() ? static_cast<uint32_t>(colors[i]) : static_cast<uint32_t>(Index(colors[i]));
}

void TBitmap::SetPalette(std::vector<TColor> palette) {
  if (FPixelFormat == pf24bit) throw EInvalidGraphic("A bitmap of 24 bits per pixel has no colour table");
  if (palette.empty() || palette.size() > (size_t{1} << BitsOf(FPixelFormat)))
    throw EInvalidGraphic("The colour table does not fit the pixel format");
  // Indexes are kept, not matched to the new colours. Those past the end move to the last entry,
  // so that Pixel stays inside the table: with 16 entries, index 200 becomes 15. The check above
  // rules out an empty table, for which size() - 1 would wrap.
  for (uint32_t& p : FPixels) p = std::min<uint32_t>(p, static_cast<uint32_t>(palette.size() - 1));
  FPalette = std::move(palette);
}

TColor TBitmap::Pixel(int x, int y) const {
  // A position outside the picture yields clNone rather than an error; SetPixel likewise ignores
  // one.
  if (x < 0 || y < 0 || x >= FWidth || y >= FHeight) return clNone;
  uint32_t p = FPixels[static_cast<size_t>(y) * FWidth + x];
  return FPalette.empty() ? static_cast<TColor>(p) : FPalette[p];
}

void TBitmap::SetPixel(int x, int y, TColor color) {
  if (x < 0 || y < 0 || x >= FWidth || y >= FHeight) return;
  // System colours are resolved before matching, since Distance would otherwise take the low byte,
  // their index, for red.
  TColor rgb = ColorToRGB(color);
  FPixels[static_cast<size_t>(y) * FWidth + x] =
      FPalette.empty() ? static_cast<uint32_t>(rgb) : static_cast<uint32_t>(Index(rgb));
}

// A linear search; the strict comparison lets the lowest index win a tie. In a black and white
// table 0x808080 is 49152 from black and 48387 from white, so it becomes 1. An empty table gives
// 0, so callers test FPalette first.
int TBitmap::Index(TColor color) const {
  int best = 0;
  for (size_t i = 0; i < FPalette.size(); ++i)
    if (Distance(FPalette[i], color) < Distance(FPalette[static_cast<size_t>(best)], color)) best = static_cast<int>(i);
  return best;
}

TColor TBitmap::TransparentColor() const {
  // clDefault means that no colour was chosen, so it must be tested before ColorToRGB, which would
  // turn it into black.
  if (FTransparentColor != clDefault) return ColorToRGB(FTransparentColor);
  return Empty() ? clWhite : Pixel(0, FHeight - 1);
}

// Compares colours, not indexes, so two table entries of the same colour are both left out.
bool TBitmap::IsTransparentPixel(int x, int y) const { return FTransparent && Pixel(x, y) == TransparentColor(); }

void TBitmap::LoadFromBytes(std::string_view data) {
  if (data.size() < kFileHeaderSize + kInfoHeaderSize || data[0] != 'B' || data[1] != 'M')
    Invalid("no BMP file header");
  uint32_t offBits = Read32(data, 10);
  uint32_t headerSize = Read32(data, 14);
  // Longer headers are accepted: their extra fields are skipped, as the colour table is looked for
  // after headerSize bytes.
  if (headerSize < kInfoHeaderSize || kFileHeaderSize + headerSize > data.size()) Invalid("unknown header");
  int32_t width = static_cast<int32_t>(Read32(data, 18));
  int32_t height = static_cast<int32_t>(Read32(data, 22));
  uint32_t bits = Read16(data, 28);
  uint32_t compression = Read32(data, 30);
  uint32_t colorsUsed = Read32(data, 46);
  if (Read16(data, 26) != 1) Invalid("more than one plane");
  if (compression != 0) Invalid("compressed pictures are not read");
  TPixelFormat format;
  switch (bits) {
    case 1: format = pf1bit; break;
    case 4: format = pf4bit; break;
    case 8: format = pf8bit; break;
    case 24: format = pf24bit; break;
    default: Invalid(std::to_string(bits) + " bits per pixel are not read");
  }
  // A negative height marks rows stored from the top down.
  bool topDown = height < 0;
  // INT32_MIN has no positive counterpart in 32 bits, so it is refused before the negation.
  if (height == INT32_MIN) Invalid("height out of range");
  int rows = topDown ? -height : height;
  if (width <= 0 || rows == 0 || width > kMaxSide || rows > kMaxSide) Invalid("size out of range");

  std::vector<TColor> palette;
  if (bits <= 8) {
    // A count of 0 stands for the full table, such as 16 entries for 4 bits.
    uint32_t entries = colorsUsed == 0 ? (1u << bits) : colorsUsed;
    if (entries > (1u << bits)) Invalid("colour table too large");
    size_t at = kFileHeaderSize + headerSize;
    if (at + size_t{entries} * 4 > data.size()) Invalid("colour table cut short");
    for (uint32_t i = 0; i < entries; ++i, at += 4) {
      auto b = static_cast<uint8_t>(data[at]), g = static_cast<uint8_t>(data[at + 1]),
           r = static_cast<uint8_t>(data[at + 2]);
      // The file holds blue, green, red and a fourth byte, which is ignored: FF 00 00 00 becomes
      // 0xFF0000, clBlue.
      palette.push_back(b << 16 | g << 8 | r);
    }
  }
  size_t rowBytes = RowBytes(width, static_cast<int>(bits));
  // offBits is tested first so that the subtraction cannot wrap.
  if (offBits > data.size() || rowBytes * rows > data.size() - offBits) Invalid("pixel data cut short");

  std::vector<uint32_t> pixels(static_cast<size_t>(width) * rows);
  for (int row = 0; row < rows; ++row) {
    size_t base = offBits + rowBytes * row;
    // Bottom-up data is flipped: of three rows, the first in the file becomes y = 2.
    int y = topDown ? row : rows - 1 - row;
    for (int x = 0; x < width; ++x) {
      uint32_t value;
      if (bits == 24) {
        size_t at = base + static_cast<size_t>(x) * 3;
        auto b = static_cast<uint8_t>(data[at]), g = static_cast<uint8_t>(data[at + 1]),
             r = static_cast<uint8_t>(data[at + 2]);
        value = b << 16 | g << 8 | r;
      } else {
        size_t bit = static_cast<size_t>(x) * bits;
        auto byte = static_cast<uint8_t>(data[base + bit / 8]);
        // The leftmost pixel sits in the highest bits: with 4 bits, the byte 0xA3 gives 10 for x =
        // 0 (shift 4) and 3 for x = 1 (shift 0).
        value = (byte >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
        // The table may hold fewer entries than the bits can address, and Pixel relies on stored
        // indexes being in range.
        if (value >= palette.size()) Invalid("pixel outside the colour table");
      }
      pixels[static_cast<size_t>(y) * width + x] = value;
    }
  }
  // No member is touched before this point, so a throw above leaves the old picture whole. The
  // transparency settings are kept.
  FWidth = width;
  FHeight = rows;
  FPixelFormat = format;
  FPalette = std::move(palette);
  FPixels = std::move(pixels);
}

// Writes rows bottom-up with a 40-byte header, even if the picture was loaded from top-down data.
std::string TBitmap::SaveToBytes() const {
  int bits = BitsOf(FPixelFormat);
  size_t rowBytes = RowBytes(FWidth, bits);
  uint32_t paletteBytes = static_cast<uint32_t>(FPalette.size() * 4);
  // The pixels follow the table directly: a two-colour picture has them at 14 + 40 + 8 = 62.
  uint32_t offBits = kFileHeaderSize + kInfoHeaderSize + paletteBytes;
  uint32_t imageBytes = static_cast<uint32_t>(rowBytes * FHeight);
  std::string out;
  out.reserve(offBits + imageBytes);
  out += "BM";
  Write32(out, offBits + imageBytes);
  Write32(out, 0);
  Write32(out, offBits);
  Write32(out, kInfoHeaderSize);
  Write32(out, static_cast<uint32_t>(FWidth));
  Write32(out, static_cast<uint32_t>(FHeight));
  Write16(out, 1);
  Write16(out, static_cast<uint32_t>(bits));
  Write32(out, 0);
  Write32(out, imageBytes);
  Write32(out, 2835);  // 72 dots per inch
  Write32(out, 2835);
  // The real count is written, so a table shorter than the format allows is read back at the same
  // length.
  Write32(out, static_cast<uint32_t>(FPalette.size()));
  Write32(out, 0);
  for (TColor c : FPalette) {
    out.push_back(static_cast<char>(GetBValue(c)));
    out.push_back(static_cast<char>(GetGValue(c)));
    out.push_back(static_cast<char>(GetRValue(c)));
    out.push_back(0);
  }
  for (int row = 0; row < FHeight; ++row) {
    int y = FHeight - 1 - row;
    // The zeros serve as row padding and as the clear bits that packed pixels are OR-ed into.
    std::string line(rowBytes, '\0');
    for (int x = 0; x < FWidth; ++x) {
      uint32_t p = FPixels[static_cast<size_t>(y) * FWidth + x];
      if (bits == 24) {
        line[static_cast<size_t>(x) * 3] = static_cast<char>(GetBValue(static_cast<TColor>(p)));
        line[static_cast<size_t>(x) * 3 + 1] = static_cast<char>(GetGValue(static_cast<TColor>(p)));
        line[static_cast<size_t>(x) * 3 + 2] = static_cast<char>(GetRValue(static_cast<TColor>(p)));
      } else {
        size_t bit = static_cast<size_t>(x) * bits;
        // Mirrors the unpacking in LoadFromBytes: with 1 bit, x = 10 goes into byte 1, shifted by
        // 5. An index too large for the format would spill into its neighbour's bits.
        line[bit / 8] = static_cast<char>(static_cast<uint8_t>(line[bit / 8]) | p << (8 - bits - bit % 8));
      }
    }
    out += line;
  }
  return out;
}

void TBitmap::Assign(const TPersistent* source) {
  if (const auto* other = dynamic_cast<const TBitmap*>(source)) {
    if (other == this) return;
    FWidth = other->FWidth;
    FHeight = other->FHeight;
    FPixelFormat = other->FPixelFormat;
    FPalette = other->FPalette;
    FPixels = other->FPixels;
    FTransparent = other->FTransparent;
    FTransparentColor = other->FTransparentColor;
    return;
  }
  // A null source or one of another class fails the cast and is left to the base.
  TPersistent::Assign(source);
}

// Compares the colours shown, so tables in a different order can still be equal; the transparency
// settings do not count.
bool operator==(const TBitmap& a, const TBitmap& b) {
  if (a.FWidth != b.FWidth || a.FHeight != b.FHeight || a.FPixelFormat != b.FPixelFormat) return false;
  for (int y = 0; y < a.FHeight; ++y)
    for (int x = 0; x < a.FWidth; ++x)
      if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
  return true;
}

}  // namespace tastora
