// Switch scanning: whether the highlight moves on time in a live window,
// and whether a step repaints only the keys whose highlight changes.
//
// Step timing: row-column scanning of the built-in layout at 100 ms, 300
// steps; each step is timed when the frame that shows it has been drawn
// and handed to the display. Its gap to the step before is compared with
// the interval; a plain timer of the same interval in the same loop, that
// draws nothing, is the baseline. Without a display these figures are
// reported as not measured.
//
// Repaint: a step redraws the key controls it invalidates (a live window
// draws exactly the controls whose paint stamp moved). Every step of two
// rounds of rows and of every row's keys is counted against the keys whose
// highlight changed, and against the whole keyboard.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <set>
#include <vector>

#include "bench/Figures.h"
#include "bench/TypingForm.h"
#include "tastora/platform/controls/Memo.h"
#include "tastora/platform/forms/Application.h"
#include "tastora/platform/forms/Form.h"
#include "tastora/platform/forms/Timer.h"
#include "tastora/platform/live/LiveUser.h"
#include "tastora/runtime/RunClasses.h"
#include "tastora/runtime/keyboard/Tastora.h"
#include "tastora/runtime/keys/Key.h"
#include "tests/support/TestClock.h"

using namespace tastora;
using namespace tastora::bench;
using Clock = std::chrono::steady_clock;

namespace {

constexpr uint32_t kInterval = 100;
constexpr int kSteps = 300;

double Seconds(Clock::time_point from, Clock::time_point to) { return std::chrono::duration<double>(to - from).count(); }

// The typing form, its keyboard scanning row-column.
struct TScanForm : TTypingForm {
  TScanForm() {
    Keyboard->SetScanMode(smRowColumn);
    Keyboard->SetScanInterval(kInterval);
    // The scanning runs on through the whole measurement.
    Keyboard->SetScanCycles(1000000);
  }
};

std::vector<double> GapErrors(const std::vector<Clock::time_point>& stamps) {
  std::vector<double> errors;
  for (size_t i = 1; i < stamps.size(); ++i)
    errors.push_back(std::fabs(Seconds(stamps[i - 1], stamps[i]) - kInterval / 1e3));
  return errors;
}

void MeasureStepTiming() {
  TLiveUser user;
  TScanForm f;
  f.Form.Show();
  Application().ProcessMessages();

  // The baseline: a timer of the same interval that draws nothing.
  std::vector<Clock::time_point> ticks;
  {
    TTimer timer(nullptr);
    timer.SetInterval(kInterval);
    timer.OnTimer = TNotifyEvent::Function([&ticks](TObject*) { ticks.push_back(Clock::now()); });
    Application().RunUntil([&ticks] { return ticks.size() >= kSteps + 1; });
  }

  // Each step is stamped once its frame is shown.
  std::vector<Clock::time_point> steps, woken;
  TLiveBackend& backend = user.Backend();
  f.Keyboard->OnScanChange = TNotifyEvent::Function([&](TObject*) {
    woken.push_back(Clock::now());
    backend.Update();
    steps.push_back(Clock::now());
  });
  f.Keyboard->ScanKeyDown(VK_SPACE);
  Application().RunUntil([&steps] { return steps.size() >= kSteps + 1; });
  f.Keyboard->OnScanChange = {};
  f.Keyboard->Scanner().Stop();

  double scan = Percentile(GapErrors(steps), 0.99);
  double plain = Percentile(GapErrors(ticks), 0.99);
  std::vector<double> frames;
  for (size_t i = 0; i < steps.size(); ++i) frames.push_back(Seconds(woken[i], steps[i]));
  std::printf("step gap error: p99 %.3f ms, median %.3f ms; plain timer p99 %.3f ms\n", scan * 1e3,
              Percentile(GapErrors(steps), 0.5) * 1e3, plain * 1e3);
  std::printf("of which the wake-up's gap error p99 %.3f ms; a step's frame p50 %.3f ms, p99 %.3f ms, most %.3f ms\n",
              Percentile(GapErrors(woken), 0.99) * 1e3, Percentile(frames, 0.5) * 1e3, Percentile(frames, 0.99) * 1e3,
              Percentile(frames, 1.0) * 1e3);
  bench::ReportFigure("scan_step_error_p99", scan * 1e3, "ms", "<=", 5.0);
  bench::ReportFigure("scan_step_error_p99_vs_interval", scan / (kInterval / 1e3), "x", "<=", 5e-3 / (kInterval / 1e3));
  bench::ReportFigure("scan_step_error_p99_minus_plain_timer", (scan - plain) * 1e3, "ms", "<=", 5.0);
}

// The area of the key controls whose paint stamp is newer than since.
struct TRepaint {
  int Keys = 0;
  int64_t Area = 0;
};

int64_t AreaOf(const TControl& c) { return static_cast<int64_t>(c.Width()) * c.Height(); }

void MeasureRepaint() {
  TScanForm f;
  f.Form.Show();
  TTastora& kb = *f.Keyboard;
  int64_t wholeArea = 0;
  for (TKey* key : *kb.Keys())
    if (key->Control != nullptr) wholeArea += AreaOf(*key->Control);

  auto lit = [&kb] {
    std::set<const TKeyControl*> keys;
    for (TKey* key : *kb.Keys())
      if (key->Control != nullptr && kb.Scanner().Highlights(key)) keys.insert(key->Control);
    return keys;
  };
  // One step: the keys it repaints against those whose highlight changed.
  int64_t repainted = 0, changed = 0, extra = 0;
  int steps = 0, mostKeys = 0;
  auto step = [&](auto&& move) {
    std::set<const TKeyControl*> before = lit();
    uint64_t since = TControl::PaintGeneration();
    move();
    std::set<const TKeyControl*> after = lit();
    TRepaint r;
    for (TKey* key : *kb.Keys()) {
      const TKeyControl* c = key->Control;
      if (c == nullptr || c->PaintStamp() <= since) continue;
      ++r.Keys;
      r.Area += AreaOf(*c);
      if (!before.count(c) == !after.count(c)) extra += 1;
    }
    for (TKey* key : *kb.Keys()) {
      const TKeyControl* c = key->Control;
      if (c != nullptr && before.count(c) != after.count(c)) changed += AreaOf(*c);
    }
    repainted += r.Area;
    mostKeys = std::max(mostKeys, r.Keys);
    ++steps;
  };
  TTestClock clock;
  kb.ScanKeyDown(VK_SPACE);
  int rows = static_cast<int>(ScanRows(*kb.Keys()).size());
  // Two rounds of the rows, then each row's keys and its way back out.
  for (int i = 0; i < 2 * rows; ++i) step([&] { clock.Advance(kInterval); });
  for (int row = 0; row < rows; ++row) {
    while (kb.Scanner().Row() != row || kb.Scanner().Column() != -1) clock.Advance(kInterval);
    step([&] { kb.ScanKeyDown(VK_SPACE); });
    int length = static_cast<int>(ScanRows(*kb.Keys())[static_cast<size_t>(row)].size());
    // Its keys, to the row lit once more: the way back out.
    for (int k = 0; k < length; ++k) step([&] { clock.Advance(kInterval); });
    step([&] { kb.ScanKeyDown(VK_SPACE); });
  }
  kb.Scanner().Stop();

  std::printf("%d steps: %.1f keys' area repainted a step on average, at most %d keys; %lld keys repainted "
              "without a change of highlight\n",
              steps, static_cast<double>(repainted) / static_cast<double>(steps) / (wholeArea / kb.Keys()->Count()),
              mostKeys, static_cast<long long>(extra));
  bench::ReportFigure("scan_step_repaint_vs_changed_keys", static_cast<double>(repainted) / static_cast<double>(changed),
                      "x", "<=", 1.0);
  bench::ReportFigure("scan_step_repaint_vs_whole_keyboard",
                      static_cast<double>(repainted) / static_cast<double>(steps) / static_cast<double>(wholeArea), "x",
                      "<=", 0.5);
}

}  // namespace

int main() {
  tastora::RegisterRunClasses();
  MeasureRepaint();
  std::string why;
  if (TLiveBackend::DisplayAvailable(&why)) MeasureStepTiming();
  else std::printf("live figures not measured: no display (%s)\n", why.c_str());
  bench::PrintFigures();
  return 0;
}
