// The themes' cost: a rounded theme with its bubble drawing the sample
// keyboard at 1280 x 400, a key press repainting only its key and bubble,
// and switching the theme of a 100-key keyboard (and drawing it in the new
// theme); each against a baseline of the same run (filling the picture
// once, a full redraw, a redraw without a switch).

#include <cairo.h>

#include "apps/tastora/SampleLayout.h"
#include "bench/Figures.h"
#include "tastora/platform/render/Renderer.h"
#include "tastora/runtime/RunClasses.h"
#include "tastora/runtime/keyboard/Tastora.h"
#include "tastora/runtime/look/KeyPreview.h"

using namespace tastora;

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 400;
constexpr double kTargetFramesPerSecond = 120;
constexpr double kTargetPartialMs = 0.2;
constexpr double kTargetSwitchMs = 5;

struct TThemedKeyboard {
  explicit TThemedKeyboard(int keys = 0) : Keyboard(nullptr) {
    Keyboard.SetBounds(0, 0, kWidth, kHeight);
    Keyboard.SetTheme("light");
    Keyboard.SetCaptionScaling(true);
    if (keys == 0) {
      BuildSampleLayout(*Keyboard.Keys());
    } else {
      for (int i = 0; i < keys; ++i) {
        auto* key = new TKey(ktNormal);
        key->SetLeft(i % 20 * 8);
        key->SetTop(i / 20 * 8);
        key->SetKeyCaption(klNormal, std::string(1, static_cast<char>('a' + i % 26)));
        Keyboard.Keys()->AddKey(key);
      }
    }
    Keyboard.ReCreateKeys();
    Keyboard.ResizeKeyboard();
    // A character key held down, with its bubble.
    for (TKey* key : *Keyboard.Keys())
      if (key->KeyType() == ktNormal && key->Control->Top() > kHeight / 3) {
        Pressed = key;
        break;
      }
    Pressed->Control->MouseDown(mbLeft, {}, 2, 2);
  }
  TTastora Keyboard;
  TKey* Pressed = nullptr;
};

void BM_FillImage(benchmark::State& state) {
  TImage image(kWidth, kHeight);
  for (auto _ : state) {
    image.Fill(clBtnFace);
    benchmark::DoNotOptimize(image.Surface());
  }
}
BENCHMARK(BM_FillImage);

void BM_DrawLightWithBubble(benchmark::State& state) {
  TThemedKeyboard sample;
  TImage image(kWidth, kHeight);
  for (auto _ : state) {
    PaintControlOn(image.Surface(), sample.Keyboard);
    benchmark::DoNotOptimize(image.Surface());
  }
}
BENCHMARK(BM_DrawLightWithBubble);

// What a live window draws after a press: the pressed key's and the
// bubble's rectangles, clipped, the tree walked as for every frame.
void BM_RepaintPressedKey(benchmark::State& state) {
  TThemedKeyboard sample;
  TImage image(kWidth, kHeight);
  PaintControlOn(image.Surface(), sample.Keyboard);
  TRect key = sample.Pressed->Control->BoundsRect();
  TRect bubble = sample.Keyboard.Preview()->BoundsRect();
  for (auto _ : state) {
    cairo_t* cr = cairo_create(image.Surface());
    cairo_rectangle(cr, key.Left, key.Top, key.Width(), key.Height());
    cairo_rectangle(cr, bubble.Left, bubble.Top, bubble.Width(), bubble.Height());
    cairo_clip(cr);
    PaintControl(cr, sample.Keyboard);
    cairo_destroy(cr);
    benchmark::DoNotOptimize(image.Surface());
  }
}
BENCHMARK(BM_RepaintPressedKey);

// A switch as the user sees it: the new theme and the 100 keys drawn in
// it; against drawing the same keyboard without a switch.
void BM_Redraw100Keys(benchmark::State& state) {
  TThemedKeyboard sample(100);
  TImage image(kWidth, kHeight);
  for (auto _ : state) {
    PaintControlOn(image.Surface(), sample.Keyboard);
    benchmark::DoNotOptimize(image.Surface());
  }
}
BENCHMARK(BM_Redraw100Keys);

void BM_SwitchTheme100Keys(benchmark::State& state) {
  TThemedKeyboard sample(100);
  TImage image(kWidth, kHeight);
  bool dark = false;
  for (auto _ : state) {
    sample.Keyboard.SetTheme(dark ? "dark" : "light");
    PaintControlOn(image.Surface(), sample.Keyboard);
    benchmark::DoNotOptimize(image.Surface());
    dark = !dark;
  }
}
BENCHMARK(BM_SwitchTheme100Keys);

}  // namespace

int main(int argc, char** argv) {
  tastora::RegisterRunClasses();
  bench::RunAndReport(argc, argv);
  double frame = bench::SecondsOf("BM_DrawLightWithBubble");
  double partial = bench::SecondsOf("BM_RepaintPressedKey");
  double fill = bench::SecondsOf("BM_FillImage");
  double redraw = bench::SecondsOf("BM_Redraw100Keys");
  double switched = bench::SecondsOf("BM_SwitchTheme100Keys");
  // Each target in seconds, and as the ratio to its baseline that meets it.
  bench::ReportFigure("light_bubble_frames_per_second", 1.0 / frame, "fps", ">=", kTargetFramesPerSecond);
  bench::ReportFigure("light_bubble_frame_vs_one_colour_fill", frame / fill, "x", "<=",
                      1.0 / kTargetFramesPerSecond / fill);
  bench::ReportFigure("press_repaint_ms", partial * 1e3, "ms", "<=", kTargetPartialMs);
  bench::ReportFigure("press_repaint_vs_full_redraw", partial / frame, "x", "<=", kTargetPartialMs / 1e3 / frame);
  bench::ReportFigure("theme_switch_100_keys_ms", switched * 1e3, "ms", "<=", kTargetSwitchMs);
  bench::ReportFigure("theme_switch_100_keys_vs_redraw", switched / redraw, "x", "<=", kTargetSwitchMs / 1e3 / redraw);
  bench::PrintFigures();
  return 0;
}
