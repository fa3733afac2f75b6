// The live backend on a real display (Xvfb in CI): tap to text, resizing,
// and the idle loop, each next to a baseline measured in the same run. The
// taps are given to SDL as the display gives them (SDL's event queue); the
// time runs from the event to the end of the frame that shows the new
// character (the window's pixels handed to the X server and synced).
// Without a display the live figures are reported as not measured.

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "bench/Figures.h"
#include "bench/TypingForm.h"
#include "tastora/platform/controls/Memo.h"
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

// The in-process part of a tap: the press and release through the input
// dispatch, to the character in the memo.
void BM_DispatchTapToMemo(benchmark::State& state) {
  TTypingForm f;
  f.Form.Show();
  TPoint centre = CentreOnScreen(f.Key("a"));
  int n = 0;
  for (auto _ : state) {
    Press(centre);
    Release(centre);
    if (++n % 1000 == 0) f.Memo->SetText("");
  }
}
BENCHMARK(BM_DispatchTapToMemo);

// Its baseline: the character handed to the memo directly.
void BM_CharToMemo(benchmark::State& state) {
  TMemo memo(nullptr);
  int n = 0;
  for (auto _ : state) {
    memo.Perform(WM_CHAR, 'a', 0);
    if (++n % 1000 == 0) memo.SetText("");
  }
}
BENCHMARK(BM_CharToMemo);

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
  return std::chrono::duration<double>(Clock::now() - start).count() / kRounds;
}

void PushButton(uint32_t window, TPoint p, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.windowID = window;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = p.x;
  e.button.y = p.y;
  SDL_PushEvent(&e);
}

void MeasureLive(double frameCopy) {
  TLiveUser user;
  TTypingForm f;
  f.Form.Show();
  Application().ProcessMessages();
  TLiveWindow& window = *user.Backend().WindowOf(&f.Form);
  TPoint key = f.Key("a").ClientToScreen({f.Key("a").Width() / 2, f.Key("a").Height() / 2});
  TPoint origin = window.WindowToScreen(0, 0);
  TPoint at{key.x - origin.x, key.y - origin.y};

  // Tap to text: 1,000 taps, each timed from its events to the frame.
  std::vector<double> taps;
  for (int i = 0; i < 1000; ++i) {
    if (i % 100 == 0) {
      f.Memo->SetText("");
      user.Backend().Update();
    }
    int before = f.Memo->GetTextLen();
    auto start = Clock::now();
    PushButton(window.Id(), at, true);
    PushButton(window.Id(), at, false);
    while (f.Memo->GetTextLen() == before) user.Backend().WaitAndHandle(0);
    user.Backend().Update();
    taps.push_back(std::chrono::duration<double>(Clock::now() - start).count());
  }
  double median = Percentile(taps, 0.5), p99 = Percentile(taps, 0.99);
  bench::ReportFigure("live_tap_to_text_median", median * 1e3, "ms", "<=", 16.7);
  bench::ReportFigure("live_tap_to_text_p99", p99 * 1e3, "ms", "<=", 16.7);
  bench::ReportFigure("live_tap_to_text_p99_vs_frame_copy", p99 / frameCopy, "x", "<=", 16.7e-3 / frameCopy);

  // A live resize: the window changes size, the form, its keyboard and
  // every key follow, and the whole window is drawn, frame after frame.
  constexpr int kFrames = 120;
  auto start = Clock::now();
  for (int i = 0; i < kFrames; ++i) {
    int width = kWidth - (i % 2) * 8;
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    e.window.windowID = window.Id();
    e.window.data1 = width;
    e.window.data2 = kMemoHeight + kHeight;
    user.Backend().Handle(e);
    SDL_SetWindowSize(window.Handle(), width, kMemoHeight + kHeight);
    user.Backend().Update();
  }
  double perFrame = std::chrono::duration<double>(Clock::now() - start).count() / kFrames;
  bench::ReportFigure("live_resize_1280x400_fps", 1.0 / perFrame, "fps", ">=", 60.0);
  bench::ReportFigure("live_resize_frame_vs_frame_copy", perFrame / frameCopy, "x", "<=", (1.0 / 60) / frameCopy);

  // Idle: the loop runs for ten seconds with nothing to do but the caret.
  rusage before{}, after{};
  getrusage(RUSAGE_SELF, &before);
  auto idleStart = Clock::now();
  TTimer stop(nullptr);
  stop.SetInterval(10000);
  bool done = false;
  stop.OnTimer = TNotifyEvent::Function([&done](TObject*) { done = true; });
  Application().RunUntil([&done] { return done; });
  getrusage(RUSAGE_SELF, &after);
  double wall = std::chrono::duration<double>(Clock::now() - idleStart).count();
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
  double cpu = seconds(after.ru_utime) - seconds(before.ru_utime) + seconds(after.ru_stime) - seconds(before.ru_stime);
  bench::ReportFigure("live_idle_cpu_percent_of_a_core", 100.0 * cpu / wall, "%", "<=", 1.0);
}

}  // namespace

int main(int argc, char** argv) {
  tastora::RegisterRunClasses();
  bench::RunAndReport(argc, argv);
  double dispatch = bench::SecondsOf("BM_DispatchTapToMemo");
  bench::ReportFigure("dispatch_tap_to_memo_text", dispatch * 1e6, "us", "<=", 50.0);
  bench::ReportFigure("dispatch_tap_vs_char_to_memo", dispatch / bench::SecondsOf("BM_CharToMemo"), "x", "<=",
                      50e-6 / bench::SecondsOf("BM_CharToMemo"));
  std::string why;
  if (TLiveBackend::DisplayAvailable(&why)) MeasureLive(FrameCopySeconds());
  else std::printf("live figures not measured: no display (%s)\n", why.c_str());
  bench::PrintFigures();
  return 0;
}
