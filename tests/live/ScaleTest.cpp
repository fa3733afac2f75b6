// A display with more pixels to the inch: the window has the display's
// pixels, everything in it (text, lines, gaps, the keys) is drawn at the
// scale, and a press lands on what it shows under the pointer.

#include <cairo.h>

#include "live/LiveFixture.h"
#include "apps/tastora/SampleLayout.h"
#include "tastora/platform/controls/ControlMetrics.h"
#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/forms/Form.h"
#include "tastora/platform/render/Image.h"
#include "tastora/platform/render/Renderer.h"

namespace tastora::livetest {

namespace {

// Pixels of the window that differ from the headless drawing of the form's
// client area at the window's scale.
int PixelsOffTheDrawing(TLiveWindow& window, const TForm& form) {
  SDL_Surface* surface = SDL_GetWindowSurface(window.Handle());
  if (surface == nullptr) return -1;
  TImage expected = RenderClientArea(form, window.Scale());
  if (surface->w != expected.Width() || surface->h != expected.Height()) return -1;
  SDL_Surface* shown = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_XRGB8888, 0);
  const auto* data = cairo_image_surface_get_data(expected.Surface());
  int stride = cairo_image_surface_get_stride(expected.Surface());
  int differing = 0;
  for (int y = 0; y < shown->h; ++y)
    for (int x = 0; x < shown->w; ++x) {
      uint32_t a = *reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(shown->pixels) + y * shown->pitch + x * 4);
      uint32_t b = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
      if ((a & 0xFFFFFF) != (b & 0xFFFFFF)) ++differing;
    }
  SDL_FreeSurface(shown);
  return differing;
}

}  // namespace

// The typing test's form, smaller, in a window at scale 2.
class ScaleTest : public TypingTest {
 protected:
  void SetUp() override {
    LiveTest::SetUp();
    if (IsSkipped()) return;
    FLogicalScreen = ScreenSize();
    FUser->Backend().SetScale(2);
    FForm = std::make_unique<TForm>(nullptr);
    FForm->SetBounds(20, 20, 100, 100);
    FForm->SetClientWidth(500);
    FForm->SetClientHeight(240);
    FMemo = new TMemo(FForm.get());
    FMemo->SetParent(FForm.get());
    FMemo->SetAlign(alTop);
    FMemo->SetHeight(60);
    FKeyboard = new TTastora(FForm.get());
    FKeyboard->SetParent(FForm.get());
    FKeyboard->SetAlign(alClient);
    FKeyboard->SetTheme("light");
    FKeyboard->SetCaptionScaling(true);
    BuildSampleLayout(*FKeyboard->Keys());
    FKeyboard->ReCreateKeys();
    FKeyboard->ResizeKeyboard();
    FKeyboard->SetLinkedControl(FMemo);
    FForm->SetActiveControl(FMemo);
    FForm->Show();
  }
  TPoint FLogicalScreen;
};

TEST_F(ScaleTest, TheWindowShowsTheFormTwiceAsLargeAndTakesPressesWhereItShowsThem) {
  EXPECT_EQ(ScreenSize().x, FLogicalScreen.x / 2) << "the screen in logical pixels";
  TLiveWindow& window = WindowOf(*FForm);
  ASSERT_EQ(window.Scale(), 2);
  Settle();
  int w = 0, h = 0;
  SDL_GetWindowSize(window.Handle(), &w, &h);
  EXPECT_EQ(w, 2 * FForm->ClientWidth());
  EXPECT_EQ(h, 2 * FForm->ClientHeight());
  EXPECT_EQ(PixelsOffTheDrawing(window, *FForm), 0);

  ClickAt(KeyControl("a"));
  PushFinger(*FForm, 1, SDL_FINGERDOWN, CentreInWindow(KeyControl("b")));
  PushFinger(*FForm, 1, SDL_FINGERUP, CentreInWindow(KeyControl("b")));
  PumpUntil([&] { return FMemo->Text() == "ab"; }, "a and b typed by their keys' places in the window");
  Settle();
  EXPECT_EQ(PixelsOffTheDrawing(window, *FForm), 0) << "after the presses' partial repaints";
}

TEST_F(LiveTest, TheDisplaysScaleIsGivenBackWhenTheDisplayCloses) {
  double before = ControlMetrics().Scale;
  FUser->Backend().SetScale(1.5);
  EXPECT_EQ(ControlMetrics().Scale, 1.5);
  EXPECT_THROW(FUser->Backend().SetScale(9), Exception);
  FUser.reset();
  EXPECT_EQ(ControlMetrics().Scale, 1.0) << "headless drawing is at scale 1 again (was " << before << ")";
}

}  // namespace tastora::livetest
