// Reading and writing a large key layout stream in memory, against copying
// the same bytes with memcpy.

#include <malloc.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/Figures.h"
#include "tastora/platform/streaming/Filer.h"
#include "tastora/runtime/RunClasses.h"
#include "tastora/runtime/keys/KeyCollection.h"

using namespace tastora;

namespace {

constexpr int kKeys = 200000;

// Captions and values of one to three bytes, positions on a grid.
void FillKeys(TKeyCollection& keys) {
  for (int i = 0; i < kKeys; ++i) {
    auto* key = new TKey(i % 50 == 0 ? ktShift : ktNormal);
    const std::string normal(static_cast<size_t>(1 + i % 3), static_cast<char>('a' + i % 26));
    const std::string shift(static_cast<size_t>(1 + (i + 1) % 3), static_cast<char>('A' + i % 26));
    key->SetKeyCaption(klNormal, normal);
    key->SetKeyCaption(klShift, shift);
    key->SetKeyCaption(klAltGr, std::string(1, static_cast<char>(0xC0 + i % 32)));
    key->SetKeyValue(klNormal, normal);
    key->SetKeyValue(klShift, shift);
    key->SetLeft((i % 400) * 8);
    key->SetTop((i / 400) * 8);
    key->Font().SetName("MS Sans Serif");
    keys.AddKey(key);
  }
}

const std::string& LayoutBytes() {
  static const std::string bytes = [] {
    TKeyCollection keys;
    FillKeys(keys);
    TMemoryStream out;
    {
      TWriter writer(out, TFiler::kDefaultBufferSize);
      keys.WriteKeys(writer);
    }
    return out.Bytes();
  }();
  return bytes;
}

void BM_Memcpy(benchmark::State& state) {
  const std::string& bytes = LayoutBytes();
  std::vector<char> copy(bytes.size());
  for (auto _ : state) {
    std::memcpy(copy.data(), bytes.data(), bytes.size());
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_Memcpy);

void BM_ReadLayout(benchmark::State& state) {
  TMemoryStream in(LayoutBytes());
  for (auto _ : state) {
    auto* keys = new TKeyCollection;
    in.SetPosition(0);
    {
      TReader reader(in, TFiler::kDefaultBufferSize);
      keys->LoadKeys(reader);
    }
    benchmark::DoNotOptimize(keys);
    state.PauseTiming();
    if (keys->GetCount() != kKeys) state.SkipWithError("wrong key count");
    delete keys;
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * LayoutBytes().size()));
}
BENCHMARK(BM_ReadLayout)->Unit(benchmark::kMillisecond);

void BM_WriteLayout(benchmark::State& state) {
  TKeyCollection keys;
  FillKeys(keys);
  TMemoryStream out;
  for (auto _ : state) {
    out.SetPosition(0);
    {
      TWriter writer(out, TFiler::kDefaultBufferSize);
      keys.WriteKeys(writer);
    }
    benchmark::DoNotOptimize(out.Memory());
  }
  if (out.Bytes() != LayoutBytes()) state.SkipWithError("written bytes differ");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * LayoutBytes().size()));
}
BENCHMARK(BM_WriteLayout)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  tastora::RegisterRunClasses();
  // The memcpy baseline copies into memory that is already mapped; the keys
  // that a read builds get the same: the heap that the previous round freed
  // stays with the process instead of going back to the system, so that
  // page faults do not count as reading.
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  mallopt(M_TOP_PAD, 64 << 20);
  bench::RunAndReport(argc, argv);
  const double bytes = static_cast<double>(LayoutBytes().size());
  const double copy = bench::SecondsOf("BM_Memcpy");
  const double read = bench::SecondsOf("BM_ReadLayout");
  const double write = bench::SecondsOf("BM_WriteLayout");
  std::printf("layout of %d keys: %.0f bytes; read %.1f MB/s, write %.1f MB/s, memcpy %.1f MB/s\n", kKeys, bytes,
              bytes / read / 1e6, bytes / write / 1e6, bytes / copy / 1e6);
  bench::ReportFigure("layout_read_vs_memcpy", read / copy, "x", "<=", 40.0);
  bench::ReportFigure("layout_write_vs_memcpy", write / copy, "x", "<=", 20.0);
  bench::PrintFigures();
  return 0;
}
