// Presses on the keyboard, next to baselines measured in the same run: a
// finger's press to the frame that shows its key pressed, the gaps between
// the repeats of a held Backspace while the memo holds 1 MB of text (both
// on a real display, Xvfb in CI), and the in-process tap to text through
// the input dispatch with its press tracking. Without a display the live
// figures are reported as not measured.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/Figures.h"
#include "bench/TypingForm.h"
#include "tastora/platform/controls/Memo.h"
#include "tastora/platform/controls/Messages.h"
#include "tastora/platform/forms/Application.h"
#include "tastora/platform/forms/Form.h"
#include "tastora/platform/forms/Timer.h"
#include "tastora/platform/input/Mouse.h"
#include "tastora/platform/live/LiveUser.h"
#include "tastora/runtime/RunClasses.h"
#include "tastora/runtime/keyboard/Tastora.h"
#include "tastora/runtime/keys/Key.h"

using namespace tastora;
using namespace tastora::bench;
using Clock = std::chrono::steady_clock;

namespace {

double Seconds(Clock::time_point from, Clock::time_point to) { return std::chrono::duration<double>(to - from).count(); }

// The in-process tap: a finger's press and lift through the dispatch, the
// press tracking, the click and the character into the memo, timed one by
// one; the baseline is the character handed to the memo directly.
void MeasureInProcess() {
  TTypingForm f;
  f.Form.Show();
  TPoint at = CentreOnScreen(f.Key("a"));
  std::vector<double> taps, chars;
  for (int round = 0; round < 20; ++round) {
    f.Memo->SetText("");
    for (int i = 0; i < 100; ++i) {
      auto start = Clock::now();
      PointerDown(1, at);
      PointerUp(1, at);
      taps.push_back(Seconds(start, Clock::now()));
      start = Clock::now();
      f.Memo->Perform(WM_CHAR, 'a', 0);
      chars.push_back(Seconds(start, Clock::now()));
    }
  }
  double p99 = Percentile(taps, 0.99);
  bench::ReportFigure("tap_to_text_in_process_p99", p99 * 1e6, "us", "<=", 2.0);
  bench::ReportFigure("tap_to_text_in_process_p99_vs_char_to_memo", p99 / Percentile(chars, 0.99), "x", "<=",
                      2e-6 / Percentile(chars, 0.99));
}

// The baseline of the live figures: one frame's pixels copied in memory.
double FrameCopySeconds() {
  std::vector<uint32_t> from(static_cast<size_t>(kWidth) * (kMemoHeight + kHeight), 0x336699);
  std::vector<uint32_t> to(from.size());
  auto start = Clock::now();
  constexpr int kRounds = 200;
  for (int i = 0; i < kRounds; ++i) {
    from[static_cast<size_t>(i)] = static_cast<uint32_t>(i);
    std::memcpy(to.data(), from.data(), from.size() * sizeof(uint32_t));
    benchmark::DoNotOptimize(to.data());
  }
  return Seconds(start, Clock::now()) / kRounds;
}

void PushFinger(const TLiveWindow& window, SDL_FingerID finger, uint32_t type, TPoint p) {
  int w = 0, h = 0;
  SDL_GetWindowSize(window.Handle(), &w, &h);
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = finger;
  e.tfinger.windowID = window.Id();
  e.tfinger.x = (static_cast<float>(p.x) + 0.5f) / static_cast<float>(w);
  e.tfinger.y = (static_cast<float>(p.y) + 0.5f) / static_cast<float>(h);
  e.tfinger.pressure = 1;
  SDL_PushEvent(&e);
}

TPoint InWindow(TLiveWindow& window, const TControl& control) {
  TPoint key = control.ClientToScreen({control.Width() / 2, control.Height() / 2});
  TPoint origin = window.WindowToScreen(0, 0);
  return {key.x - origin.x, key.y - origin.y};
}

void MeasureLive(double frameCopy) {
  TLiveUser user;
  TTypingForm f;
  f.Keyboard->SetLongPressDelay(0);
  f.Form.Show();
  Application().ProcessMessages();
  TLiveWindow& window = *user.Backend().WindowOf(&f.Form);
  TKeyControl& a = f.Key("a");
  TPoint at = InWindow(window, a);

  // Press to pressed picture: 1,000 finger presses, each timed from its
  // event to the end of the frame that shows the key down.
  std::vector<double> presses;
  for (int i = 0; i < 1000; ++i) {
    auto finger = static_cast<SDL_FingerID>(i + 1);
    auto start = Clock::now();
    PushFinger(window, finger, SDL_FINGERDOWN, at);
    while (a.State() != bsDown) user.Backend().WaitAndHandle(0);
    user.Backend().Update();
    presses.push_back(Seconds(start, Clock::now()));
    PushFinger(window, finger, SDL_FINGERUP, at);
    while (a.State() == bsDown) user.Backend().WaitAndHandle(0);
    user.Backend().Update();
    if (i % 100 == 99) f.Memo->SetText("");
  }
  double median = Percentile(presses, 0.5), p99 = Percentile(presses, 0.99);
  bench::ReportFigure("press_to_pressed_picture_median", median * 1e3, "ms", "<=", 16.7);
  bench::ReportFigure("press_to_pressed_picture_p99", p99 * 1e3, "ms", "<=", 16.7);
  bench::ReportFigure("press_to_pressed_picture_p99_vs_frame_copy", p99 / frameCopy, "x", "<=", 16.7e-3 / frameCopy);

  // Repeat gaps: Backspace held over a memo of 1 MB, the time of each
  // repeat's output taken in its OnKey, 200 repeats (ten seconds).
  std::string text;
  while (text.size() < (1u << 20)) text += "The quick brown fox jumps over the lazy dog. 0123456789\r\n";
  f.Memo->SetText(text);
  f.Memo->SetSelStart(static_cast<int>(text.size()));
  std::vector<Clock::time_point> outputs;
  f.Keyboard->OnKey = [&outputs](TObject*, TKey*, TKeyLevel, std::string) { outputs.push_back(Clock::now()); };
  Application().ProcessMessages();
  PushFinger(window, 5000, SDL_FINGERDOWN, InWindow(window, f.Key("Backspace")));
  Application().RunUntil([&outputs] { return outputs.size() >= 201; });
  PushFinger(window, 5000, SDL_FINGERUP, InWindow(window, f.Key("Backspace")));
  Application().ProcessMessages();
  f.Keyboard->OnKey = {};
  double interval = f.Keyboard->RepeatInterval() / 1e3;
  std::vector<double> errors;
  for (size_t i = 1; i < outputs.size(); ++i) errors.push_back(std::fabs(Seconds(outputs[i - 1], outputs[i]) - interval));
  double worst = Percentile(errors, 0.99);
  std::printf("repeat gap error: median %.3f ms, p90 %.3f ms, p99 %.3f ms, largest %.3f ms\n",
              Percentile(errors, 0.5) * 1e3, Percentile(errors, 0.9) * 1e3, worst * 1e3, Percentile(errors, 1.0) * 1e3);
  bench::ReportFigure("repeat_gap_error_p99_memo_1mb", worst * 1e3, "ms", "<=", 2.0);
  bench::ReportFigure("repeat_gap_error_p99_vs_interval", worst / interval, "x", "<=", 2e-3 / interval);
}

}  // namespace

int main() {
  tastora::RegisterRunClasses();
  MeasureInProcess();
  std::string why;
  if (TLiveBackend::DisplayAvailable(&why)) MeasureLive(FrameCopySeconds());
  else std::printf("live figures not measured: no display (%s)\n", why.c_str());
  bench::PrintFigures();
  return 0;
}
