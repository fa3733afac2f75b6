// The README's pictures of the themes are drawn here, by the library, and
// each drawing is compared with the stored picture: at most 1 % of the
// pixels may differ by more than 64 in a colour channel, so that another
// machine's font hinting passes and a changed look does not.
// TASTORA_UPDATE_PICTURES=1 writes the drawings over the stored pictures.

#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/TestClock.h"
#include "tastora/platform/input/Mouse.h"
#include "tastora/platform/render/Renderer.h"
#include "tastora/runtime/keyboard/AlternatesPopup.h"
#include "tastora/runtime/keyboard/Tastora.h"
#include "tastora/runtime/layouts/ShippedLayouts.h"
#include "tastora/runtime/look/KeyTheme.h"

using namespace tastora;

namespace {

constexpr double kMostPixelsOff = 0.01;
constexpr int kChannelTolerance = 64;

std::filesystem::path PictureFolder() {
  const char* source = std::getenv("TASTORA_SOURCE_DIR");
  return std::filesystem::path(source != nullptr ? source : ".") / "docs" / "themes";
}

// The share of pixels that differ by more than the tolerance in a channel;
// 1 for pictures of different sizes.
double ShareOff(const TImage& a, const TImage& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return 1;
  long off = 0;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x) {
      int32_t p = a.Pixel(x, y), q = b.Pixel(x, y);
      for (int shift : {0, 8, 16})
        if (std::abs(((p >> shift) & 0xFF) - ((q >> shift) & 0xFF)) > kChannelTolerance) {
          ++off;
          break;
        }
    }
  return static_cast<double>(off) / (static_cast<double>(a.Width()) * a.Height());
}

void CheckPicture(const TImage& drawn, const std::string& name) {
  std::filesystem::path stored = PictureFolder() / (name + ".png");
  drawn.SaveToPng(name + ".png");  // beside the test, to look at
  if (std::getenv("TASTORA_UPDATE_PICTURES") != nullptr) {
    std::filesystem::create_directories(stored.parent_path());
    drawn.SaveToPng(stored.string());
    return;
  }
  ASSERT_TRUE(std::filesystem::exists(stored)) << stored << " is missing (TASTORA_UPDATE_PICTURES=1 draws it)";
  EXPECT_LE(ShareOff(drawn, TImage::LoadFromPng(stored.string())), kMostPixelsOff) << name;
}

struct TKeyboardPicture {
  TTastora Keyboard{nullptr};
  TKeyboardPicture(const std::string& theme, int width, int height) {
    Keyboard.SetBounds(0, 0, width, height);
    Keyboard.SetTheme(theme);
    Keyboard.SetCaptionScaling(true);
    LoadShippedLayout(Keyboard, "de-qwertz");
  }
};

}  // namespace

TEST(ThemePictures, EachThemeDrawsTheDemoKeyboardAsTheReadmeShowsIt) {
  for (const std::string& theme : ShippedKeyThemeNames())
    for (auto [w, h] : {std::pair{1280, 400}, std::pair{640, 240}}) {
      SCOPED_TRACE(theme + " " + std::to_string(w) + "x" + std::to_string(h));
      TKeyboardPicture picture(theme, w, h);
      CheckPicture(RenderControl(picture.Keyboard), theme + "-" + std::to_string(w) + "x" + std::to_string(h));
    }
}

TEST(ThemePictures, APressedKeyShowsItsBubbleAndALatchedShiftLights) {
  for (const std::string& theme : {std::string("light"), std::string("dark")}) {
    SCOPED_TRACE(theme);
    TKeyboardPicture picture(theme, 1280, 400);
    picture.Keyboard.SetShiftState();
    TKey* key = picture.Keyboard.SearchKey("G", klShift);
    ASSERT_NE(key, nullptr);
    key->Control->MouseDown(mbLeft, {}, 4, 4);
    ASSERT_NE(picture.Keyboard.Preview(), nullptr);
    CheckPicture(RenderControl(picture.Keyboard), theme + "-pressed");
    key->Control->MouseUp(mbLeft, {}, 4, 4);
  }
}

TEST(ThemePictures, ALongPressShowsTheAlternatesInTheTheme) {
  TTestClock clock;
  for (const std::string& theme : {std::string("light"), std::string("dark")}) {
    SCOPED_TRACE(theme);
    TKeyboardPicture picture(theme, 1280, 400);
    TKey* key = picture.Keyboard.SearchKey("e", klNormal);
    ASSERT_NE(key, nullptr);
    key->Control->MouseDown(mbLeft, {}, 4, 4);
    clock.Advance(picture.Keyboard.LongPressDelay());
    TAlternatesPopup* popup = picture.Keyboard.Presses().Popup();
    ASSERT_NE(popup, nullptr);
    ASSERT_GT(popup->Count(), 2);
    EXPECT_TRUE(popup->Themed());
    popup->Follow(CentreOnScreen(popup->Cell(2)));
    // The popup is a window of its own above the keyboard's: both as the
    // screen shows them.
    TImage image = RenderControl(picture.Keyboard);
    cairo_t* cr = cairo_create(image.Surface());
    cairo_translate(cr, popup->Left(), popup->Top());
    PaintControl(cr, *popup);
    cairo_destroy(cr);
    cairo_surface_flush(image.Surface());
    CheckPicture(image, theme + "-alternates");
    key->Control->MouseUp(mbLeft, {}, 4, 4);
  }
}
