// The layout editor panel: building its grid, recolouring it, and one mouse
// move of a drag.

#include <memory>
#include <vector>

#include "bench/Figures.h"
#include "tastora/platform/controls/SpeedButton.h"
#include "tastora/platform/graphics/Color.h"
#include "tastora/platform/input/Mouse.h"
#include "tastora/runtime/RunClasses.h"
#include "tastora/runtime/editor/LayoutEditor.h"

using namespace tastora;

namespace {

constexpr int kLines = TTastoraLayoutEditor::kGridLineCount;

// The baseline: one plain heap object per grid line, made and freed.
struct TPlainLine {
  int Left = 0, Top = 0, Width = 0, Height = 0;
  TColor Color = clSilver;
};

void BM_PlainLines(benchmark::State& state) {
  std::vector<std::unique_ptr<TPlainLine>> lines(kLines);
  for (auto _ : state) {
    for (auto& line : lines) {
      line = std::make_unique<TPlainLine>();
      benchmark::DoNotOptimize(line.get());
    }
    for (auto& line : lines) line.reset();
  }
}
BENCHMARK(BM_PlainLines);

void BM_ConstructPanel(benchmark::State& state) {
  for (auto _ : state) {
    TTastoraLayoutEditor panel(nullptr);
    benchmark::DoNotOptimize(&panel);
  }
}
BENCHMARK(BM_ConstructPanel);

void BM_SetGridColor(benchmark::State& state) {
  TTastoraLayoutEditor panel(nullptr);
  for (int i = 0; i < 20; ++i) panel.NewKey();
  bool odd = false;
  for (auto _ : state) {
    panel.SetGridColor(odd ? clNavy : clSilver);
    odd = !odd;
  }
}
BENCHMARK(BM_SetGridColor);

// The baseline of a drag: the four bounds of one control written anew.
void BM_WriteBounds(benchmark::State& state) {
  TSpeedButton control(nullptr);
  int i = 0;
  for (auto _ : state) {
    int d = i++ & 1;
    control.SetLeft(40 + d);
    control.SetTop(40 + d);
    control.SetWidth(32 + d);
    control.SetHeight(32 + d);
    benchmark::DoNotOptimize(&control);
  }
}
BENCHMARK(BM_WriteBounds);

// One mouse move of a drag, through the input dispatch, on a panel with its
// grid and a few dozen keys; the key follows the cursor every time.
void BM_DragMove(benchmark::State& state) {
  TTastoraLayoutEditor panel(nullptr);
  panel.SetBounds(0, 0, 640, 480);
  for (int i = 0; i < 40; ++i) {
    panel.NewKey();
    panel.GetKey(i)->SetLeft((i % 10) * 12);
    panel.GetKey(i)->SetTop((i / 10) * 12);
  }
  Screen().AddRoot(&panel);
  TKey* key = panel.GetKey(panel.KeyCount() - 1);
  TPoint start = CentreOnScreen(*key->Control);
  Press(start);
  MoveTo({start.x + 8, start.y});
  int i = 0;
  for (auto _ : state) {
    int d = (i++ & 1) ? 8 : 0;
    MoveTo({start.x + d, start.y + d});
  }
  Release(Mouse.CursorPos());
  Screen().RemoveRoot(&panel);
  if (key->Left() == 0 && key->Top() == 0) state.SkipWithError("the key did not follow the cursor");
}
BENCHMARK(BM_DragMove);

}  // namespace

int main(int argc, char** argv) {
  tastora::RegisterRunClasses();
  bench::RunAndReport(argc, argv);
  double plain = bench::SecondsOf("BM_PlainLines");
  bench::ReportFigure("construct_panel_per_line_vs_plain_object", bench::SecondsOf("BM_ConstructPanel") / plain, "x",
                      "<=", 4.0);
  bench::ReportFigure("set_grid_color_per_line_vs_plain_object", bench::SecondsOf("BM_SetGridColor") / plain, "x", "<=",
                      4.0);
  bench::ReportFigure("drag_move_per_event_vs_write_bounds",
                      bench::SecondsOf("BM_DragMove") / bench::SecondsOf("BM_WriteBounds"), "x", "<=", 20.0);
  bench::PrintFigures();
  return 0;
}
