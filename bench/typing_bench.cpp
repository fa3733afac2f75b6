// Scaling a keyboard, typing into a memo through a key click, and the
// Shift toggle, each against a baseline measured in the same run.

#include <memory>
#include <string>
#include <vector>

#include "bench/Figures.h"
#include "tastora/platform/controls/Memo.h"
#include "tastora/runtime/RunClasses.h"
#include "tastora/runtime/keyboard/Tastora.h"

using namespace tastora;

namespace {

// The baseline of the resize: four integers written into each of as many
// plain records, each on the heap and reached through a list, as key
// controls are.
struct TPlainRecord {
  int Left = 0, Top = 0, Width = 0, Height = 0;
};

void BM_PlainRecords(benchmark::State& state) {
  int n = static_cast<int>(state.range(0));
  std::vector<std::unique_ptr<TPlainRecord>> records;
  for (int i = 0; i < n; ++i) records.push_back(std::make_unique<TPlainRecord>());
  int round = 0;
  for (auto _ : state) {
    ++round;
    for (int i = 0; i < n; ++i) {
      TPlainRecord& r = *records[static_cast<size_t>(i)];
      r.Left = i * 38 + round;
      r.Width = 38 + round;
      r.Top = (i / 100) * 72 + round;
      r.Height = 72 + round;
    }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PlainRecords)->Arg(100)->Arg(10000);

// A grid of standard keys, 100 in a row.
void FillGrid(TTastora& keyboard, int count) {
  for (int i = 0; i < count; ++i) {
    auto* key = new TKey(ktNormal);
    key->SetKeyCaption(klNormal, "k");
    key->SetKeyCaption(klShift, "K");
    key->SetLeft((i % 100) * 8);
    key->SetTop((i / 100) * 8);
    keyboard.Keys()->AddKey(key);
  }
  keyboard.ReCreateKeys();
}

void BM_ResizeKeyboard(benchmark::State& state) {
  int n = static_cast<int>(state.range(0));
  TTastora keyboard(nullptr);
  FillGrid(keyboard, n);
  // Alternating sizes, so that every call moves every control.
  int widths[2] = {1280, 1000};
  int round = 0;
  for (auto _ : state) {
    keyboard.SetBounds(0, 0, widths[++round & 1], 400);  // Resize runs ResizeKeyboard
  }
}
BENCHMARK(BM_ResizeKeyboard)->Arg(100)->Arg(10000);

// A click on a character key, then on Backspace, into a memo whose caret
// stands in the middle of its text: the text keeps its length.
void BM_TypeIntoMemo(benchmark::State& state) {
  size_t bytes = static_cast<size_t>(state.range(0));
  TTastora keyboard(nullptr);
  auto* letter = new TKey(ktNormal);
  letter->SetKeyValue(klNormal, "x");
  auto* back = new TKey(ktBackspace);
  back->SetLeft(8);
  keyboard.Keys()->AddKey(letter);
  keyboard.Keys()->AddKey(back);
  keyboard.ReCreateKeys();
  TMemo memo(nullptr);
  std::string text;
  while (text.size() < bytes) text += "The quick brown fox jumps over the lazy dog.\r\n";
  text.resize(bytes);
  memo.SetText(text);
  memo.SetSelStart(static_cast<int>(bytes / 2));
  keyboard.SetLinkedControl(&memo);
  TKeyControl* letterControl = letter->Control;
  TKeyControl* backControl = back->Control;
  for (auto _ : state) {
    keyboard.KeyClick(letterControl);
    keyboard.KeyClick(backControl);
  }
  if (memo.GetTextLen() != static_cast<int>(bytes)) state.SkipWithError("the text changed its length");
}
BENCHMARK(BM_TypeIntoMemo)->Arg(1 << 10)->Arg(1 << 20);

// Shift on and off again on a keyboard of 100 character keys.
void BM_ShiftToggle(benchmark::State& state) {
  TTastora keyboard(nullptr);
  FillGrid(keyboard, 100);
  for (auto _ : state) {
    keyboard.SetShiftState();
    keyboard.SetShiftState();
  }
}
BENCHMARK(BM_ShiftToggle);

}  // namespace

int main(int argc, char** argv) {
  tastora::RegisterRunClasses();
  bench::RunAndReport(argc, argv);
  for (int n : {100, 10000}) {
    std::string arg = "/" + std::to_string(n);
    double ratio = bench::SecondsOf("BM_ResizeKeyboard" + arg) / bench::SecondsOf("BM_PlainRecords" + arg);
    bench::ReportFigure("resize_per_key_vs_plain_records_" + std::to_string(n), ratio, "x", "<=", 3.0);
  }
  double memo = bench::SecondsOf("BM_TypeIntoMemo/1048576") / bench::SecondsOf("BM_TypeIntoMemo/1024");
  bench::ReportFigure("key_click_into_memo_1mb_vs_1kb", memo, "x", "<=", 1.5);
  // Two passes over the keys per iteration, against one resize pass.
  double shift = bench::SecondsOf("BM_ShiftToggle") / 2 / bench::SecondsOf("BM_PlainRecords/100");
  bench::ReportFigure("shift_toggle_per_key_vs_plain_records", shift, "x", "<=", 10.0);
  bench::PrintFigures();
  return 0;
}
