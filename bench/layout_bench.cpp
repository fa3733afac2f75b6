// Reading and writing a large key layout stream in memory, against copying
// the same bytes with memcpy.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <memory>
#include <vector>

#include "bench/Figures.h"
#include "tastora/platform/streaming/Filer.h"
#include "tastora/runtime/RunClasses.h"
#include "tastora/runtime/keys/KeyCollection.h"
#include "tastora/runtime/keys/KeyRecord.h"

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

// ---- against Free Pascal's reader and writer
//
// bench/fpc/layout_reader.pas reads the same stream with Free Pascal's
// TReader into one object per key (AnsiString captions and values and a
// font object of its own, as a Pascal keyboard keeps its keys) and writes it
// back with TWriter. Both sides are timed the same way: the best of several
// rounds, in memory, the allocator's defaults, freeing left out. The rounds
// alternate between the two programs, so that the load of a shared machine
// falls on both alike.

// Measured once (25 Dec 2026, FPC 3.2.2 -O3, a 15-core x86-64 machine under
// a load of 20-30, five runs of the comparison below): the Free Pascal read
// of this layout took 440-510 times a memcpy of its bytes, and the write
// 142-174 times; a run without the Free Pascal program uses the middle.
constexpr double kFreePascalReadOverMemcpy = 470.0;
constexpr double kFreePascalWriteOverMemcpy = 160.0;

struct TBest {
  double Read = 1e9, Write = 1e9;  // seconds
};

double Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Reads the layout into a new collection and writes those keys back.
void OwnRounds(int rounds, TBest& best) {
  TMemoryStream in(LayoutBytes());
  TMemoryStream out;
  for (int round = 0; round < rounds; ++round) {
    auto keys = std::make_unique<TKeyCollection>();
    in.SetPosition(0);
    auto start = std::chrono::steady_clock::now();
    {
      TReader reader(in, TFiler::kDefaultBufferSize);
      keys->LoadKeys(reader);
    }
    best.Read = std::min(best.Read, Since(start));
    out.SetPosition(0);
    start = std::chrono::steady_clock::now();
    {
      TWriter writer(out, TFiler::kDefaultBufferSize);
      keys->WriteKeys(writer);
    }
    best.Write = std::min(best.Write, Since(start));
  }
  if (out.Bytes() != LayoutBytes()) std::printf("the written layout differs from the read one\n");
}

double MemcpyBest(int rounds) {
  const std::string& bytes = LayoutBytes();
  std::vector<char> copy(bytes.size());
  double best = 1e9;
  for (int round = 0; round < rounds; ++round) {
    auto start = std::chrono::steady_clock::now();
    std::memcpy(copy.data(), bytes.data(), bytes.size());
    benchmark::ClobberMemory();
    best = std::min(best, Since(start));
  }
  return best;
}

// The Free Pascal program's best read and write; false when it is not
// built or does not answer.
bool FreePascalRounds(const std::string& file, int rounds, TBest& best, std::string& why) {
#ifdef FPC_LAYOUT_READER_PATH
  const std::string command = std::string(FPC_LAYOUT_READER_PATH) + " " + file + " " + std::to_string(rounds);
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) {
    why = "cannot start " FPC_LAYOUT_READER_PATH;
    return false;
  }
  char line[512] = {};
  const bool got = std::fgets(line, sizeof line, pipe) != nullptr;
  ::pclose(pipe);
  double read = 0, write = 0;
  if (!got || std::sscanf(std::strstr(line, "read best") ? std::strstr(line, "read best") : "",
                          "read best %lf ms, median %*f ms; write best %lf", &read, &write) != 2) {
    why = "no figures from " FPC_LAYOUT_READER_PATH;
    return false;
  }
  best.Read = std::min(best.Read, read / 1e3);
  best.Write = std::min(best.Write, write / 1e3);
  return true;
#else
  why = "Free Pascal (fpc) was not found when the benchmarks were configured";
  return false;
#endif
}

void CompareWithFreePascal() {
  constexpr int kRounds = 10, kTurns = 3;
  const std::string file = "/tmp/tastora-layout-bench-" + std::to_string(::getpid()) + ".kly";
  TMemoryStream(LayoutBytes()).SaveToFile(file);
  TBest own, pascal;
  double copy = 1e9;
  std::string why;
  bool live = true;
  for (int turn = 0; turn < kTurns; ++turn) {
    OwnRounds(kRounds, own);
    copy = std::min(copy, MemcpyBest(kRounds * 10));
    if (live) live = FreePascalRounds(file, kRounds, pascal, why);
  }
  std::remove(file.c_str());
  if (live) {
    std::printf("baseline: Free Pascal's TReader and TWriter in this run (bench/fpc/layout_reader.pas): read %.1f ms, "
                "write %.1f ms; %.0fx and %.0fx a memcpy of %.3f ms\n",
                pascal.Read * 1e3, pascal.Write * 1e3, pascal.Read / copy, pascal.Write / copy, copy * 1e3);
  } else {
    pascal.Read = copy * kFreePascalReadOverMemcpy;
    pascal.Write = copy * kFreePascalWriteOverMemcpy;
    std::printf("baseline: a memcpy of %.3f ms times the factors measured once against Free Pascal (%.0fx read, %.0fx "
                "write), since %s\n",
                copy * 1e3, kFreePascalReadOverMemcpy, kFreePascalWriteOverMemcpy, why.c_str());
  }
  std::printf("own best: read %.1f ms, write %.1f ms\n", own.Read * 1e3, own.Write * 1e3);
  bench::ReportFigure("layout_read_vs_free_pascal", own.Read / pascal.Read, "x", "<=", 1.0 / 5);
  bench::ReportFigure("layout_write_vs_free_pascal", own.Write / pascal.Write, "x", "<=", 1.0 / 12);
}

}  // namespace

int main(int argc, char** argv) {
  tastora::RegisterRunClasses();
  // --write-layout=FILE saves the layout that is read and written here, for
  // the Free Pascal baseline (bench/fpc/layout_reader.pas).
  const std::string writeFlag = "--write-layout=";
  if (argc == 2 && std::string(argv[1]).rfind(writeFlag, 0) == 0) {
    TMemoryStream out(LayoutBytes());
    out.SaveToFile(std::string(argv[1]).substr(writeFlag.size()));
    return 0;
  }
  bench::RunAndReport(argc, argv);
  CompareWithFreePascal();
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
