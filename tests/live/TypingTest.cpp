// Typing on a real display: clicks and touches on drawn keys, the physical
// keyboard, and the window that rescales the keys and shows exactly what a
// headless drawing of the same state shows.

#include <SDL.h>

#include "live/LiveFixture.h"
#include "tastora/platform/controls/CustomEdit.h"
#include "tastora/platform/controls/Panel.h"
#include "tastora/platform/forms/Application.h"
#include "tastora/platform/render/Image.h"
#include "tastora/platform/render/Renderer.h"

namespace tastora::livetest {

namespace {

TEST_F(TypingTest, ClicksOnKeysTypeIntoTheMemoThatKeepsTheFocus) {
  for (const char* caption : {"h", "i"}) ClickAt(KeyControl(caption));
  PumpUntil([&] { return FMemo->Text() == "hi"; }, "the memo to read hi");
  EXPECT_EQ(FForm->ActiveControl(), FMemo);
  // Shift latches for one key.
  ClickAt(KeyControl("Shift"));
  ClickAt(KeyControl("a"));
  ClickAt(KeyControl("a"));
  PumpUntil([&] { return FMemo->Text() == "hiAa"; }, "the memo to read hiAa");
}

TEST_F(TypingTest, ASecondFingerTypesTheFirstFingersKeyBeforeItPresses) {
  TPoint h = CentreInWindow(KeyControl("h"));
  TPoint i = CentreInWindow(KeyControl("i"));
  // Two thumbs: i comes down while h is still held, then both lift.
  PushFinger(*FForm, 1, SDL_FINGERDOWN, h);
  PushFinger(*FForm, 2, SDL_FINGERDOWN, i);
  PushFinger(*FForm, 1, SDL_FINGERUP, h);
  PushFinger(*FForm, 2, SDL_FINGERUP, i);
  // A finger that moves off its key before it lifts types nothing.
  TPoint j = CentreInWindow(KeyControl("j"));
  PushFinger(*FForm, 3, SDL_FINGERDOWN, j);
  PushFinger(*FForm, 3, SDL_FINGERMOTION, {j.x, 5});
  PushFinger(*FForm, 3, SDL_FINGERUP, {j.x, 5});
  PushFinger(*FForm, 4, SDL_FINGERDOWN, i);
  PushFinger(*FForm, 4, SDL_FINGERUP, i);
  PumpUntil([&] { return FMemo->Text() == "hii"; }, "the memo to read hii");
  Settle();
  EXPECT_EQ(FMemo->Text(), "hii");
}

TEST_F(TypingTest, ThePhysicalKeyboardTypesAndEditsInTheFocusedMemo) {
  PushText("Hello");
  PushText("\xC3\xA9");  // e acute: a character of the code page beyond ASCII
  PushKey(SDLK_BACKSPACE);
  PushKey(SDLK_HOME);
  PushKey(SDLK_DELETE);
  PushKey(SDLK_END);
  PushKey(SDLK_LEFT);
  PushText("!");
  PushKey(SDLK_RETURN);
  PumpUntil([&] { return FMemo->Text() == "ell!\r\no"; }, "the edited text");
  PushKey(SDLK_TAB);
  Settle();
  // Tab without WantTabs moves on: the keyboard takes no focus, so the
  // memo keeps it.
  EXPECT_EQ(FMemo->Text(), "ell!\r\no");
}

// The window's picture against the headless drawing of the form's client
// area: pixel for pixel, the same renderer drawing both.
void ExpectWindowShowsForm(TLiveWindow& window, const TForm& form) {
  ExpectWindowShows(window, RenderClientArea(form), "form");
}

TEST_F(TypingTest, ResizingTheWindowRescalesTheKeysAndRedrawsExactly) {
  TLiveWindow& window = WindowOf(*FForm);
  int oldWidth = KeyControl("q").Width();
  ClickAt(KeyControl("q"));
  PumpUntil([&] { return FMemo->Text() == "q"; }, "the q typed");
  SDL_SetWindowSize(window.Handle(), 1280, 400);
  PumpUntil([&] { return FForm->ClientWidth() == 1280 && FForm->ClientHeight() == 400; }, "the form to follow");
  EXPECT_GT(KeyControl("q").Width(), oldWidth);
  EXPECT_EQ(FKeyboard->Width(), 1280);
  // The keys typed at their new places.
  ClickAt(KeyControl("w"));
  PumpUntil([&] { return FMemo->Text() == "qw"; }, "the w typed");
  Settle();
  ExpectWindowShowsForm(window, *FForm);
}

TEST_F(TypingTest, TheCaretBlinksAndShowsAtOnceWhenTheUserTypes) {
  FUser->Backend().SetCaretBlinks(true);
  bool hidden = false;
  PumpUntil([&] { return hidden = hidden || !TCustomEdit::CaretBlinkShown(); }, "the caret to blink off");
  PushText("a");
  PumpUntil([&] { return FMemo->Text() == "a"; }, "the a typed");
  EXPECT_TRUE(TCustomEdit::CaretBlinkShown());
  FUser->Backend().SetCaretBlinks(false);
}

TEST_F(TypingTest, AnIdleWindowDrawsNothing) {
  Settle();
  uint64_t frames = FUser->Backend().FramesPainted();
  Settle();
  EXPECT_EQ(FUser->Backend().FramesPainted(), frames);
  // One key changed: one frame.
  ClickAt(KeyControl("x"));
  PumpUntil([&] { return FMemo->Text() == "x"; }, "the x typed");
  Settle();
  EXPECT_GT(FUser->Backend().FramesPainted(), frames);
  TLiveWindow& window = WindowOf(*FForm);
  ExpectWindowShowsForm(window, *FForm);
}

// A control hidden at the last frame and hidden still costs no frame, however
// often it changed meanwhile (a key's bubble shown and hidden between two
// frames); showing and hiding it draws exactly what is beneath.
TEST_F(TypingTest, AHiddenControlDrawsNothingUntilItShowsAndLeavesNothingWhenHidden) {
  TLiveWindow& window = WindowOf(*FForm);
  auto* patch = new TPanel(FForm.get());
  patch->SetParent(FKeyboard);
  patch->SetBounds(30, 20, 90, 60);
  patch->SetColor(clRed);
  patch->SetVisible(false);
  Settle();
  uint64_t frames = FUser->Backend().FramesPainted();
  patch->SetColor(clBlue);
  patch->SetVisible(true);
  patch->SetVisible(false);
  Settle();
  EXPECT_EQ(FUser->Backend().FramesPainted(), frames);
  ExpectWindowShowsForm(window, *FForm);
  patch->SetVisible(true);
  Settle();
  EXPECT_GT(FUser->Backend().FramesPainted(), frames);
  ExpectWindowShowsForm(window, *FForm);
  patch->SetVisible(false);
  Settle();
  ExpectWindowShowsForm(window, *FForm);
}

}  // namespace

}  // namespace tastora::livetest
