// A display with more pixels to the inch: the window has the display's
// pixels, everything in it (text, lines, gaps, the keys) is drawn at the
// scale, and a press lands on what it shows under the pointer.

#include "live/LiveFixture.h"
#include "apps/tastora/SampleLayout.h"
#include "tastora/platform/controls/ControlMetrics.h"
#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/forms/Form.h"
#include "tastora/platform/render/Image.h"
#include "tastora/platform/render/Renderer.h"

namespace tastora::livetest {

namespace {

// The typing test's form, smaller, in a window at scale 2.
class ScaleTest : public TypingTest {
 protected:
  void SetUp() override {
    LiveTest::SetUp();
    if (IsSkipped()) return;
    FLogicalScreen = ScreenSize();
    FUser->Backend().SetScale(2);
    ShowTypingForm({20, 20}, {500, 240}, 60, [](TTastora& keyboard) {
      keyboard.SetTheme("light");
      keyboard.SetCaptionScaling(true);
    });
  }
  TPoint FLogicalScreen;
};

}  // namespace

TEST_F(ScaleTest, TheWindowShowsTheFormTwiceAsLargeAndTakesPressesWhereItShowsThem) {
  EXPECT_EQ(ScreenSize().x, FLogicalScreen.x / 2) << "the screen in logical pixels";
  TLiveWindow& window = WindowOf(*FForm);
  ASSERT_EQ(window.Scale(), 2);
  Settle();
  int w = 0, h = 0;
  SDL_GetWindowSize(window.Handle(), &w, &h);
  EXPECT_EQ(w, 2 * FForm->ClientWidth());
  EXPECT_EQ(h, 2 * FForm->ClientHeight());
  ExpectWindowShows(window, RenderClientArea(*FForm, 2), "the form at scale 2");

  ClickAt(KeyControl("a"));
  PushFinger(*FForm, 1, SDL_FINGERDOWN, CentreInWindow(KeyControl("b")));
  PushFinger(*FForm, 1, SDL_FINGERUP, CentreInWindow(KeyControl("b")));
  PumpUntil([&] { return FMemo->Text() == "ab"; }, "a and b typed by their keys' places in the window");
  Settle();
  ExpectWindowShows(window, RenderClientArea(*FForm, 2), "the form after the presses' partial repaints");
}

TEST_F(ScaleTest, AWindowLargerThanTheDisplayIsFittedToWhatTheDisplayCanShow) {
  SDL_Rect usable;
  ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0) << SDL_GetError();
  FForm.reset();
  // Twice the screen's size at scale 2, and standing half off it.
  ShowTypingForm({ScreenSize().x / 2, ScreenSize().y / 2}, {ScreenSize().x * 2, ScreenSize().y * 2}, 60);
  TLiveWindow& window = WindowOf(*FForm);
  Settle();
  int x = 0, y = 0, w = 0, h = 0;
  SDL_GetWindowPosition(window.Handle(), &x, &y);
  SDL_GetWindowSize(window.Handle(), &w, &h);
  EXPECT_GE(x, usable.x);
  EXPECT_GE(y, usable.y);
  EXPECT_LE(x + w, usable.x + usable.w);
  EXPECT_LE(y + h, usable.y + usable.h);
  EXPECT_GE(w, usable.w - 2) << "as wide as the display allows";
  // The form knows the size it shows at, and lays out its keyboard in it.
  EXPECT_EQ(w, 2 * FForm->ClientWidth());
  EXPECT_EQ(h, 2 * FForm->ClientHeight());
  EXPECT_LE(FKeyboard->Top() + FKeyboard->Height(), FForm->ClientHeight());
  ExpectWindowShows(window, RenderClientArea(*FForm, 2), "the fitted form at scale 2");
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
