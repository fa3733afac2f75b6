// Typing into a memo and an edit that hold a long text: a character typed
// (and taken back again) and the picture drawn anew, and a caret step and
// its picture, each with 1 MB of text against 1 KB in the same run. The cost
// must not grow with the text.

#include <string>

#include "bench/Figures.h"
#include "tastora/platform/controls/Edit.h"
#include "tastora/platform/controls/Memo.h"
#include "tastora/platform/render/Renderer.h"
#include "tastora/runtime/RunClasses.h"

using namespace tastora;

namespace {

constexpr int kSmall = 1 << 10;
constexpr int kLarge = 1 << 20;
// The target: 1 MB costs at most this much more than 1 KB.
constexpr double kTargetRatio = 1.2;

std::string TextOf(size_t bytes, bool lines) {
  const std::string sentence = lines ? "The quick brown fox jumps over the lazy dog.\r\n"
                                     : "The quick brown fox jumps over the lazy dog. ";
  std::string text;
  while (text.size() < bytes) text += sentence;
  text.resize(bytes);
  return text;
}

// The caret in the middle of the text, where a person edits a long one.
template <class T>
void Prepare(T& box, int bytes, bool lines) {
  box.SetBounds(0, 0, 400, 200);
  box.SetText(TextOf(static_cast<size_t>(bytes), lines));
  box.SetSelStart(bytes / 2);
}

template <class T>
void BM_TypeAndPaint(benchmark::State& state, bool lines) {
  T box(nullptr);
  Prepare(box, static_cast<int>(state.range(0)), lines);
  TImage image(box.Width(), box.Height());
  for (auto _ : state) {
    box.Perform(WM_CHAR, 'x', 0);
    PaintControlOn(image.Surface(), box);
    box.Perform(WM_CHAR, VK_BACK, 0);
    PaintControlOn(image.Surface(), box);
  }
}

template <class T>
void BM_CaretAndPaint(benchmark::State& state, bool lines) {
  T box(nullptr);
  Prepare(box, static_cast<int>(state.range(0)), lines);
  TImage image(box.Width(), box.Height());
  for (auto _ : state) {
    box.Perform(WM_KEYDOWN, VK_RIGHT, 0);
    PaintControlOn(image.Surface(), box);
    box.Perform(WM_KEYDOWN, VK_LEFT, 0);
    PaintControlOn(image.Surface(), box);
  }
}

void BM_MemoTyping(benchmark::State& state) { BM_TypeAndPaint<TMemo>(state, true); }
void BM_MemoCaret(benchmark::State& state) { BM_CaretAndPaint<TMemo>(state, true); }
void BM_EditTyping(benchmark::State& state) { BM_TypeAndPaint<TEdit>(state, false); }
void BM_EditCaret(benchmark::State& state) { BM_CaretAndPaint<TEdit>(state, false); }
BENCHMARK(BM_MemoTyping)->Arg(kSmall)->Arg(kLarge);
BENCHMARK(BM_MemoCaret)->Arg(kSmall)->Arg(kLarge);
BENCHMARK(BM_EditTyping)->Arg(kSmall)->Arg(kLarge);
BENCHMARK(BM_EditCaret)->Arg(kSmall)->Arg(kLarge);

}  // namespace

int main(int argc, char** argv) {
  tastora::RegisterRunClasses();
  bench::RunAndReport(argc, argv);
  for (const char* name : {"BM_MemoTyping", "BM_MemoCaret", "BM_EditTyping", "BM_EditCaret"}) {
    std::string base = name;
    double ratio = bench::SecondsOf(base + "/" + std::to_string(kLarge)) / bench::SecondsOf(base + "/" + std::to_string(kSmall));
    bench::ReportFigure(base.substr(3) + "_1mb_vs_1kb", ratio, "x", "<=", kTargetRatio);
  }
  bench::PrintFigures();
  return 0;
}
