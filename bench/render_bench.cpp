// Drawing the sample keyboard at 1280 x 400, against filling the same
// picture with one colour.

#include "apps/tastora/SampleLayout.h"
#include "bench/Figures.h"
#include "tastora/platform/render/Renderer.h"
#include "tastora/runtime/RunClasses.h"
#include "tastora/runtime/keyboard/Tastora.h"

using namespace tastora;

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 400;
constexpr double kTargetFramesPerSecond = 120;
// Drawing some eighty keys with bevels and captions may cost this many
// one-colour fills of the whole picture.
constexpr double kTargetRatioToFill = 40;

void BM_FillImage(benchmark::State& state) {
  TImage image(kWidth, kHeight);
  for (auto _ : state) {
    image.Fill(clBtnFace);
    benchmark::DoNotOptimize(image.Surface());
  }
}
BENCHMARK(BM_FillImage);

struct TSampleKeyboard {
  TSampleKeyboard() : Keyboard(nullptr) {
    Keyboard.SetBounds(0, 0, kWidth, kHeight);
    BuildSampleLayout(*Keyboard.Keys());
    Keyboard.ReCreateKeys();
    Keyboard.ResizeKeyboard();
  }
  TTastora Keyboard;
};

// A live window draws every frame into the surface it keeps.
void BM_DrawKeyboard(benchmark::State& state) {
  TSampleKeyboard sample;
  TImage image(kWidth, kHeight);
  for (auto _ : state) {
    PaintControlOn(image.Surface(), sample.Keyboard);
    benchmark::DoNotOptimize(image.Surface());
  }
}
BENCHMARK(BM_DrawKeyboard);

// Every other frame in the Shift state: the captions change, as they do
// while someone types.
void BM_DrawKeyboardChangingLevels(benchmark::State& state) {
  TSampleKeyboard sample;
  TImage image(kWidth, kHeight);
  for (auto _ : state) {
    sample.Keyboard.SetShiftState();
    PaintControlOn(image.Surface(), sample.Keyboard);
    benchmark::DoNotOptimize(image.Surface());
  }
}
BENCHMARK(BM_DrawKeyboardChangingLevels);

}  // namespace

int main(int argc, char** argv) {
  tastora::RegisterRunClasses();
  bench::RunAndReport(argc, argv);
  double fill = bench::SecondsOf("BM_FillImage");
  double frame = std::max(bench::SecondsOf("BM_DrawKeyboard"), bench::SecondsOf("BM_DrawKeyboardChangingLevels"));
  bench::ReportFigure("keyboard_frame_1280x400_ms", frame * 1e3, "ms", "<=", 1e3 / kTargetFramesPerSecond);
  bench::ReportFigure("keyboard_frame_vs_one_colour_fill", frame / fill, "x", "<=", kTargetRatioToFill);
  bench::ReportFigure("keyboard_frames_per_second", 1.0 / frame, "fps", ">=", kTargetFramesPerSecond);
  bench::PrintFigures();
  return 0;
}
