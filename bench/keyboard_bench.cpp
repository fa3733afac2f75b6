// Rebuilding the key controls of a large keyboard.

#include <memory>
#include <string>
#include <vector>

#include "bench/Figures.h"
#include "tastora/runtime/RunClasses.h"
#include "tastora/runtime/keyboard/Tastora.h"

using namespace tastora;

namespace {

// Times ReCreateKeys on a keyboard with 10,000 keys against making and freeing as many plain
// objects. Both benchmarks handle kKeys items a round, so main can divide their times directly to
// get the cost per key.
constexpr int kKeys = 10000;

// The baseline: one plain heap object with a string caption per key.
struct TPlainObject {
  std::string Caption;
  int Left = 0, Top = 0, Width = 0, Height = 0;
};

void BM_PlainObjects(benchmark::State& state) {
  std::vector<std::unique_ptr<TPlainObject>> objects(kKeys);
  for (auto _ : state) {
    for (auto& o : objects) {
      o = std::make_unique<TPlainObject>();
      o->Caption = "Key";
      benchmark::DoNotOptimize(o.get());
    }
    // Freeing is part of the timed round, so the baseline covers an object's whole life.
    for (auto& o : objects) o.reset();
  }
}
BENCHMARK(BM_PlainObjects);

void BM_ReCreateKeys(benchmark::State& state) {
  TTastora keyboard(nullptr);
  for (int i = 0; i < kKeys; ++i) {
    auto* key = new TKey(ktNormal);
    key->SetKeyCaption(klNormal, "Key");
    // A hundred keys to a row: key 250 gets left 400 and top 16.
    key->SetLeft((i % 100) * 8);
    key->SetTop((i / 100) * 8);
    keyboard.Keys()->AddKey(key);
  }
  // The keys are added once, outside the timing.
  for (auto _ : state) keyboard.ReCreateKeys();
}
BENCHMARK(BM_ReCreateKeys);

}  // namespace

int main(int argc, char** argv) {
  tastora::RegisterRunClasses();
  bench::RunAndReport(argc, argv);
  double ratio = bench::SecondsOf("BM_ReCreateKeys") / bench::SecondsOf("BM_PlainObjects");
  bench::ReportFigure("recreate_keys_per_key_vs_plain_objects", ratio, "x", "<=", 4.0);
  bench::PrintFigures();
  return 0;
}
