#include <gtest/gtest.h>

#include "tastora/platform/controls/Edit.h"
#include "tastora/platform/controls/Memo.h"
#include "tastora/platform/render/Renderer.h"

using namespace tastora;

namespace {

int CountPixels(const TImage& image, TColor color, TRect r) {
  int n = 0;
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = r.Left; x < r.Right; ++x) n += image.Pixel(x, y) == color;
  return n;
}

// Ink of antialiased text: pixels much darker than the face.
int CountDark(const TImage& image, TRect r) {
  int n = 0;
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = r.Left; x < r.Right; ++x) {
      TColor c = image.Pixel(x, y);
      n += (c & 0xFF) + (c >> 8 & 0xFF) + (c >> 16 & 0xFF) < 300;
    }
  return n;
}

TEST(EditPaint, SunkenFrameWhiteFaceTextAndSelection) {
  TEdit edit(nullptr);
  edit.SetBounds(0, 0, 200, 24);
  edit.SetText("Hello world");
  TImage plain = RenderControl(edit);
  // Shadow on the top-left, light at the bottom-right, white inside.
  EXPECT_EQ(plain.Pixel(0, 0), ColorToRGB(clBtnShadow));
  EXPECT_EQ(plain.Pixel(199, 23), ColorToRGB(clBtnHighlight));
  EXPECT_EQ(plain.Pixel(190, 12), ColorToRGB(clWindow));
  EXPECT_GT(CountDark(plain, {2, 2, 198, 22}), 40);
  EXPECT_EQ(CountPixels(plain, ColorToRGB(clHighlight), {2, 2, 198, 22}), 0);
  edit.SetSelStart(0);
  edit.SetSelLength(5);
  TImage selected = RenderControl(edit);
  EXPECT_GT(CountPixels(selected, ColorToRGB(clHighlight), {2, 2, 198, 22}), 100);
  edit.SetColor(clYellow);
  EXPECT_EQ(RenderControl(edit).Pixel(190, 12), ColorToRGB(clYellow));
}

TEST(EditPaint, MemoShowsTheCaretLineWhenTheTextIsLong) {
  TMemo memo(nullptr);
  memo.SetBounds(0, 0, 120, 60);
  std::string text;
  for (int i = 0; i < 40; ++i) text += "\r\n";
  memo.SetText(text + "last");  // the caret at the end
  // Scrolled down: the last line shows at the bottom, empty lines above.
  TImage image = RenderControl(memo);
  EXPECT_GT(CountDark(image, {2, 30, 118, 58}), 10);
  EXPECT_EQ(CountDark(image, {2, 2, 118, 20}), 0);
  memo.SetSelStart(0);
  EXPECT_EQ(CountDark(RenderControl(memo), {2, 20, 118, 58}), 0);
}

}  // namespace
