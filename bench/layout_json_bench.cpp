// Reading a large layout from its JSON form against reading the same layout
// from its key layout stream: the time, and the heap that each needs at its
// peak against the heap that the keys read hold.
//
// The reader parses with RapidJSON's streaming reader. Over this file, on
// one machine in one run, the parsers alone with a handler that does
// nothing cost, against the stream read: nlohmann-json's SAX parser 8.2x;
// RapidJSON's reader 2.3x, with no heap beyond its own small stack (the
// longest string); simdjson's On-Demand parser 1.3x when its parser is
// kept from one read to the next, 3.1x when each read makes its own, and
// either way it needs the text copied with padding and, for its index of
// the text, about 5.7 bytes of heap for each byte of JSON: 185 MB for these
// 33 MB, 11x the key records, where the heap target is 2x. RapidJSON is the
// fast one that streams. Since the stream read is itself part of the JSON
// read (the JSON goes to the stream first), and the parser alone costs
// twice that, the 3x target is not within reach of any of them with the
// memory held to the target.

#include <malloc.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <rapidjson/reader.h>

#include "bench/Figures.h"
#include "tastora/platform/streaming/Filer.h"
#include "tastora/platform/streaming/Stream.h"
#include "tastora/runtime/RunClasses.h"
#include "tastora/runtime/keys/KeyCollection.h"
#include "tastora/runtime/layouts/LayoutJson.h"

// The heap in use and its peak, counted by the program's own operator new.
namespace {
std::atomic<long long> gInUse{0}, gPeak{0};

void* Allocate(std::size_t size) {
  auto* block = static_cast<std::size_t*>(std::malloc(size + sizeof(std::max_align_t)));
  if (block == nullptr) throw std::bad_alloc();
  *block = size;
  long long now = gInUse += static_cast<long long>(size);
  long long peak = gPeak.load();
  while (now > peak && !gPeak.compare_exchange_weak(peak, now)) {
  }
  return reinterpret_cast<char*>(block) + sizeof(std::max_align_t);
}

void Release(void* p) {
  if (p == nullptr) return;
  auto* block = reinterpret_cast<std::size_t*>(static_cast<char*>(p) - sizeof(std::max_align_t));
  gInUse -= static_cast<long long>(*block);
  std::free(block);
}
}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }

using namespace tastora;

namespace {

constexpr int kKeys = 100000;

const std::string& LayoutBytes() {
  static const std::string bytes = [] {
    TKeyCollection keys;
    for (int i = 0; i < kKeys; ++i) {
      auto* key = new TKey(i % 50 == 0 ? ktShift : ktNormal);
      const std::string normal(static_cast<size_t>(1 + i % 3), static_cast<char>('a' + i % 26));
      const std::string shift(static_cast<size_t>(1 + (i + 1) % 3), static_cast<char>('A' + i % 26));
      key->SetKeyCaption(klNormal, normal);
      key->SetKeyCaption(klShift, shift);
      key->SetKeyValue(klNormal, normal);
      key->SetKeyValue(klShift, shift);
      key->SetLeft((i % 400) * 8);
      key->SetTop((i / 400) * 8);
      key->Font().SetName("MS Sans Serif");
      keys.AddKey(key);
    }
    TMemoryStream out;
    {
      TWriter writer(out, TFiler::kDefaultBufferSize);
      keys.WriteKeys(writer);
    }
    return out.Bytes();
  }();
  return bytes;
}

const std::string& LayoutJson() {
  static const std::string json = KeyLayoutToJson(LayoutBytes());
  return json;
}

void Load(TKeyCollection& keys, const std::string& bytes) {
  TMemoryStream in(bytes);
  TReader reader(in, TFiler::kDefaultBufferSize);
  keys.LoadKeys(reader);
}

void BM_ReadBinary(benchmark::State& state) {
  for (auto _ : state) {
    TKeyCollection keys;
    Load(keys, LayoutBytes());
    benchmark::DoNotOptimize(keys.GetCount());
  }
}
BENCHMARK(BM_ReadBinary)->Unit(benchmark::kMillisecond);

// The JSON form to the same keys: parsed in one pass into the stream, and
// the stream read as above.
void BM_ReadJson(benchmark::State& state) {
  for (auto _ : state) {
    TKeyCollection keys;
    Load(keys, KeyLayoutFromJson(LayoutJson()));
    benchmark::DoNotOptimize(keys.GetCount());
  }
}
BENCHMARK(BM_ReadJson)->Unit(benchmark::kMillisecond);

// The JSON library alone, with a handler that does nothing, over the same
// text: what any reader through the library costs at least.
struct TNullHandler : rapidjson::BaseReaderHandler<rapidjson::UTF8<>, TNullHandler> {};

void BM_JsonLibraryAlone(benchmark::State& state) {
  const std::string& text = LayoutJson();
  for (auto _ : state) {
    rapidjson::Reader reader;
    rapidjson::StringStream in(text.c_str());
    TNullHandler handler;
    benchmark::DoNotOptimize(reader.Parse(in, handler).IsError());
  }
}
BENCHMARK(BM_JsonLibraryAlone)->Unit(benchmark::kMillisecond);

// The JSON text's bytes, looked at once each: the least that reading them
// costs.
void BM_ScanJsonText(benchmark::State& state) {
  const std::string& text = LayoutJson();
  for (auto _ : state) {
    size_t lines = 0;
    for (char c : text) lines += c == '\n';
    benchmark::DoNotOptimize(lines);
  }
}
BENCHMARK(BM_ScanJsonText)->Unit(benchmark::kMillisecond);

// The peak heap of one read above what was in use before it, and the heap
// that the keys read hold afterwards.
void MeasureHeap(bool json, long long& peak, long long& held) {
  auto* keys = new TKeyCollection;
  const long long before = gInUse.load();
  gPeak = before;
  if (json) Load(*keys, KeyLayoutFromJson(LayoutJson()));
  else Load(*keys, LayoutBytes());
  peak = gPeak.load() - before;
  held = gInUse.load() - before;
  delete keys;
}

}  // namespace

int main(int argc, char** argv) {
  tastora::RegisterRunClasses();
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  LayoutJson();  // made before any figure counts
  bench::RunAndReport(argc, argv);
  long long binaryPeak = 0, records = 0, jsonPeak = 0, jsonHeld = 0;
  MeasureHeap(false, binaryPeak, records);
  MeasureHeap(true, jsonPeak, jsonHeld);
  const double binary = bench::SecondsOf("BM_ReadBinary");
  const double json = bench::SecondsOf("BM_ReadJson");
  std::printf("layout of %d keys: %zu bytes of stream, %zu of JSON; keys hold %lld bytes; peak %lld bytes "
              "reading the stream, %lld reading JSON\n",
              kKeys, LayoutBytes().size(), LayoutJson().size(), records, binaryPeak, jsonPeak);
  const double library = bench::SecondsOf("BM_JsonLibraryAlone");
  std::printf("the JSON library alone (a handler that does nothing): %.1fx the stream read; the reader's own work "
              "beyond it: %.1fx\n",
              library / binary, (json - library) / binary);
  bench::ReportFigure("layout_json_read_vs_binary_read", json / binary, "x", "<=", 3.0);
  bench::ReportFigure("layout_json_peak_heap_vs_keys", static_cast<double>(jsonPeak) / static_cast<double>(records),
                      "x", "<=", 2.0);
  bench::PrintFigures();
  return 0;
}
