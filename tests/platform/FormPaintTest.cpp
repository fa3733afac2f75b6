#include <gtest/gtest.h>

#include "tastora/platform/controls/Button.h"
#include "tastora/platform/controls/ComboBox.h"
#include "tastora/platform/controls/Edit.h"
#include "tastora/platform/controls/Panel.h"
#include "tastora/platform/controls/RadioGroup.h"
#include "tastora/platform/forms/Form.h"
#include "tastora/platform/render/Renderer.h"

using namespace tastora;

namespace {

TColor Rgb(TColor c) { return ColorToRGB(c); }

// A dialog drawn as a window: the parts a person looks for are where the
// form's metrics put them.
TEST(FormPaint, DrawsTitleBarCloseBoxClientAreaAndTheDefaultButtonFrame) {
  TForm form(nullptr);
  form.SetBorderStyle(bsDialog);
  form.SetBorderIcons({biSystemMenu});
  form.SetCaption("Key Properties");
  form.SetClientWidth(200);
  form.SetClientHeight(100);
  form.SetColor(clBtnFace);
  auto* ok = new TButton(&form);
  ok->SetParent(&form);
  ok->SetBounds(100, 60, 75, 25);
  ok->SetDefault(true);
  auto* edit = new TEdit(&form);
  edit->SetParent(&form);
  edit->SetBounds(10, 10, 50, 21);
  edit->SetEnabled(false);
  edit->SetColor(clBtnFace);
  TImage image = RenderControl(form);
  TFormMetrics m = form.Metrics();
  ASSERT_EQ(image.Width(), 200 + 2 * m.Frame);
  // The title bar starts in the active caption colour.
  EXPECT_EQ(image.Pixel(m.Frame, m.Frame + 1), Rgb(clActiveCaption));
  // The close box is a button face on the bar.
  TRect box = form.CloseBoxRect();
  EXPECT_EQ(image.Pixel(box.Left + 2, box.Top + 2), Rgb(clBtnFace));
  // The client area, and the default button's black outer frame.
  TRect client = form.ClientRect();
  EXPECT_EQ(image.Pixel(client.Left + 5, client.Bottom - 5), Rgb(clBtnFace));
  EXPECT_EQ(image.Pixel(client.Left + 100, client.Top + 70), Rgb(cl3DDkShadow));
  // A disabled edit shows its grey colour inside its frame.
  EXPECT_EQ(image.Pixel(client.Left + 10 + 25, client.Top + 10 + 10), Rgb(clBtnFace));
}

TEST(FormPaint, SelectedRadioItemHasItsDot) {
  TForm form(nullptr);
  form.SetBorderStyle(bsNone);
  form.SetBounds(0, 0, 200, 120);
  auto* group = new TRadioGroup(&form);
  group->SetParent(&form);
  group->SetBounds(0, 0, 200, 120);
  for (const char* s : {"one", "two"}) group->Items().Add(s);
  group->SetItemIndex(1);
  TImage image = RenderControl(form);
  auto centre = [&](int i) {
    TRect r = group->ItemRect(i);
    return TPoint{r.Left + 6, r.Top + r.Height() / 2};
  };
  EXPECT_EQ(image.Pixel(centre(1).x, centre(1).y), Rgb(clWindowText));
  EXPECT_EQ(image.Pixel(centre(0).x, centre(0).y), Rgb(clWindow));
}

}  // namespace

namespace {

TEST(RenderClientArea, IsTheFormsPictureWithoutItsFrameAndTitleBar) {
  tastora::TForm form(nullptr);
  form.SetClientWidth(120);
  form.SetClientHeight(60);
  auto* panel = new tastora::TPanel(&form);
  panel->SetParent(&form);
  panel->SetBounds(10, 5, 50, 30);
  panel->SetColor(tastora::clRed);
  tastora::TImage whole = tastora::RenderControl(form);
  tastora::TImage client = tastora::RenderClientArea(form);
  ASSERT_EQ(client.Width(), 120);
  ASSERT_EQ(client.Height(), 60);
  tastora::TRect r = form.ClientRect();
  for (tastora::TPoint p : {tastora::TPoint{0, 0}, {30, 20}, {119, 59}, {12, 7}})
    EXPECT_EQ(client.Pixel(p.x, p.y), whole.Pixel(p.x + r.Left, p.y + r.Top)) << p.x << "," << p.y;
  EXPECT_EQ(client.Pixel(30, 20), tastora::clRed);
}

}  // namespace
