/*
 * Times how long the pointer rests on a key and clicks it when the dwell time is up. Hover starts
 * the countdown on a new key, and a repeating timer runs Tick, which redraws the key, checks that
 * the pointer is still there and finally calls the keyboard's KeyClick.
 */
#include "tastora/runtime/keyboard/DwellClicker.h"

#include <algorithm>

#include "tastora/platform/forms/Timer.h"
#include "tastora/platform/input/Mouse.h"
#include "tastora/runtime/keyboard/Tastora.h"

namespace tastora {

namespace {

// The countdown on the key is drawn again this often.
constexpr uint32_t kTickMs = 40;

bool Under(const TControl& control, TPoint screen) {
  TPoint origin = BoundsOriginOnScreen(control);
  return screen.x >= origin.x && screen.y >= origin.y && screen.x < origin.x + control.Width() &&
         screen.y < origin.y + control.Height();
}

}  // namespace

TDwellClicker::TDwellClicker(TTastora& keyboard) : FKeyboard(keyboard) {}

TDwellClicker::~TDwellClicker() = default;

double TDwellClicker::Progress(const TKey* key) const {
  // A dwell time of 0 returns here, before the division below.
  if (!FControl || key == nullptr || FControl->Key.Get() != key || FKeyboard.DwellTime() == 0) return 0;
  double passed = static_cast<double>(TTimer::Now() - FSince) / FKeyboard.DwellTime();
  return std::clamp(passed, 0.0, 1.0);
}

void TDwellClicker::Reset() {
  if (FControl) FControl->Invalidate();
  FControl = nullptr;
  FClicked = nullptr;
  FTimer.reset();
}

// Unlike Reset, keeps FClicked, so the key just clicked stays blocked until the pointer leaves it.
void TDwellClicker::Leave() {
  if (FControl) FControl->Invalidate();
  FControl = nullptr;
  FTimer.reset();
}

void TDwellClicker::Hover(TKeyControl* control) {
  if (!FKeyboard.DwellClicking()) return;
  if (FClicked && FClicked.Get() != control) FClicked = nullptr;
  // Moves within the same key must not restart its countdown.
  if (control == FControl.Get()) return;
  Leave();
  if (control == nullptr || control == FClicked.Get() || !control->Enabled()) return;
  FControl = control;
  FSince = TTimer::Now();
  FTimer = std::make_unique<TTimer>(nullptr);
  // A dwell of 800 ms ticks every 40, one of 25 every 25, and 0 becomes 1.
  FTimer->SetInterval(std::min(kTickMs, std::max<uint32_t>(1, FKeyboard.DwellTime())));
  FTimer->OnTimer = TNotifyEvent::Function([this](TObject*) { Tick(); });
}

void TDwellClicker::Tick() {
  // The pointer may have left the keyboard altogether, where no key hears
  // of it.
  if (!FControl || !FControl->Showing() || !Under(*FControl, Mouse.CursorPos())) {
    FClicked = nullptr;
    Leave();
    return;
  }
  FControl->Invalidate();
  if (TTimer::Now() - FSince < FKeyboard.DwellTime()) return;
  // Copied because Leave clears FControl. KeyClick comes last, as its handlers may free the
  // keyboard and this object with it.
  TTracked<TKeyControl> control = FControl;
  FClicked = control;
  Leave();
  FKeyboard.KeyClick(control.Get());
}

}  // namespace tastora
