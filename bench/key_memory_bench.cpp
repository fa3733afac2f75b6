// Memory per key: the heap that a layout's keys take in a collection, and
// what their key controls add on a keyboard, at 1,000, 100,000 and
// 1,000,000 keys; and the resident memory of a keyboard showing a
// 1,000,000-key layout. The keys are read from a key layout stream, as an
// application gets them, with captions and values of one to three bytes
// and one font.
//
// The baseline, measured in the same run: a plain heap object per key with
// the same six texts as std::string and its font as a std::string name and
// three numbers, the naive way to hold a key.

#include <malloc.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/Figures.h"
#include "tastora/platform/core/BlockPool.h"
#include "tastora/platform/streaming/Filer.h"
#include "tastora/platform/streaming/Stream.h"
#include "tastora/runtime/RunClasses.h"
#include "tastora/runtime/keyboard/Tastora.h"
#include "tastora/runtime/keys/KeyCollection.h"
#include "tastora/runtime/keys/KeyRecord.h"

using namespace tastora;

namespace {

constexpr double kKeyTarget = 192, kControlTarget = 320, kResidentTargetMb = 500;

// Heap in use, in bytes.
double HeapInUse() {
  struct mallinfo2 info = mallinfo2();
  return static_cast<double>(info.uordblks + info.hblkhd);
}

double ResidentMb() {
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word)
    if (word == "VmRSS:") {
      double kb = 0;
      status >> kb;
      return kb / 1024;
    }
  return 0;
}

std::string LayoutBytes(int keys) {
  TMemoryStream out;
  {
    TWriter writer(out, TFiler::kDefaultBufferSize);
    writer.WriteListBegin();
    TKeyRecord r;
    for (int i = 0; i < keys; ++i) {
      r.Kind = i % 50 == 0 ? ktShift : ktNormal;
      r.Captions = {std::string(static_cast<size_t>(1 + i % 3), static_cast<char>('a' + i % 26)),
                    std::string(static_cast<size_t>(1 + (i + 1) % 3), static_cast<char>('A' + i % 26)),
                    std::string(1, static_cast<char>(0xC0 + i % 32))};
      r.Values = {r.Captions[0], r.Captions[1], ""};
      r.Left = (i % 400) * 8;
      r.Top = (i / 400) * 8;
      r.FontName = "MS Sans Serif";
      r.FontSize = 8;
      WriteKeyRecord(writer, r);
    }
    writer.WriteListEnd();
  }
  return out.Bytes();
}

struct TPlainKey {
  std::string Captions[3], Values[3];
  int Kind = 0, Left = 0, Top = 0, Width = 8, Height = 8;
  bool Visible = true, Enabled = true;
  std::string FontName;
  int FontSize = 8, FontColor = 0, FontStyle = 0;
};

struct TPerKey {
  double Plain, Key, Control;  // bytes a key
};

TPerKey Measure(int count) {
  const std::string bytes = LayoutBytes(count);
  // Blocks that the pool kept from an earlier keyboard would hide what the
  // new controls take.
  TBlockPool::Components().Trim();
  TPerKey per{};
  {
    const double before = HeapInUse();
    std::vector<std::unique_ptr<TPlainKey>> plain;
    plain.reserve(static_cast<size_t>(count));
    for (const TKeyRecord& r : ReadKeyRecords(bytes)) {
      auto key = std::make_unique<TPlainKey>();
      for (int level = 0; level < 3; ++level) {
        key->Captions[level] = r.Captions[static_cast<size_t>(level)];
        key->Values[level] = r.Values[static_cast<size_t>(level)];
      }
      key->FontName = r.FontName;
      plain.push_back(std::move(key));
    }
    per.Plain = (HeapInUse() - before) / count;
  }
  TTastora keyboard(nullptr);
  const double before = HeapInUse();
  {
    TMemoryStream in(bytes);
    TReader reader(in, TFiler::kDefaultBufferSize);
    keyboard.Keys()->LoadKeys(reader);
  }
  const double keys = HeapInUse();
  keyboard.ReCreateKeys();
  per.Key = (keys - before) / count;
  per.Control = (HeapInUse() - keys) / count;
  return per;
}

}  // namespace

int main(int argc, char** argv) {
  tastora::RegisterRunClasses();
  bench::RunAndReport(argc, argv);
  // First, while the heap is fresh, the whole process with a million keys
  // read and shown: what a user of such a layout sees in top.
  const double start = ResidentMb();
  {
    TTastora keyboard(nullptr);
    TMemoryStream in(LayoutBytes(1000000));
    {
      TReader reader(in, TFiler::kDefaultBufferSize);
      keyboard.Keys()->LoadKeys(reader);
    }
    in.Clear();
    keyboard.ReCreateKeys();
    const double mb = ResidentMb();
    std::printf("resident with a 1,000,000-key layout on a keyboard: %.0f MB (%.0f MB before)\n", mb, start);
    bench::ReportFigure("keyboard_1m_keys_resident_mb", mb, "MB", "<=", kResidentTargetMb);
  }
  for (int count : {1000, 100000, 1000000}) {
    const TPerKey per = Measure(count);
    std::printf("%d keys: %.0f bytes a key in the collection, %.0f a key control; a plain object %.0f\n", count,
                per.Key, per.Control, per.Plain);
    const std::string n = std::to_string(count);
    bench::ReportFigure("key_bytes_" + n, per.Key, "B", "<=", kKeyTarget);
    bench::ReportFigure("key_bytes_vs_plain_object_" + n, per.Key / per.Plain, "x", "<=", kKeyTarget / per.Plain);
    bench::ReportFigure("key_control_bytes_" + n, per.Control, "B", "<=", kControlTarget);
  }
  bench::PrintFigures();
  return 0;
}
