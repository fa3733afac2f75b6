// Importing the German keyboard map from the desktop's keyboard maps,
// against loading the layout file that the import makes.

#include <cstdio>
#include <string>

#include "bench/Figures.h"
#include "tastora/platform/core/CodePage.h"
#include "tastora/platform/streaming/Filer.h"
#include "tastora/platform/streaming/Stream.h"
#include "tastora/runtime/keys/KeyCollection.h"
#include "tastora/runtime/layouts/XkbImport.h"

using namespace tastora;

namespace {

// What tastora import xkb de does besides writing the file: the map read
// through libxkbcommon, the keys built, the layout file's bytes written.
std::string ImportGerman() {
  TKeyCollection keys;
  ImportXkbLayout("de", "pc105", keys);
  TMemoryStream out;
  {
    TWriter writer(out, TFiler::kDefaultBufferSize);
    keys.WriteKeys(writer);
  }
  return out.Bytes();
}

void BM_ImportXkbGerman(benchmark::State& state) {
  for (auto _ : state) {
    std::string bytes = ImportGerman();
    benchmark::DoNotOptimize(bytes.data());
  }
}
BENCHMARK(BM_ImportXkbGerman)->Unit(benchmark::kMillisecond);

void BM_LoadGermanLayout(benchmark::State& state) {
  TMemoryStream in(ImportGerman());
  for (auto _ : state) {
    TKeyCollection keys;
    in.SetPosition(0);
    TReader reader(in, TFiler::kDefaultBufferSize);
    keys.LoadKeys(reader);
    benchmark::DoNotOptimize(keys.Count());
  }
}
BENCHMARK(BM_LoadGermanLayout)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  SetAnsiCodePage("UTF-8");  // every character of the map fits
  bench::RunAndReport(argc, argv);
  const double import = bench::SecondsOf("BM_ImportXkbGerman");
  const double load = bench::SecondsOf("BM_LoadGermanLayout");
  std::printf("import xkb de: %.1f ms; loading its layout file: %.1f us\n", import * 1e3, load * 1e6);
  // The target is 100 ms, given as a multiple of the load measured here.
  bench::ReportFigure("import_xkb_de_vs_load_kly", import / load, "x", "<=", 0.100 / load);
  bench::PrintFigures();
  return 0;
}
