// Presses on a real display: fingers given to SDL as a touch screen gives
// them, each its own press, with the keyboard's timers on the live loop's
// clock: a held Backspace, a long press that opens the alternates in a
// window of their own, a chord of two fingers, and the pages.

#include <SDL.h>

#include "live/LiveFixture.h"
#include "tastora/platform/live/LiveBackend.h"
#include "tastora/platform/render/Image.h"
#include "tastora/platform/render/Renderer.h"
#include "tastora/runtime/keyboard/AlternatesPopup.h"
#include "tastora/runtime/layouts/ShippedLayouts.h"

namespace tastora::livetest {

namespace {

class PressTest : public TypingTest {
 protected:
  void Finger(SDL_FingerID finger, uint32_t type, const std::string& caption) {
    PushFinger(*FForm, finger, type, CentreInWindow(KeyControl(caption)));
  }
};

TEST_F(PressTest, AHeldBackspaceDeletesAgainAndAgainUntilItIsLifted) {
  FMemo->SetText("0123456789abcdefghij");
  FMemo->SetSelStart(20);
  Finger(1, SDL_FINGERDOWN, "Backspace");
  PumpUntil([&] { return FMemo->Text().size() <= 15; }, "five characters deleted by one held finger");
  Finger(1, SDL_FINGERUP, "Backspace");
  Settle();
  size_t left = FMemo->Text().size();
  Settle();
  EXPECT_EQ(FMemo->Text().size(), left) << "the repeats end with the lift";
  EXPECT_EQ(FMemo->Text(), std::string("0123456789abcdefghij").substr(0, left));
}

TEST_F(PressTest, ALongPressOpensTheAlternatesInAWindowAndASlideTypesOne) {
  Finger(1, SDL_FINGERDOWN, "a");
  PumpUntil([&] { return FKeyboard->Presses().Popup() != nullptr; }, "the alternates to open");
  TAlternatesPopup& popup = *FKeyboard->Presses().Popup();
  PumpUntil([&] { return FUser->Backend().WindowOf(&popup) != nullptr; }, "a window of the alternates");
  Settle();
  // The window shows what the headless renderer draws of the row.
  TLiveWindow& window = *FUser->Backend().WindowOf(&popup);
  ExpectWindowShows(window, RenderControl(popup), "alternates");
  // The finger slides onto the second letter and lifts there.
  TPoint cell = CentreOnScreen(popup.Cell(1));
  TPoint origin = WindowOf(*FForm).WindowToScreen(0, 0);
  TPoint inWindow{cell.x - origin.x, cell.y - origin.y};
  PushFinger(*FForm, 1, SDL_FINGERMOTION, inWindow);
  PushFinger(*FForm, 1, SDL_FINGERUP, inWindow);
  PumpUntil([&] { return FMemo->Text() == "\xE1"; }, "the memo to read a acute");
  PumpUntil([&] { return FKeyboard->Presses().Popup() == nullptr; }, "the alternates to close");
}

TEST_F(PressTest, ShiftHeldByOneFingerCapitalisesTheTapsOfAnotherAndGoesOffWithIt) {
  Finger(1, SDL_FINGERDOWN, "Shift");
  Finger(2, SDL_FINGERDOWN, "a");
  Finger(2, SDL_FINGERUP, "a");
  Finger(3, SDL_FINGERDOWN, "b");
  Finger(3, SDL_FINGERUP, "b");
  Finger(1, SDL_FINGERUP, "Shift");
  Finger(4, SDL_FINGERDOWN, "c");
  Finger(4, SDL_FINGERUP, "c");
  PumpUntil([&] { return FMemo->Text() == "ABc"; }, "the memo to read ABc");
  EXPECT_FALSE(FKeyboard->ShiftState());
}

TEST_F(PressTest, ThePageKeyShowsTheSymbolsAndABCBringsTheLettersBack) {
  FKeyboard->LoadKeyLayout(FindShippedLayout("us-qwerty"));
  FKeyboard->ResizeKeyboard();
  Finger(1, SDL_FINGERDOWN, "?123");
  Finger(1, SDL_FINGERUP, "?123");
  PumpUntil([&] { return FKeyboard->Page() == "symbols"; }, "the symbols page");
  Finger(2, SDL_FINGERDOWN, "!");
  Finger(2, SDL_FINGERUP, "!");
  Finger(3, SDL_FINGERDOWN, "ABC");
  Finger(3, SDL_FINGERUP, "ABC");
  PumpUntil([&] { return FKeyboard->Page().empty(); }, "the letters again");
  Finger(4, SDL_FINGERDOWN, "h");
  Finger(4, SDL_FINGERUP, "h");
  PumpUntil([&] { return FMemo->Text() == "!h"; }, "the memo to read !h");
}

}  // namespace

}  // namespace tastora::livetest
