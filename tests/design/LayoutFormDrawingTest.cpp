// The layout dialog's picture against its form description: the top bar
// with its buttons and the arrow cross, the white panel with its grid and
// the keys at their layout positions.

#include <gtest/gtest.h>

#include "design/LayoutDialogSupport.h"
#include "tastora/platform/controls/SpeedButton.h"
#include "tastora/platform/render/Renderer.h"

using namespace tastora;
using namespace tastora::test;

namespace {

TEST(LayoutFormDrawing, ShowsTheTopBarTheArrowCrossAndTheGridWithItsKeys) {
  TKeyCollection keys;
  AddKey(keys, "a", 5, 5);
  TLayoutForm form(nullptr, &keys);
  form.Show();
  TImage image = RenderControl(form);
  form.Hide();
  EXPECT_EQ(image.Width(), form.Width());
  EXPECT_EQ(image.Height(), form.Height());
  // A point of a control's client area in the picture of the form.
  auto at = [&](const TControl& c, int x, int y) {
    TPoint p = c.ClientToScreen({x, y});
    return image.Pixel(p.x - form.Left(), p.y - form.Top());
  };
  const int32_t silver = ColorToRGB(clSilver), white = ColorToRGB(clWhite), face = ColorToRGB(clBtnFace);
  // The panel is white between the grid lines, silver on them, every 8
  // pixels, also beyond the keys.
  EXPECT_EQ(at(*form.LayoutPanel, 4, 4), white);
  EXPECT_EQ(at(*form.LayoutPanel, 8, 4), silver);
  EXPECT_EQ(at(*form.LayoutPanel, 601, 300), white);
  EXPECT_EQ(at(*form.LayoutPanel, 600, 296), silver);
  // The key at 5, 5 units covers pixels 20..51 with its face.
  EXPECT_EQ(at(*form.LayoutPanel, 25, 42), face);
  EXPECT_EQ(at(*form.LayoutPanel, 55, 42), white);
  // Each arrow glyph: black in its middle, the face where the glyph is
  // white (its transparent colour).
  for (TSpeedButton* arrow : {form.ShiftLeftBtn, form.ShiftUpBtn, form.ShiftDownBtn, form.ShiftRightBtn}) {
    int gx = (arrow->Width() - 10) / 2, gy = (arrow->Height() - 10) / 2;
    EXPECT_EQ(at(*arrow, gx + 4, gy + 4), ColorToRGB(clBlack)) << arrow->Name();
    EXPECT_EQ(at(*arrow, gx, gy), face) << arrow->Name();
  }
  // The cross: left and right on one row, up above and down below them.
  EXPECT_EQ(form.ShiftLeftBtn->Top(), form.ShiftRightBtn->Top());
  EXPECT_LT(form.ShiftUpBtn->Top(), form.ShiftLeftBtn->Top());
  EXPECT_GT(form.ShiftDownBtn->Top(), form.ShiftLeftBtn->Top());
  EXPECT_EQ(form.ShiftUpBtn->Left(), form.ShiftDownBtn->Left());
}

}  // namespace
