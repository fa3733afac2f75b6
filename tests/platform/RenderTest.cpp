// The renderer: painters by class, frames and bevels to the pixel, text,
// clipping and z-order of children, symbol fonts, PNG files.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>

#include <functional>
#include <memory>

#include "tastora/platform/controls/Edit.h"
#include "tastora/platform/controls/Memo.h"
#include "tastora/platform/controls/Panel.h"
#include "tastora/platform/controls/Shape.h"
#include "tastora/platform/controls/SpeedButton.h"
#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/forms/Form.h"
#include "tastora/platform/render/PainterRegistry.h"
#include "tastora/platform/render/Renderer.h"
#include "tastora/platform/render/SymbolFont.h"
#include "tastora/platform/render/TextEngine.h"

using namespace tastora;

namespace {

// Names such as clBtnShadow stand for system colours, while an image holds plain RGB values.
// Expected colours pass through here before they are compared with a pixel.
TColor Rgb(TColor c) { return ColorToRGB(c); }

// Counts pixels of exactly one colour inside r.
int CountPixels(const TImage& image, const TRect& r, TColor color) {
  int n = 0;
  // Right and Bottom are exclusive, so {0, 0, 60, 40} covers a whole 60 by 40 image. The rectangle
  // must lie inside the image, because Pixel raises beyond its edge.
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = r.Left; x < r.Right; ++x) n += image.Pixel(x, y) == Rgb(color);
  return n;
}

// Rough darkness of a pixel, 0 (white) to 765 (black).
int Darkness(TColor rgb) { return 765 - GetRValue(rgb) - GetGValue(rgb) - GetBValue(rgb); }

// Gives the highest Darkness in r, whose Right and Bottom are again exclusive. An empty rectangle
// gives 0, the same as pure white.
int DarkestInside(const TImage& image, const TRect& r) {
  int darkest = 0;
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = r.Left; x < r.Right; ++x) darkest = std::max(darkest, Darkness(image.Pixel(x, y)));
  return darkest;
}

// Holds a yellow panel of 60 by 40 pixels without an outer bevel. Against it the red, blue and
// white that tests add can be told apart by a single pixel.
class TPanelFixture : public ::testing::Test {
 protected:
  TPanelFixture() : Panel(nullptr) {
    Panel.SetBounds(0, 0, 60, 40);
    Panel.SetBevelOuter(bvNone);
    Panel.SetColor(clYellow);
  }
  template <class T>
  T* AddChild(int left, int top, int width, int height) {
    // The child gets no owner; SetParent alone ties it to the panel. Its bounds count from the
    // panel's client area, not from the panel's corner.
    auto* child = new T(nullptr);
    child->SetBounds(left, top, width, height);
    child->SetParent(&Panel);
    return child;
  }
  TShape* AddBox(int left, int top, int width, int height, TColor color) {
    auto* shape = AddChild<TShape>(left, top, width, height);
    // Without an outline the brush colour reaches the edge of the shape, so a box of 5 by 5 shows
    // its colour in all five columns and rows.
    shape->Pen().SetStyle(psClear);
    shape->Brush().SetColor(color);
    return shape;
  }
  TPanel Panel;
};

}  // namespace

// ---------------------------------------------------------------- panels

struct TBevelCase {
  // Becomes part of the test's name, so it may hold only letters, digits and underscores and must
  // differ from row to row.
  const char* Name;
  TBevelCut Outer;
  TBevelCut Inner;
  int BevelWidth;
  int BorderWidth;
  TBorderStyle Border;
  // Expected colours along the diagonal from the top-left corner, and the
  // bottom-right and bottom-left corners.
  std::vector<TColor> Diagonal;
  TColor BottomRight;
  // This is where the left and bottom edges meet. A raised bevel is light on the left and dark at
  // the bottom, and the shadow expected here says that the bottom edge wins.
  TColor BottomLeft;
};

class PanelBevel : public ::testing::TestWithParam<TBevelCase> {};

TEST_P(PanelBevel, BandsFromTheOutsideIn) {
  const TBevelCase& c = GetParam();
  TPanel panel(nullptr);
  panel.SetBounds(0, 0, 40, 30);
  panel.SetColor(clYellow);
  panel.SetBevelOuter(c.Outer);
  panel.SetBevelInner(c.Inner);
  panel.SetBevelWidth(c.BevelWidth);
  panel.SetBorderWidth(c.BorderWidth);
  panel.SetBorderStyle(c.Border);
  TImage image = RenderControl(panel);
  // Each step along the diagonal goes one pixel deeper into the frame, so the list checks the
  // width of every band as well as its colour.
  for (size_t i = 0; i < c.Diagonal.size(); ++i) {
    int d = static_cast<int>(i);
    EXPECT_EQ(image.Pixel(d, d), Rgb(c.Diagonal[i])) << "at " << d;
  }
  EXPECT_EQ(image.Pixel(39, 29), Rgb(c.BottomRight));
  EXPECT_EQ(image.Pixel(0, 29), Rgb(c.BottomLeft));
  // The face starts where the client area does.
  int f = panel.FrameWidth();
  // For a frame 7 pixels wide these two checks look at (7, 7) and (32, 22), the first and last
  // pixel of the face on a panel of 40 by 30.
  EXPECT_EQ(image.Pixel(f, f), Rgb(clYellow));
  EXPECT_EQ(image.Pixel(39 - f, 29 - f), Rgb(clYellow));
}

// Worked example, WideRaisedOverLoweredWithBorder: the outer bevel takes pixels 0 and 1, the
// border width takes 2 to 4 in the panel's colour, the lowered inner bevel takes 5 and 6 with its
// shadow at the top left, and the face starts at 7. In SingleBorderOutside the window frame colour
// comes first, at pixel 0, and pushes the bevel to pixel 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, PanelBevel,
    ::testing::Values(
        TBevelCase{"Raised", bvRaised, bvNone, 1, 0, bsNone, {clBtnHighlight, clYellow}, clBtnShadow, clBtnShadow},
        TBevelCase{"Lowered", bvLowered, bvNone, 1, 0, bsNone, {clBtnShadow, clYellow}, clBtnHighlight,
                   clBtnHighlight},
        TBevelCase{"WideRaisedOverLoweredWithBorder",
                   bvRaised,
                   bvLowered,
                   2,
                   3,
                   bsNone,
                   {clBtnHighlight, clBtnHighlight, clYellow, clYellow, clYellow, clBtnShadow, clBtnShadow, clYellow},
                   clBtnShadow,
                   clBtnShadow},
        TBevelCase{"SpaceTakesRoomWithoutShade", bvSpace, bvRaised, 2, 0, bsNone,
                   {clYellow, clYellow, clBtnHighlight, clBtnHighlight, clYellow}, clYellow, clYellow},
        TBevelCase{"SingleBorderOutside", bvRaised, bvNone, 1, 0, bsSingle,
                   {clWindowFrame, clBtnHighlight, clYellow}, clWindowFrame, clWindowFrame}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(TPanelFixture, CaptionIsCentredInTheFontColour) {
  Panel.SetCaption("Mm");
  Panel.Font().SetColor(clBlue);
  Panel.Font().SetHeight(-14);
  TImage image = RenderControl(Panel);
  // Ink in the middle, none near the edges.
  EXPECT_GT(CountPixels(image, {20, 10, 40, 30}, clBlue), 5);
  // The outer 12 columns on the left and on the right must both be free of ink, so a caption
  // aligned to either side fails. CountPixels takes exact matches only, so a pixel blended with
  // the yellow would not count.
  EXPECT_EQ(CountPixels(image, {0, 0, 12, 40}, clBlue), 0);
  EXPECT_EQ(CountPixels(image, {48, 0, 60, 40}, clBlue), 0);
}

// ----------------------------------------------------- children and clipping

TEST_F(TPanelFixture, ChildIsClippedToTheParentsClientArea) {
  Panel.SetBevelOuter(bvRaised);
  // A bevel of 4 leaves a client area from 4 to 55 across and 4 to 35 down. The checks below take
  // pixels on both sides of that line: columns 3 and 56 keep the bevel, while (4, 4) and (55, 35)
  // show the child.
  Panel.SetBevelWidth(4);
  // Far larger than the panel and starting left of and above it.
  AddBox(-10, -10, 200, 200, clRed);
  TImage image = RenderControl(Panel);
  EXPECT_EQ(image.Pixel(0, 0), Rgb(clBtnHighlight));
  EXPECT_EQ(image.Pixel(3, 20), Rgb(clBtnHighlight));
  EXPECT_EQ(image.Pixel(59, 39), Rgb(clBtnShadow));
  EXPECT_EQ(image.Pixel(56, 20), Rgb(clBtnShadow));
  EXPECT_EQ(image.Pixel(4, 4), Rgb(clRed));
  EXPECT_EQ(image.Pixel(55, 35), Rgb(clRed));
}

TEST_F(TPanelFixture, ChildPositionsAreRelativeToTheClientOrigin) {
  Panel.SetBevelOuter(bvRaised);
  Panel.SetBorderWidth(2);  // client area starts at 3, 3
  AddBox(0, 0, 5, 5, clRed);
  TImage image = RenderControl(Panel);
  // Pixel (2, 2) still belongs to the border width, which has the face's colour. The box then
  // covers 3 to 7 in both directions, and (8, 8) is face again.
  EXPECT_EQ(image.Pixel(2, 2), Rgb(clYellow));
  EXPECT_EQ(image.Pixel(3, 3), Rgb(clRed));
  EXPECT_EQ(image.Pixel(7, 7), Rgb(clRed));
  EXPECT_EQ(image.Pixel(8, 8), Rgb(clYellow));
}

TEST_F(TPanelFixture, GrandchildIsClippedToItsOwnParent) {
  auto* inner = AddChild<TPanel>(10, 10, 20, 20);
  inner->SetBevelOuter(bvNone);
  inner->SetColor(clWhite);
  auto* box = new TShape(nullptr);
  // Counted from the inner panel at 10, 10, the box starts at 25 and would run to 54. The inner
  // panel ends at 29, so the box must stop there, though the outer panel has room for more.
  box->SetBounds(15, 15, 30, 30);
  box->Pen().SetStyle(psClear);
  box->Brush().SetColor(clRed);
  box->SetParent(inner);
  TImage image = RenderControl(Panel);
  EXPECT_EQ(image.Pixel(29, 29), Rgb(clRed));
  EXPECT_EQ(image.Pixel(24, 24), Rgb(clWhite));
  EXPECT_EQ(image.Pixel(30, 30), Rgb(clYellow));
  EXPECT_EQ(image.Pixel(40, 30), Rgb(clYellow));
}

TEST_F(TPanelFixture, LaterChildrenDrawOnTop) {
  AddBox(0, 0, 30, 30, clRed);
  // The boxes overlap from 20 to 29 in both directions. Pixel (25, 25) lies in that overlap and
  // must have the colour of the box added last.
  AddBox(20, 20, 30, 15, clBlue);
  TImage image = RenderControl(Panel);
  EXPECT_EQ(image.Pixel(10, 10), Rgb(clRed));
  EXPECT_EQ(image.Pixel(25, 25), Rgb(clBlue));
  EXPECT_EQ(image.Pixel(45, 30), Rgb(clBlue));
}

TEST_F(TPanelFixture, InvisibleChildLeavesItsAreaUntouched) {
  // Drawn before any child exists, as the picture that the panel with its hidden children must
  // match.
  TImage before = RenderControl(Panel);
  auto* button = AddChild<TSpeedButton>(5, 5, 40, 25);
  button->SetCaption("X");
  AddBox(0, 0, 10, 10, clRed)->SetVisible(false);
  button->SetVisible(false);
  TImage after = RenderControl(Panel);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 60; ++x) ASSERT_EQ(after.Pixel(x, y), before.Pixel(x, y)) << x << "," << y;
}

// ----------------------------------------------------------- speed buttons

class TButtonFixture : public ::testing::Test {
 protected:
  TButtonFixture() : Button(nullptr) {
    Button.SetBounds(0, 0, 40, 30);
    Button.SetCaption("W");
    Button.Font().SetHeight(-18);
    Button.Font().SetColor(clBlack);
  }
  // Draws the button anew in its present state, so a test can keep one image from before a change
  // and compare it with one from after it.
  TImage Render() { return RenderControl(Button); }
  // Inside the edges.
  static constexpr TRect kFace{3, 3, 37, 27};
  TSpeedButton Button;
};

// The edge is two pixels deep, and its outer and inner rings have colours of their own. Pixels 0
// and 1 from the top left and the last two at the bottom right therefore pin down all four shades.
TEST_F(TButtonFixture, RaisedWhenUpAndSunkWhenDownOrLatched) {
  TImage up = Render();
  EXPECT_EQ(up.Pixel(0, 0), Rgb(cl3DLight));
  EXPECT_EQ(up.Pixel(1, 1), Rgb(clBtnHighlight));
  EXPECT_EQ(up.Pixel(39, 29), Rgb(cl3DDkShadow));
  EXPECT_EQ(up.Pixel(38, 28), Rgb(clBtnShadow));

  Button.MouseDown(mbLeft, {}, 5, 5);  // held: bsDown
  // Settles that the button really is held before its picture is judged; otherwise a wrong state
  // would look like a fault in the painter.
  ASSERT_EQ(Button.State(), bsDown);
  TImage held = Render();
  EXPECT_EQ(held.Pixel(0, 0), Rgb(cl3DDkShadow));
  EXPECT_EQ(held.Pixel(1, 1), Rgb(clBtnShadow));
  EXPECT_EQ(held.Pixel(39, 29), Rgb(clBtnHighlight));
  // The release has to come before SetDown, so that the next picture shows a latched button and
  // not one still held by the mouse.
  Button.MouseUp(mbLeft, {}, 5, 5);

  Button.SetDown(true);
  TImage latched = Render();
  EXPECT_EQ(latched.Pixel(0, 0), Rgb(cl3DDkShadow));
  // A latched face is lighter than a plain one.
  EXPECT_LT(Darkness(latched.Pixel(4, 4)), Darkness(up.Pixel(4, 4)));
}

TEST_F(TButtonFixture, DisabledCaptionIsEmbossedGrey) {
  TImage enabled = Render();
  Button.SetEnabled(false);
  TImage disabled = Render();
  // Enabled: black ink. Disabled: no black at all, but the shadow grey and a
  // highlight that only the emboss puts inside the face.
  EXPECT_GT(CountPixels(enabled, kFace, clBlack), 0);
  // kFace leaves out three pixels on each side because the raised edge itself uses clBtnHighlight
  // and clBtnShadow. Counted over the whole button, these colours would say nothing about the
  // caption.
  EXPECT_EQ(CountPixels(enabled, kFace, clBtnHighlight), 0);
  EXPECT_EQ(CountPixels(disabled, kFace, clBlack), 0);
  EXPECT_GT(CountPixels(disabled, kFace, clBtnShadow), 0);
  EXPECT_GT(CountPixels(disabled, kFace, clBtnHighlight), 0);
  EXPECT_LT(DarkestInside(disabled, kFace), Darkness(Rgb(clBlack)));
}

TEST_F(TButtonFixture, CaptionUsesTheButtonsFontColour) {
  Button.Font().SetColor(clRed);
  TImage red = Render();
  EXPECT_GT(CountPixels(red, kFace, clRed), 0);
  EXPECT_EQ(CountPixels(red, kFace, clBlack), 0);
}

TEST_F(TButtonFixture, SunkCaptionMovesOnePixelDownAndRight) {
  Button.Font().SetColor(clRed);
  TImage up = Render();
  Button.SetDown(true);
  TImage down = Render();
  // Each pure red pixel of the raised button must be found again one step right and down, for
  // example (10, 12) at (11, 13). The loop stops at 35 and 25, so the shifted point still lies
  // inside kFace.
  for (int y = 4; y < 26; ++y)
    for (int x = 4; x < 36; ++x)
      if (up.Pixel(x, y) == Rgb(clRed)) {
        ASSERT_EQ(down.Pixel(x + 1, y + 1), Rgb(clRed)) << x << "," << y;
      }
}

// A class without a painter of its own is drawn by its nearest base's.
class TTestButton : public TSpeedButton {
  TASTORA_CLASS(TTestButton, TSpeedButton)
 public:
  using TSpeedButton::TSpeedButton;
};
// Unlike TTestButton, this class gets a painter of its own, which the test below registers.
class TOwnPaintButton : public TSpeedButton {
  TASTORA_CLASS(TOwnPaintButton, TSpeedButton)
 public:
  using TSpeedButton::TSpeedButton;
};
// Fills the whole button with a colour that the speed button's painter does not put at (0, 0), so
// one pixel tells which painter ran.
void PaintGreen(TPaintCanvas& canvas, const TOwnPaintButton& b) {
  canvas.FillRect({0, 0, b.Width(), b.Height()}, clLime);
}

TEST(Painters, LookupWalksTheClassChain) {
  // The painter has to be registered before the lookups below; without it TOwnPaintButton would
  // get its base's painter, as TTestButton does.
  TASTORA_PAINTER(TOwnPaintButton, PaintGreen);
  EXPECT_EQ(FindPainter(TTestButton::StaticClass()), FindPainter(TSpeedButton::StaticClass()));
  EXPECT_NE(FindPainter(TOwnPaintButton::StaticClass()), FindPainter(TSpeedButton::StaticClass()));
  // No class from TControl upwards has a painter, so the walk ends with nullptr.
  EXPECT_EQ(FindPainter(TControl::StaticClass()), nullptr);

  TOwnPaintButton own(nullptr);
  TTestButton derived(nullptr);
  EXPECT_EQ(RenderControl(own).Pixel(0, 0), Rgb(clLime));
  EXPECT_EQ(RenderControl(derived).Pixel(0, 0), Rgb(cl3DLight));
}

// ------------------------------------------------------------------ shapes

struct TShapeCase {
  const char* Name;
  TShapeType Kind;
  int PenWidth;
  int Width, Height;
  // Points in the control with the colour expected there: blue for the outline, red for the fill,
  // and yellow where the shape leaves the panel beneath it visible.
  std::vector<std::pair<TPoint, TColor>> Pixels;
};

class ShapeDrawing : public ::testing::TestWithParam<TShapeCase> {};

TEST_P(ShapeDrawing, OutlineInsideTheControl) {
  const TShapeCase& c = GetParam();
  TPanel panel(nullptr);
  panel.SetBevelOuter(bvNone);
  panel.SetColor(clYellow);
  panel.SetBounds(0, 0, c.Width, c.Height);
  auto* shape = new TShape(nullptr);
  shape->SetBounds(0, 0, c.Width, c.Height);
  shape->SetShape(c.Kind);
  shape->Pen().SetWidth(c.PenWidth);
  shape->Pen().SetColor(clBlue);
  shape->Brush().SetColor(clRed);
  shape->SetParent(&panel);
  TImage image = RenderControl(panel);
  for (const auto& [p, color] : c.Pixels) EXPECT_EQ(image.Pixel(p.x, p.y), Rgb(color)) << p.x << "," << p.y;
}

// In WideRectangle the outline of 3 covers columns 0 to 2 and 17 to 19, and rows 0 to 2 and 9 to
// 11, so (3, 3) and (16, 8) are the first and last filled pixels. A square takes the shorter side
// and is centred: in 30 by 10 it is 10 wide and starts at (30 - 10) / 2 = 10. By the same rule the
// circle in 10 by 30 covers rows 10 to 19, which leaves rows 2 and 27 to the panel.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShapeDrawing,
    ::testing::Values(
        TShapeCase{"ThinRectangle", stRectangle, 1, 20, 10,
                   {{{0, 0}, clBlue}, {{19, 9}, clBlue}, {{1, 1}, clRed}, {{18, 8}, clRed}}},
        TShapeCase{"WideRectangle", stRectangle, 3, 20, 12,
                   {{{0, 0}, clBlue}, {{2, 2}, clBlue}, {{3, 3}, clRed}, {{19, 11}, clBlue}, {{17, 9}, clBlue},
                    {{16, 8}, clRed}}},
        TShapeCase{"SquareCentredInAWideControl", stSquare, 1, 30, 10,
                   {{{5, 5}, clYellow}, {{10, 0}, clBlue}, {{19, 9}, clBlue}, {{15, 5}, clRed}, {{24, 5}, clYellow}}},
        TShapeCase{"EllipseLeavesTheCorners", stEllipse, 1, 30, 20,
                   {{{0, 0}, clYellow}, {{29, 19}, clYellow}, {{15, 10}, clRed}, {{2, 10}, clRed}}},
        TShapeCase{"CircleInATallControl", stCircle, 1, 10, 30,
                   {{{5, 2}, clYellow}, {{5, 15}, clRed}, {{5, 27}, clYellow}}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(TPanelFixture, HatchedBrushShowsTheBackgroundBetweenLines) {
  TShape* shape = AddBox(0, 0, 40, 40, clRed);
  // The box has 1600 pixels. More than 40 red ones means more than a single line across it, and
  // more than 800 yellow ones means that over half of it stays open, which a solid fill would
  // fail.
  shape->Brush().SetStyle(bsCross);
  TImage image = RenderControl(Panel);
  EXPECT_GT(CountPixels(image, {0, 0, 40, 40}, clRed), 40);
  EXPECT_GT(CountPixels(image, {0, 0, 40, 40}, clYellow), 800);
}

// -------------------------------------------------------------------- text

TEST(Text, WingdingsCodesBecomeTheSymbolsTheyStandFor) {
  EXPECT_EQ(WingdingsToUtf8("\xC3\xDF\xE0\xE1\xE2\xF1\xF2"), "\u21B5\u2190\u2192\u2191\u2193\u21DE\u21DF");
  // A code without a known symbol is drawn as the character it is.
  EXPECT_EQ(WingdingsToUtf8("0\xC0"), "0\u00C0");
  // The name is matched without regard to case; the next test uses "Wingdings".
  EXPECT_TRUE(IsSymbolFont("wingdings"));
  EXPECT_FALSE(IsSymbolFont("MS Sans Serif"));
}

TEST(Text, SymbolFontCaptionIsLaidOutAsItsSymbol) {
  TFont font;
  font.SetName("Wingdings");
  const TTextLayout& layout = TTextEngine::Instance().Layout(font, "\xE0");
  // The layout already holds the arrow as UTF-8, so the code was translated before Pango received
  // the text.
  EXPECT_STREQ(pango_layout_get_text(layout.Layout), "\u2192");
  // And the face chosen for it has the arrow.
  EXPECT_EQ(pango_layout_get_unknown_glyphs_count(layout.Layout), 0);
  // The same byte in a text font is a letter of the code page.
  font.SetName("MS Sans Serif");
  EXPECT_STREQ(pango_layout_get_text(TTextEngine::Instance().Layout(font, "\xE0").Layout), "\u00E0");
}

TEST(Text, MissingWindowsFontsFallBackToAUiSans) {
  TFont font;  // MS Sans Serif
  PangoFontDescription* desc = pango_font_description_from_string(TTextEngine::FamilyList(font.Name()).c_str());
  // An absolute size is given in Pango units, so 12 pixels have to be multiplied by PANGO_SCALE.
  pango_font_description_set_absolute_size(desc, 12 * PANGO_SCALE);
  PangoContext* context = pango_font_map_create_context(pango_cairo_font_map_get_default());
  PangoFont* loaded = pango_context_load_font(context, desc);
  // Describing a null font makes no sense, so the test ends here if none could be loaded.
  ASSERT_NE(loaded, nullptr);
  PangoFontDescription* got = pango_font_describe(loaded);
  // The family name belongs to the description, which is freed below, so it is copied into a
  // string first.
  std::string family = pango_font_description_get_family(got);
  EXPECT_TRUE(family == "MS Sans Serif" || family == "Noto Sans" || family == "DejaVu Sans") << family;
  pango_font_description_free(got);
  g_object_unref(loaded);
  g_object_unref(context);
  pango_font_description_free(desc);
}

TEST(Text, FontHeightIsInPixels) {
  TFont font;
  font.SetHeight(-30);  // em size
  EXPECT_DOUBLE_EQ(TTextEngine::Instance().PixelSize(font), 30.0);
  font.SetHeight(30);  // whole cell: ascent plus descent
  const TTextLayout& cell = TTextEngine::Instance().Layout(font, "Hg");
  EXPECT_NEAR(cell.Height, 30, 2);
  // A point is 1/72 inch, so 12 points at 96 pixels per inch give 12 * 96 / 72 = 16 pixels.
  font.SetSize(12);  // 12 points at 96 pixels per inch
  EXPECT_DOUBLE_EQ(TTextEngine::Instance().PixelSize(font), 16.0);
}

// The byte 0x80 tells Windows-1252 from Latin-1, where it is a control character; 0xE4 is the same
// letter in both.
TEST(Text, CodePageBytesAreDrawnAsTheirLetters) {
  TFont font;
  // Windows-1252: the euro sign and a with diaeresis.
  EXPECT_STREQ(pango_layout_get_text(TTextEngine::Instance().Layout(font, "\x80\xE4").Layout), "\u20AC\u00E4");
}

// --------------------------------------------------------------- PNG files

TEST_F(TPanelFixture, PngIsWrittenAndReadsBackPixelForPixel) {
  Panel.SetBevelOuter(bvRaised);
  AddBox(10, 10, 20, 10, clRed);
  // The process id keeps test programs that run at the same time from writing to one another's
  // file.
  std::string file = ::testing::TempDir() + "render_test_" + std::to_string(getpid()) + ".png";
  RenderToPng(Panel, file);
  TImage read = TImage::LoadFromPng(file);
  // Removed before the comparisons, since a failing ASSERT leaves the test at once and would leave
  // the file behind.
  std::remove(file.c_str());
  TImage drawn = RenderControl(Panel);
  // The size is checked first, because Pixel raises for a point outside the image.
  ASSERT_EQ(read.Width(), 60);
  ASSERT_EQ(read.Height(), 40);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 60; ++x) ASSERT_EQ(read.Pixel(x, y), drawn.Pixel(x, y)) << x << "," << y;
}

TEST_F(TPanelFixture, UnwritableOrUnreadablePngFilesRaise) {
  EXPECT_THROW(RenderToPng(Panel, "/nonexistent-dir/x.png"), EFCreateError);
  EXPECT_THROW(TImage::LoadFromPng("/nonexistent-dir/x.png"), EFOpenError);
  // Columns run from 0 to 59, so 60 is the first one outside the image.
  EXPECT_THROW(RenderControl(Panel).Pixel(60, 0), Exception);
}

TEST(Render, PaintsIntoAnExistingSurfaceAtItsOrigin) {
  TPanel panel(nullptr);
  panel.SetBounds(100, 100, 10, 10);  // the root's own position does not matter
  panel.SetBevelOuter(bvNone);
  panel.SetColor(clRed);
  TImage target(20, 20);
  target.Fill(clWhite);
  // The panel covers 0 to 9 in both directions. Whatever else is on the surface has to stay, so
  // (10, 10) keeps the white it was filled with.
  PaintControlOn(target.Surface(), panel);
  EXPECT_EQ(target.Pixel(0, 0), Rgb(clRed));
  EXPECT_EQ(target.Pixel(9, 9), Rgb(clRed));
  EXPECT_EQ(target.Pixel(10, 10), Rgb(clWhite));
}

// ------------------------------------------------------- each pixel once

// A painter registered as covering its control wholly leaves no pixel of
// what lay beneath: the renderer leaves out the parent's background there.
struct TWholeCase {
  const char* Name;
  // A function and not a finished control, because the test parameters must be copyable and a
  // unique_ptr is not.
  std::function<std::unique_ptr<TControl>()> Make;
};

class WholePainters : public ::testing::TestWithParam<TWholeCase> {};

TEST_P(WholePainters, CoverEveryPixelOfTheirBounds) {
  std::unique_ptr<TControl> control = GetParam().Make();
  // The size is set after the factory has run, so every kind of control is tested at 90 by 60,
  // whatever its set-up did.
  control->SetBounds(0, 0, 90, 60);
  // Only a class registered as covering its whole area makes this promise; for others the pixel
  // count below would prove nothing.
  ASSERT_TRUE(PaintsWhole(control->ClassType()));
  TImage image(90, 60);
  // Fuchsia serves as a marker: a pixel that still has it afterwards was not painted over. A
  // control tested here must therefore not use that colour itself.
  image.Fill(clFuchsia);
  PaintControlOn(image.Surface(), *control);
  EXPECT_EQ(CountPixels(image, {0, 0, 90, 60}, clFuchsia), 0);
}

template <class T>
std::function<std::unique_ptr<TControl>()> Make(std::function<void(T&)> setUp = nullptr) {
  // The set-up function is copied into the factory, which is called long after Make has returned.
  return [setUp] {
    auto control = std::make_unique<T>(nullptr);
    // Without a set-up the function object is empty, and calling it would throw; the control then
    // keeps its defaults.
    if (setUp) setUp(*control);
    return std::unique_ptr<TControl>(std::move(control));
  };
}

INSTANTIATE_TEST_SUITE_P(
    Render, WholePainters,
    ::testing::Values(
        TWholeCase{"Form", Make<TForm>()},
        TWholeCase{"ToolWindow", Make<TForm>([](TForm& f) { f.SetBorderStyle(bsToolWindow); })},
        TWholeCase{"Panel", Make<TPanel>()},
        TWholeCase{"PanelWithBevelsAndBorder",
                   Make<TPanel>([](TPanel& p) {
                     // Two bevels, a border width and a single border put several bands around the
                     // face, and a gap between any two of them would show the marker.
                     p.SetBevelInner(bvLowered);
                     p.SetBorderWidth(3);
                     p.SetBorderStyle(bsSingle);
                   })},
        TWholeCase{"Memo", Make<TMemo>([](TMemo& m) { m.SetText("two\r\nlines"); })},
        TWholeCase{"Edit", Make<TEdit>([](TEdit& e) { e.SetText("text"); })},
        TWholeCase{"EditWithoutBorder", Make<TEdit>([](TEdit& e) { e.SetBorderStyle(bsNone); })},
        TWholeCase{"WinControl", Make<TWinControl>()}),
    [](const auto& info) { return std::string(info.param.Name); });

// Records, while it paints, whether two points of its area are in the clip.
class TClipProbe : public TPanel {
  TASTORA_CLASS(TClipProbe, TPanel)
 public:
  using TPanel::TPanel;
  // Both flags are mutable because a painter receives its control as a const reference.
  mutable bool UnderChild = false;
  mutable bool BesideChild = false;
};
void PaintClipProbe(TPaintCanvas& canvas, const TClipProbe& p) {
  // The point (15, 15) lies under the child that the test places from 10 to 29, and (45, 15) lies
  // to the right of it. cairo_in_clip answers for the clip in force while the parent paints, so
  // the flags tell where a fill would have taken effect.
  p.UnderChild = cairo_in_clip(canvas.Cairo(), 15, 15) != 0;
  p.BesideChild = cairo_in_clip(canvas.Cairo(), 45, 15) != 0;
}

TEST(Render, AParentDoesNotFillWhereAWholeChildWillBeDrawn) {
  TASTORA_PAINTER(TClipProbe, PaintClipProbe);
  TClipProbe parent(nullptr);
  parent.SetBounds(0, 0, 60, 40);
  auto* memo = new TMemo(&parent);
  memo->SetBounds(10, 10, 20, 20);
  memo->SetParent(&parent);
  // The image is not needed; drawing runs the probe, which sets the flags.
  RenderControl(parent);
  EXPECT_FALSE(parent.UnderChild);
  EXPECT_TRUE(parent.BesideChild);

  // A child that leaves pixels to its parent (a shape, a speed button) and
  // a hidden child keep the parent's background beneath them.
  memo->SetVisible(false);
  // The shape takes the same place as the memo, so the same point is probed again.
  auto* shape = new TShape(&parent);
  shape->SetBounds(10, 10, 20, 20);
  shape->SetParent(&parent);
  RenderControl(parent);
  // The first drawing left this flag false, so true can only come from the second one.
  EXPECT_TRUE(parent.UnderChild);
}
