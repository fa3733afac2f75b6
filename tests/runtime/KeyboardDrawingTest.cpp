// The keyboard as it is drawn: key controls are painted as speed buttons,
// and the modifier states show in their captions and colours.

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <string>

#include "tastora/platform/render/Renderer.h"
#include "tastora/runtime/keyboard/Tastora.h"

using namespace tastora;

namespace {

// Counts the pixels of one colour in a rectangle whose right and bottom edges are excluded. The
// comparison adds 0 or 1 per pixel, and ColorToRGB first turns a named colour such as cl3DDkShadow
// into the plain value a picture holds.
int CountColour(const TImage& image, const TRect& r, TColor color) {
  int n = 0;
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = r.Left; x < r.Right; ++x) n += image.Pixel(x, y) == ColorToRGB(color);
  return n;
}

class KeyboardDrawing : public ::testing::Test {
 protected:
  KeyboardDrawing() : Keyboard(nullptr) {
    Keyboard.SetBounds(0, 0, 200, 60);
    // The third caption is the single byte E4, which is not valid UTF-8 by itself.
    Letter = AddKey(ktNormal, 0, {"a", "A", "\xE4"});
    Shift = AddKey(ktShift, 8, {"Shift", "", ""});
    AltGr = AddKey(ktAltGr, 16, {"Alt Gr", "", ""});
    // Area reads the bounds of key->Control, so the controls have to exist and be laid out before
    // a test starts.
    Keyboard.ReCreateKeys();
    Keyboard.ResizeKeyboard();
  }
  TKey* AddKey(TKeyType kind, int left, TKeyLevelCaption captions) {
    auto* key = new TKey(kind);
    key->SetLeft(left);
    key->Font().SetHeight(-14);
    for (int level = klNormal; level <= klAltGr; ++level)
      key->SetKeyCaption(static_cast<TKeyLevel>(level), captions[level]);
    Keyboard.Keys()->AddKey(key);
    return key;
  }
  static TRect Area(const TKey* key) { return key->Control->BoundsRect(); }
  TTastora Keyboard;
  TKey* Letter;
  TKey* Shift;
  TKey* AltGr;
};

}  // namespace

TEST_F(KeyboardDrawing, LatchedModifierShowsTheHighlightColour) {
  Keyboard.SetHighlightColor(clRed);
  TImage normal = RenderControl(Keyboard);
  EXPECT_EQ(CountColour(normal, Area(Shift), clRed), 0);

  Keyboard.SetShiftState();
  TImage shifted = RenderControl(Keyboard);
  EXPECT_GT(CountColour(shifted, Area(Shift), clRed), 0);
  EXPECT_EQ(CountColour(shifted, Area(AltGr), clRed), 0);

  // AltGr is switched on while Shift is still latched, and the highlight must move over instead of
  // showing on both keys.
  Keyboard.ToggleAltGrState();
  TImage altGr = RenderControl(Keyboard);
  EXPECT_EQ(CountColour(altGr, Area(Shift), clRed), 0);
  EXPECT_GT(CountColour(altGr, Area(AltGr), clRed), 0);
}

TEST_F(KeyboardDrawing, CharacterKeyShowsTheCaptionOfTheLevel) {
  TImage normal = RenderControl(Keyboard);
  Keyboard.SetShiftState();
  TImage shifted = RenderControl(Keyboard);
  Keyboard.ClearShiftState();
  TImage back = RenderControl(Keyboard);
  TRect r = Area(Letter);
  // One differing pixel proves that the caption changed, while the way back needs every pixel in
  // the key's area to match.
  bool differs = false, same = true;
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = r.Left; x < r.Right; ++x) {
      differs = differs || normal.Pixel(x, y) != shifted.Pixel(x, y);
      same = same && normal.Pixel(x, y) == back.Pixel(x, y);
    }
  EXPECT_TRUE(differs);
  EXPECT_TRUE(same);
}

TEST_F(KeyboardDrawing, InvisibleKeyIsNotDrawn) {
  TImage before = RenderControl(Keyboard);
  // Makes sure the key was drawn with its dark edge at first; otherwise the check after hiding it
  // would prove little.
  EXPECT_GT(CountColour(before, Area(AltGr), cl3DDkShadow), 0);
  AltGr->SetVisible(false);
  TImage after = RenderControl(Keyboard);
  EXPECT_EQ(CountColour(after, Area(AltGr), Keyboard.Color()), Area(AltGr).Width() * Area(AltGr).Height());
}

// Font sizes come unchecked from layout files; drawing clamps them, so
// that Pango is never handed a size it refuses (it would warn on standard
// error) and nothing leaks.
TEST_F(KeyboardDrawing, FontSizesBeyondWhatDrawingTakesAreClampedSilently) {
  std::FILE* captured = std::tmpfile();
  ASSERT_NE(captured, nullptr);
  std::fflush(stderr);
  // Output is caught at descriptor level, so text written by libraries is caught too. The flush
  // before it sends older buffered text to the real standard error, and the duplicate allows
  // descriptor 2 to be put back.
  int saved = ::dup(2);
  ::dup2(::fileno(captured), 2);
  // The extremes matter for arithmetic: INT_MIN has no positive counterpart in an int, and 1 << 24
  // times Pango's scale of 1024 is 2 to the power of 34, beyond 32 bits.
  for (int size : {INT_MAX, INT_MIN, 1 << 24, -(1 << 24), 0, -1}) {
    Letter->Font().SetSize(size);
    Keyboard.ReCreateKeys();
    Keyboard.ResizeKeyboard();
    Keyboard.SetShiftState();
    RenderControl(Keyboard);
    Keyboard.ClearShiftState();
  }
  // Flushed before descriptor 2 is restored, or buffered warnings would go to the real standard
  // error and the test would miss them.
  std::fflush(stderr);
  ::dup2(saved, 2);
  ::close(saved);
  std::rewind(captured);
  std::string written;
  for (int c = std::fgetc(captured); c != EOF; c = std::fgetc(captured)) written += static_cast<char>(c);
  std::fclose(captured);
  EXPECT_EQ(written, "");
}
