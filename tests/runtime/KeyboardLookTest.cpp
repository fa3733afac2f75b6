// The keyboard's look: themes, captions that follow their keys, the pressed
// key's bubble and lit modifiers. Without a theme a keyboard draws as it
// always did, and its form keeps its bytes.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <string>

#include "support/TempDir.h"
#include "support/TestClock.h"
#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/render/Renderer.h"
#include "tastora/platform/streaming/FormStream.h"
#include "tastora/platform/streaming/FormText.h"
#include "tastora/runtime/editor/LayoutEditor.h"
#include "tastora/runtime/keyboard/Tastora.h"
#include "tastora/runtime/keys/Key.h"
#include "tastora/runtime/look/CaptionFit.h"
#include "tastora/runtime/look/KeyPreview.h"
#include "tastora/runtime/look/KeyTheme.h"

using namespace tastora;

namespace {

// Sets up a 400 by 120 keyboard with four keys in two rows. Letter and Word take units 0 to 16 of
// the upper row, Shift and Caps units 0 to 32 of the lower one. The keys carry a fixed font name
// and height, so pictures taken within a test can be compared with each other.
class KeyboardLook : public ::testing::Test {
 protected:
  KeyboardLook() : Keyboard(nullptr) {
    Keyboard.SetBounds(0, 0, 400, 120);
    Letter = AddKey(ktNormal, 0, 0, 8, {"a", "A", ""});
    Word = AddKey(ktBackspace, 8, 0, 8, {"Backspace", "", ""});
    Shift = AddKey(ktShift, 0, 8, 16, {"Shift", "", ""});
    Caps = AddKey(ktCapsLock, 16, 8, 16, {"Caps", "", ""});
    Keyboard.ReCreateKeys();
    Keyboard.ResizeKeyboard();
  }
  TKey* AddKey(TKeyType kind, int left, int top, int width, TKeyLevelCaption captions) {
    auto* key = new TKey(kind);
    key->SetLeft(left);
    key->SetTop(top);
    key->SetWidth(static_cast<TKeyWidth>(width));
    key->Font().SetName("DejaVu Sans");
    key->Font().SetHeight(-11);
    for (int level = klNormal; level <= klAltGr; ++level)
      key->SetKeyCaption(static_cast<TKeyLevel>(level), captions[level]);
    Keyboard.Keys()->AddKey(key);
    return key;
  }
  // Calls the control's handler directly with a point in the control's own coordinates, so no hit
  // test of the keyboard takes part. The key needs its control by then.
  static void Press(TKey* key) { key->Control->MouseDown(mbLeft, {}, 2, 2); }
  static void Release(TKey* key) { key->Control->MouseUp(mbLeft, {}, 2, 2); }
  // The colour in the middle of a key's left edge, inside its outline: its
  // face.
  TColor Face(const TImage& image, const TKey* key) const {
    TRect r = key->Control->BoundsRect();
    const TKeyTheme& theme = Keyboard.KeyTheme();
    // The gap and the outline are skipped by the theme's own numbers. With a gap of 5 and an
    // outline of 1, the sample is 8 pixels right of the control's left edge.
    return image.Pixel(r.Left + theme.Gap + theme.OutlineWidth + 2, r.Top + r.Height() / 2);
  }
  TTastora Keyboard;
  TKey* Letter;
  TKey* Word;
  TKey* Shift;
  TKey* Caps;
};

bool SamePictures(const TImage& a, const TImage& b) {
  // Pictures of different sizes are unequal, and leaving here keeps the loop from reading outside
  // the smaller one.
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
  return true;
}

// Gives the relative luminance of a colour, from 0 for black to 1 for white. Each channel is made
// linear before weighting, and red sits in the lowest byte, green and blue above it.
double Luminance(TColor color) {
  int32_t rgb = ColorToRGB(color);
  auto channel = [](int v) {
    double c = v / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(rgb & 0xFF) + 0.7152 * channel((rgb >> 8) & 0xFF) + 0.0722 * channel((rgb >> 16) & 0xFF);
}

// The lighter colour always goes on top, so the order of the arguments does not matter. Black and
// white give 1.05 / 0.05 = 21, and two equal colours give 1.
double Contrast(TColor a, TColor b) {
  double x = Luminance(a), y = Luminance(b);
  return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

}  // namespace

TEST_F(KeyboardLook, WithoutAThemeTheKeyboardDrawsAndStoresAsBefore) {
  EXPECT_EQ(Keyboard.Theme(), "");
  EXPECT_FALSE(Keyboard.CaptionScaling());
  EXPECT_TRUE(Keyboard.KeyPreview());
  EXPECT_TRUE(Keyboard.KeyTheme().Classic);
  TImage before = RenderControl(Keyboard);
  // Naming the classic theme and switching scaling on and off again draws
  // the same pixels.
  Keyboard.SetTheme("classic");
  Keyboard.SetCaptionScaling(true);
  Keyboard.SetCaptionScaling(false);
  EXPECT_TRUE(SamePictures(before, RenderControl(Keyboard)));
  // Takes the theme name back to what it was at the start, so that the three searches below look
  // at a keyboard holding only defaults. A default must not be written to the form.
  Keyboard.SetTheme("");
  std::string text = FormBinaryToText(WriteRootComponentToBytes(Keyboard));
  EXPECT_EQ(text.find("Theme"), std::string::npos);
  EXPECT_EQ(text.find("CaptionScaling"), std::string::npos);
  EXPECT_EQ(text.find("KeyPreview"), std::string::npos);
  // A keyboard that holds no default keeps them in its form.
  Keyboard.SetTheme("dark");
  Keyboard.SetCaptionScaling(true);
  Keyboard.SetKeyPreview(false);
  text = FormBinaryToText(WriteRootComponentToBytes(Keyboard));
  EXPECT_NE(text.find("Theme = 'dark'"), std::string::npos) << text;
  EXPECT_NE(text.find("CaptionScaling = True"), std::string::npos);
  EXPECT_NE(text.find("KeyPreview = False"), std::string::npos);
}

TEST_F(KeyboardLook, ThemesDrawTheirFacesAndLightTheActiveModifier) {
  for (const char* name : {"light", "dark", "high-contrast"}) {
    SCOPED_TRACE(name);
    Keyboard.SetTheme(name);
    // Fetched again in each round, after SetTheme, since the colours and widths below must be
    // those of the theme being drawn.
    const TKeyTheme& theme = Keyboard.KeyTheme();
    TImage normal = RenderControl(Keyboard);
    // The last pixel of the 400 by 120 picture lies outside the key faces, so it shows the
    // background.
    EXPECT_EQ(normal.Pixel(399, 119), ColorToRGB(theme.Background));
    EXPECT_EQ(Face(normal, Letter), ColorToRGB(theme.KeyFace));
    Keyboard.SetShiftState();
    TImage shifted = RenderControl(Keyboard);
    TRect r = Shift->Control->BoundsRect();
    // Sampled in the middle of the width but only 3 pixels below the outline, to stay above the
    // caption, whose pixels have another colour than the face.
    EXPECT_EQ(shifted.Pixel(r.Left + r.Width() / 2, r.Top + theme.Gap + theme.OutlineWidth + 3), ColorToRGB(theme.LitFace));
    Keyboard.ClearShiftState();
  }
}

TEST_F(KeyboardLook, ATypedKeyFlashesPressedForTheThemesFlashTime) {
  // Time moves only by Advance in this test, so the flash can be checked to the millisecond
  // without waiting.
  TTestClock clock;
  // Press and Release send just the mouse down and mouse up; a whole tap also needs the Click.
  auto tap = [&](TKey* key) {
    Press(key);
    Release(key);
    key->Control->Click();
  };
  Keyboard.SetTheme("dark");
  const TKeyTheme& dark = Keyboard.KeyTheme();
  // The test advances by FlashMs - 1 and expects the flash to be still on, which needs a flash
  // longer than one millisecond.
  ASSERT_GT(dark.FlashMs, 1);
  tap(Letter);
  EXPECT_EQ(Face(RenderControl(Keyboard), Letter), ColorToRGB(dark.PressedFace)) << "a tap too quick to see";
  clock.Advance(dark.FlashMs - 1);
  EXPECT_TRUE(Keyboard.Flashing(*Letter->Control));
  // The next key takes the flash over, for its whole length.
  tap(Word);
  EXPECT_FALSE(Keyboard.Flashing(*Letter->Control));
  // Word must get a full flash of its own. With a FlashMs of 100, Letter is tapped at 0 and Word
  // at 99, so Word still flashes at 198 and stops at 199. Had it inherited Letter's end, it would
  // have stopped at 100.
  clock.Advance(dark.FlashMs - 1);
  EXPECT_TRUE(Keyboard.Flashing(*Word->Control));
  clock.Advance(1);
  EXPECT_FALSE(Keyboard.Flashing(*Word->Control));
  EXPECT_EQ(Face(RenderControl(Keyboard), Letter), ColorToRGB(dark.KeyFace));
  // Themes without a flash, and the classic look, show none.
  for (const char* name : {"light", "classic"}) {
    Keyboard.SetTheme(name);
    tap(Letter);
    EXPECT_FALSE(Keyboard.Flashing(*Letter->Control)) << name;
  }
}

TEST_F(KeyboardLook, CapsLockLightsItsLamp) {
  Keyboard.SetTheme("light");
  // Counts lamp-coloured pixels in the upper left ninth of the key only, so that a match elsewhere
  // on the key cannot pass for the lamp.
  auto lampColours = [&](const TImage& image) {
    int lit = 0;
    TRect r = Caps->Control->BoundsRect();
    for (int y = r.Top; y < r.Top + r.Height() / 3; ++y)
      for (int x = r.Left; x < r.Left + r.Width() / 3; ++x) lit += image.Pixel(x, y) == ColorToRGB(Keyboard.KeyTheme().LitMark);
    return lit;
  };
  EXPECT_EQ(lampColours(RenderControl(Keyboard)), 0);
  Keyboard.ToggleCapsState();
  // More than four pixels are asked for, so a few stray matches are not enough to count as a lit
  // lamp.
  EXPECT_GT(lampColours(RenderControl(Keyboard)), 4);
}

TEST_F(KeyboardLook, HighContrastKeepsSevenToOneAndThickOutlines) {
  auto theme = ShippedKeyTheme("high-contrast");
  ASSERT_NE(theme, nullptr);
  EXPECT_GE(theme->OutlineWidth, 3);
  EXPECT_GE(Contrast(theme->KeyCaption, theme->KeyFace), 7.0);
  EXPECT_GE(Contrast(theme->ActionCaption, theme->ActionFace), 7.0);
  EXPECT_GE(Contrast(theme->PressedCaption, theme->PressedFace), 7.0);
  EXPECT_GE(Contrast(theme->LitCaption, theme->LitFace), 7.0);
  EXPECT_GE(Contrast(theme->BubbleCaption, theme->BubbleFace), 7.0);
}

TEST_F(KeyboardLook, APressedCharacterKeyShowsItsBubbleWhileItIsHeld) {
  Keyboard.SetTheme("light");
  Press(Letter);
  ASSERT_NE(Keyboard.Preview(), nullptr);
  // The preview's Key() is the pressed control, not the TKey behind it.
  EXPECT_EQ(Keyboard.Preview()->Key(), Letter->Control);
  // The last child is painted last, so the bubble covers the keys it overlaps.
  EXPECT_EQ(Keyboard.Controls(Keyboard.ControlCount() - 1), Keyboard.Preview());
  // It lets presses through to the keys under it.
  TPoint inside{Keyboard.Preview()->Left() + 1, Keyboard.Preview()->Top() + 1};
  // The point is one pixel inside the bubble's corner, where a search by bounds alone would find
  // the bubble first.
  EXPECT_NE(Keyboard.ControlAtPos(inside, false), Keyboard.Preview());
  Release(Letter);
  EXPECT_EQ(Keyboard.Preview(), nullptr);
  // Not for modifiers and other kinds, not with the preview off, and never
  // in the classic look, which adds no control to the keyboard.
  Press(Shift);
  EXPECT_EQ(Keyboard.Preview(), nullptr);
  Release(Shift);
  Keyboard.SetKeyPreview(false);
  Press(Letter);
  EXPECT_EQ(Keyboard.Preview(), nullptr);
  // Turning the preview off removes only the bubble; the held key still shows its pressed face.
  EXPECT_EQ(Face(RenderControl(Keyboard), Letter), ColorToRGB(Keyboard.KeyTheme().PressedFace));
  Release(Letter);
  TTastora classic(nullptr);
  auto* key = new TKey(ktNormal);
  key->SetKeyCaption(klNormal, "q");
  classic.Keys()->AddKey(key);
  classic.ReCreateKeys();
  key->Control->MouseDown(mbLeft, {}, 1, 1);
  EXPECT_EQ(classic.Preview(), nullptr);
  // Checked while the key is still held down: the single child is the key's own control.
  EXPECT_EQ(classic.ControlCount(), 1);
}

TEST_F(KeyboardLook, TheBubbleStandsAboveItsKeyInsideTheKeyboard) {
  struct TCase {
    // The three keys stand for a key with room above it, one in the top left corner, and one that
    // ends exactly at the right edge of the client area.
    TRect Key;
    int ClientWidth;
  } cases[] = {{{100, 100, 140, 140}, 400}, {{0, 0, 40, 40}, 400}, {{370, 50, 400, 90}, 400}};
  for (const TCase& c : cases) {
    // For the last case the bubble must be at least as wide as the key, 30 pixels, and still end
    // at 400 or before, so any extra width has to go to the left.
    TRect b = TKeyPreview::BubbleRect(c.Key, c.ClientWidth);
    EXPECT_GE(b.Left, 0);
    EXPECT_LE(b.Right, c.ClientWidth);
    EXPECT_GE(b.Top, 0);
    EXPECT_GE(b.Width(), c.Key.Width());
    EXPECT_GT(b.Height(), c.Key.Height());
    // Only a key with enough room above has the bubble resting on its top edge. The key at top 0
    // has none, and there the bubble just has to stay inside the keyboard, even if it covers the
    // key.
    if (c.Key.Top >= b.Height()) {
      EXPECT_EQ(b.Bottom, c.Key.Top);
    }
  }
}

TEST_F(KeyboardLook, FittedCaptionsFollowTheKeyAndNeverCrossItsEdge) {
  // Measuring text needs a cairo context but draws nothing, so a picture of one pixel will do.
  TImage scratch(1, 1);
  cairo_t* cr = cairo_create(scratch.Surface());
  TPaintCanvas canvas(cr);
  TFont font;
  font.SetName("DejaVu Sans");
  font.SetStyle(TFontStyles{fsBold});
  struct TCase {
    const char* Caption;
    int Width, Height;
  } cases[] = {{"a", 180, 133}, {"W", 40, 40}, {"Backspace", 180, 133}, {"Backspace", 20, 9},
               {"Caps Lock", 38, 8}, {"@", 6, 6}, {"Alt Gr", 60, 20}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Caption + std::string(" ") + std::to_string(c.Width) + "x" + std::to_string(c.Height));
    int em = FittedCaptionHeight(canvas, c.Caption, font, c.Width, c.Height, 0.45, 0.28);
    TFont fitted;
    // The copy takes the whole font and then only its em height changes. The bold style has to
    // survive, because bold text is usually wider and the fit is measured with it.
    fitted.Assign(font);
    SetEmHeight(fitted, em);
    EXPECT_TRUE(fitted.Style().Contains(fsBold));
    TPoint extent = canvas.TextExtent(c.Caption, fitted);
    // A height of 1 is the smallest, and a caption may be too long even then, so the limits are
    // checked only above it.
    if (em > 1) {
      // The margin counts on both sides, hence twice its value off the width here and off the
      // height below.
      EXPECT_LE(extent.x, c.Width - 2 * CaptionMargin(c.Width, c.Height));
      EXPECT_LE(extent.y, c.Height - 2 * CaptionMargin(c.Width, c.Height));
    }
  }
  // A letter on a big key is drawn at no less than 30 % of its height.
  EXPECT_GE(FittedCaptionHeight(canvas, "a", font, 180, 133, 0.45, 0.28), 133 * 30 / 100);
  cairo_destroy(cr);
}

TEST(EditorLook, TheLayoutEditorDrawsItsKeysInAThemeOnlyWhenGivenOne) {
  TTastoraLayoutEditor editor(nullptr);
  editor.SetBounds(0, 0, 300, 120);
  editor.NewKey();
  TKey* key = editor.GetKey(0);
  TRect r = key->Control->BoundsRect();
  // Drawn before any theme is set, this picture is the reference for the grid pixel below and for
  // the full comparison at the end.
  TImage platform = RenderControl(editor);
  auto theme = ShippedKeyTheme("dark");
  editor.SetKeyLook(theme, true);
  TImage dark = RenderControl(editor);
  EXPECT_EQ(dark.Pixel(r.Left + theme->Gap + 2, r.Top + r.Height() / 2), ColorToRGB(theme->KeyFace));
  EXPECT_EQ(dark.Pixel(299, 119), platform.Pixel(299, 119)) << "the grid keeps the platform's look";
  editor.SetKeyLook(nullptr, false);
  EXPECT_TRUE(SamePictures(RenderControl(editor), platform)) << "and without a theme the keys do too";
}

TEST(KeyThemeFiles, AThemeFileOfTheApplicationsOwnIsRead) {
  test::TTempDir dir;
  std::string file = dir.File("mine.theme");
  // The stream is a temporary, so the file is written out and closed at the end of this statement,
  // before SetTheme opens it.
  std::ofstream(file) << "{\n  \"name\": \"Mine\",\n  \"classic\": false,\n  \"keyFace\": \"#102030\",\n  \"gap\": 5\n}\n";
  TTastora keyboard(nullptr);
  keyboard.SetTheme(file);
  EXPECT_EQ(keyboard.Theme(), file);
  EXPECT_EQ(keyboard.KeyTheme().Name, "Mine");
  // The text is written red first, but a colour keeps red in the lowest byte: 10, 20, 30 in the
  // file become 0x302010.
  EXPECT_EQ(keyboard.KeyTheme().KeyFace, 0x302010);
  EXPECT_EQ(keyboard.KeyTheme().Gap, 5);
  // An application's theme in code.
  auto own = std::make_shared<TKeyTheme>(keyboard.KeyTheme());
  // Works on a copy, so the theme in use stays as it is until SetKeyTheme hands over the new one.
  own->Radius = 12;
  keyboard.SetKeyTheme(own);
  // A theme given as an object has no name or file behind it, so the name set earlier is dropped.
  EXPECT_EQ(keyboard.Theme(), "");
  EXPECT_EQ(keyboard.KeyTheme().Radius, 12);
}

TEST(KeyThemeFiles, BadThemesAreRefusedNamingTheFileLineAndField) {
  struct TCase {
    const char* Text;
    const char* Message;
  } cases[] = {
      {"{\"radius\": 4,", "bad.theme: byte"},
      {"[1]", "bad.theme: line 1: a theme is a JSON object"},
      {"{\n\"name\": \"x\",\n\"gapp\": 3}", "bad.theme: line 3: field \"gapp\" is no field of a theme"},
      {"{\n\"keyFace\": \"red\"}", "bad.theme: line 2: field \"keyFace\" is a colour written #RRGGBB"},
      {"{\"radius\": -1}", "field \"radius\" is a whole number from 0 to 100"},
      {"{\"classic\": 1}", "field \"classic\" is true or false"},
      {"{\"captionShare\": 2}", "field \"captionShare\" is a share above 0 and up to 1"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text);
    try {
      ParseKeyTheme(c.Text, "bad.theme");
      ADD_FAILURE() << "no error";
    } catch (const EParserError& e) {
      // Looks for a part of the message only, so the last three cases need not spell out the file
      // and line that stand before the field.
      EXPECT_NE(e.Message().find(c.Message), std::string::npos) << e.Message();
    }
  }
  // A keyboard keeps the theme it had when a new one fails.
  TTastora keyboard(nullptr);
  keyboard.SetTheme("dark");
  // The path is neither a shipped name nor a readable file. The new theme has to be loaded before
  // the old one is given up, or the keyboard would be left with a name and colours that do not
  // belong together.
  EXPECT_THROW(keyboard.SetTheme("/nonexistent/x.theme"), EFOpenError);
  EXPECT_EQ(keyboard.Theme(), "dark");
  EXPECT_EQ(keyboard.KeyTheme().Name, "Dark");
}

TEST(KeyThemeFiles, EveryShippedThemeReads) {
  for (const std::string& name : ShippedKeyThemeNames()) {
    SCOPED_TRACE(name);
    auto theme = ShippedKeyTheme(name);
    ASSERT_NE(theme, nullptr);
    EXPECT_EQ(theme->Classic, name == "classic");
  }
  // An unknown name gives a null pointer and no exception, so callers have to test the result
  // before using it.
  EXPECT_EQ(ShippedKeyTheme("nosuch"), nullptr);
}
