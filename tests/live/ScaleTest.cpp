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

TEST_F(LiveTest, TheDisplaysScaleIsGivenBackWhenTheDisplayCloses) {
  double before = ControlMetrics().Scale;
  FUser->Backend().SetScale(1.5);
  EXPECT_EQ(ControlMetrics().Scale, 1.5);
  EXPECT_THROW(FUser->Backend().SetScale(9), Exception);
  FUser.reset();
  EXPECT_EQ(ControlMetrics().Scale, 1.0) << "headless drawing is at scale 1 again (was " << before << ")";
}

}  // namespace tastora::livetest
