/*
 * Live events go through SDL's own queue: the push helpers find a control's window, turn places
 * into that window's terms and queue the event. It is handled only when messages are next
 * processed, by PumpUntil, Settle or a modal loop. A modal form blocks its caller, so its answer
 * is registered beforehand as a timer in FScripts. All of this leans on FUser, which exists from
 * SetUp to TearDown and knows which window shows which root control.
 */
#include "live/LiveFixture.h"

#include <chrono>
#include <thread>

#include "apps/tastora/SampleLayout.h"
#include "tastora/platform/controls/Button.h"
#include "tastora/platform/forms/Application.h"
#include "tastora/platform/input/Screen.h"
#include "tastora/runtime/keys/Key.h"
#include "tastora/runtime/keys/KeyControl.h"

namespace tastora::livetest {

// A skip returns before FUser exists, and only from this function, so an overriding SetUp must ask
// IsSkipped() before it touches the backend.
void LiveTest::SetUp() {
  std::string why;
  if (!TLiveBackend::DisplayAvailable(&why)) GTEST_SKIP() << "no display: " << why;
  FUser = std::make_unique<TLiveUser>();
  // A blinking caret would make the pixel comparisons depend on the moment they are taken.
  FUser->Backend().SetCaretBlinks(false);
  Application().ResetTerminated();
}

void LiveTest::TearDown() {
  // Scripts go first: a pending one may hold references to locals of the test body, which are gone
  // by now. The backend goes last, after the released forms are freed.
  FScripts.clear();
  TCustomForm::ProcessReleasedForms();
  FUser.reset();
}

// The limit counts rounds, not time: 400 sleeps of 2 ms, plus whatever the handlers take.
void LiveTest::PumpUntil(const std::function<bool()>& done, const char* what) {
  for (int i = 0; i < 400 && !done(); ++i) {
    Application().ProcessMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // One more round runs after done() first holds, and done() is then asked again, so it must be
  // repeatable and describe a lasting state, not a passing one.
  Application().ProcessMessages();
  ASSERT_TRUE(done()) << "timed out waiting for " << what;
}

// Waits on no condition: twenty rounds of 5 ms, so at least 100 ms pass each time.
void LiveTest::Settle() {
  for (int i = 0; i < 20; ++i) {
    Application().ProcessMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// Takes the topmost control, not a child. If the window is not up yet the loop is pumped here, so
// handlers may run during the lookup.
TLiveWindow& LiveTest::WindowOf(const TControl& root) {
  TLiveWindow* window = FUser->Backend().WindowOf(&root);
  if (window != nullptr) return *window;
  PumpUntil([&] { return (window = FUser->Backend().WindowOf(&root)) != nullptr; }, "the window to open");
  return *window;
}

// Screen points are logical, window points are pixels. At scale 2, a centre at screen (140, 85) in
// a window whose origin is (20, 20) is (120, 65) logical and (240, 130) in pixels.
TPoint LiveTest::CentreInWindow(const TControl& control) {
  const TControl* root = &control;
  while (root->Parent() != nullptr) root = root->Parent();
  TLiveWindow& window = WindowOf(*root);
  TPoint origin = window.WindowToScreen(0, 0);
  TPoint at = control.ClientToScreen({control.Width() / 2, control.Height() / 2});
  // The window's own pixels, at its scale.
  auto scaled = [&](int logical) { return static_cast<int>(logical * window.Scale()); };
  return {scaled(at.x - origin.x), scaled(at.y - origin.y)};
}

void LiveTest::PushMouse(const TControl& control, bool down, uint8_t button) {
  const TControl* root = &control;
  while (root->Parent() != nullptr) root = root->Parent();
  TPoint p = CentreInWindow(control);
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.windowID = WindowOf(*root).Id();
  e.button.button = button;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  // Two quick pushes are still two single clicks, never marked as a double one.
  e.button.clicks = 1;
  e.button.x = p.x;
  e.button.y = p.y;
  SDL_PushEvent(&e);
}

void LiveTest::PushMouseAt(const TControl& root, TPoint p, uint32_t type, uint8_t button) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.windowID = WindowOf(root).Id();
    e.motion.x = p.x;
    e.motion.y = p.y;
    // A move reports the left button as held, so it reads as a drag; the button argument plays no
    // part in it.
    e.motion.state = SDL_BUTTON_LMASK;
  } else {
    e.button.windowID = WindowOf(root).Id();
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = p.x;
    e.button.y = p.y;
  }
  SDL_PushEvent(&e);
}

// With the window already up, press and release are both queued before either is handled, so a
// script can call this and return to the modal loop.
void LiveTest::ClickAt(const TControl& control, uint8_t button) {
  PushMouse(control, true, button);
  PushMouse(control, false, button);
}

void LiveTest::PushFinger(const TControl& root, SDL_FingerID finger, uint32_t type, TPoint p) {
  TLiveWindow& window = WindowOf(root);
  int w = 0, h = 0;
  SDL_GetWindowSize(window.Handle(), &w, &h);
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = finger;
  e.tfinger.windowID = window.Id();
  // SDL gives touch places as fractions of the window. The half pixel aims at the pixel's middle:
  // 30 of 100 becomes 0.305, which scales back to 30.5 and truncates to 30, where a bare 0.30
  // could round down to 29.
  e.tfinger.x = (static_cast<float>(p.x) + 0.5f) / static_cast<float>(w);
  e.tfinger.y = (static_cast<float>(p.y) + 0.5f) / static_cast<float>(h);
  e.tfinger.pressure = 1;
  SDL_PushEvent(&e);
}

void LiveTest::PushText(const char* utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  // Text longer than the event's fixed buffer is cut, so long input has to be pushed in pieces.
  SDL_strlcpy(e.text.text, utf8, sizeof(e.text.text));
  SDL_PushEvent(&e);
}

void LiveTest::PushKey(SDL_Keycode key, uint16_t mod) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.sym = key;
  e.key.keysym.mod = mod;
  // SDL copies the event, so the same one can be turned into the release.
  SDL_PushEvent(&e);
  e.type = SDL_KEYUP;
  e.key.state = SDL_RELEASED;
  SDL_PushEvent(&e);
}

// Polls every 20 ms from inside the modal loop. The class is held by reference and must outlive
// the script.
void LiveTest::OnModalRoot(const TClassInfo& cls, std::function<void(TControl&)> act) {
  auto timer = std::make_unique<TTimer>(nullptr);
  timer->SetInterval(20);
  TTimer* self = timer.get();
  timer->OnTimer = TNotifyEvent::Function([this, &cls, act, self](TObject*) {
    TControl* modal = Screen().ModalRoot();
    if (modal == nullptr || !modal->InheritsFrom(cls) || FUser->Backend().WindowOf(modal) == nullptr) return;
    // Switched off before act, which may itself pump messages and would otherwise be entered
    // again. A disabled timer also tells a test that its script has run.
    self->SetEnabled(false);
    act(*modal);
  });
  // The timer is kept until TearDown, since it cannot be destroyed within its own handler.
  FScripts.push_back(std::move(timer));
}

// Searches the components the form owns, at whatever depth they are shown; the first match wins.
TButton& LiveTest::ButtonOf(TCustomForm& form, int modalResult) {
  for (int i = 0; i < form.ComponentCount(); ++i)
    if (auto* button = Is<TButton>(form.Components(i)) ? static_cast<TButton*>(form.Components(i)) : nullptr;
        button != nullptr && button->ModalResult() == modalResult)
      return *button;
  throw std::runtime_error("no button with that modal result on " + form.Caption());
}

void ExpectWindowShows(TLiveWindow& window, const TImage& expected, const char* name) {
  SDL_Surface* surface = SDL_GetWindowSurface(window.Handle());
  ASSERT_NE(surface, nullptr);
  ASSERT_EQ(surface->w, expected.Width());
  ASSERT_EQ(surface->h, expected.Height());
  // Brings the window's pixels to 32 bits each, so that they can be compared word by word with
  // cairo's.
  SDL_Surface* shown = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_XRGB8888, 0);
  int differing = 0;
  auto* data = cairo_image_surface_get_data(expected.Surface());
  int stride = cairo_image_surface_get_stride(expected.Surface());
  for (int y = 0; y < shown->h; ++y)
    for (int x = 0; x < shown->w; ++x) {
      uint32_t a = *reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(shown->pixels) + y * shown->pitch + x * 4);
      uint32_t b = *reinterpret_cast<uint32_t*>(data + y * stride + x * 4);
      // The top byte carries no colour here, so only the lower 24 bits count.
      if ((a & 0xFFFFFF) != (b & 0xFFFFFF)) ++differing;
    }
  if (const char* dir = std::getenv("TASTORA_LIVE_PICTURES"))
    SDL_SaveBMP(shown, (std::string(dir) + "/" + name + ".bmp").c_str());
  SDL_FreeSurface(shown);
  EXPECT_EQ(differing, 0) << "pixels that differ from the headless drawing";
}

void TypingTest::SetUp() {
  LiveTest::SetUp();
  if (IsSkipped()) return;
  ShowTypingForm({40, 40}, {900, 420}, 100);
}

// The form owns memo and keyboard, so both raw pointers are valid only as long as FForm holds this
// form. With the default 420 high client area and a memo of 100, the keyboard is left 320.
void TypingTest::ShowTypingForm(TPoint at, TPoint clientSize, int memoHeight,
                                const std::function<void(TTastora&)>& look) {
  FForm = std::make_unique<TForm>(nullptr);
  FForm->SetCaption("Tastora live test");
  FForm->SetBounds(at.x, at.y, 100, 100);
  FForm->SetClientWidth(clientSize.x);
  FForm->SetClientHeight(clientSize.y);
  FMemo = new TMemo(FForm.get());
  FMemo->SetParent(FForm.get());
  FMemo->SetAlign(alTop);
  FMemo->SetHeight(memoHeight);
  FKeyboard = new TTastora(FForm.get());
  FKeyboard->SetParent(FForm.get());
  FKeyboard->SetAlign(alClient);
  if (look) look(*FKeyboard);
  BuildSampleLayout(*FKeyboard->Keys());
  FKeyboard->ReCreateKeys();
  FKeyboard->ResizeKeyboard();
  FKeyboard->SetLinkedControl(FMemo);
  FForm->SetActiveControl(FMemo);
  FForm->Show();
  // Called for its wait: the tests may then push events at once.
  WindowOf(*FForm);
}

// The form goes while the backend that holds its window still exists.
void TypingTest::TearDown() {
  FForm.reset();
  LiveTest::TearDown();
}

// Keys that have no control yet are passed over, and a missing caption throws instead of returning
// null.
TControl& TypingTest::KeyControl(const std::string& caption) {
  for (TKey* key : *FKeyboard->Keys())
    if (key->GetKeyCaption(klNormal) == caption && key->Control != nullptr) return *key->Control;
  throw std::runtime_error("no key " + caption);
}

}  // namespace tastora::livetest
