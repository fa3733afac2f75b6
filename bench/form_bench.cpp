// Loading a host form whose keyboard holds 100 keys, controls included,
// against reading the same keys with LoadKeys alone.

#include <memory>
#include <string>

#include "bench/Figures.h"
#include "tastora/platform/controls/Panel.h"
#include "tastora/platform/streaming/FormStream.h"
#include "tastora/runtime/RunClasses.h"
#include "tastora/runtime/keyboard/Tastora.h"

using namespace tastora;

namespace {

// Serialises the same 100 keys in two ways, as a bare key list and inside a whole host form, and
// times reading each back. FillKeys supplies both, so the two loads differ only in what the form
// adds around the keys. The bytes are made once before each timed loop, and main divides the two
// times after the run.
constexpr int kKeys = 100;

void FillKeys(TKeyCollection& keys) {
  for (int i = 0; i < kKeys; ++i) {
    auto* key = new TKey(ktNormal);
    std::string c(1, static_cast<char>('a' + i % 26));
    key->SetKeyCaption(klNormal, c);
    key->SetKeyCaption(klShift, std::string(1, static_cast<char>('A' + i % 26)));
    key->SetKeyValue(klNormal, c);
    key->SetKeyValue(klShift, std::string(1, static_cast<char>('A' + i % 26)));
    // Fifteen keys to a row, 8 units apart: key 99 lands at left 72, top 48.
    key->SetLeft((i % 15) * 8);
    key->SetTop((i / 15) * 8);
    keys.AddKey(key);
  }
}

// The host form: a panel holding the keyboard and the control it types into.
std::string HostForm() {
  TPanel form(nullptr);
  form.SetName("Form1");
  auto* edit = new TPanel(&form);
  edit->SetName("Edit1");
  edit->SetParent(&form);
  auto* keyboard = new TTastora(&form);
  keyboard->SetName("Tastora1");
  keyboard->SetParent(&form);
  keyboard->SetBounds(0, 40, 1200, 320);
  keyboard->SetLinkedControl(edit);
  FillKeys(*keyboard->Keys());
  return WriteRootComponentToBytes(form);
}

std::string KeysItems() {
  TKeyCollection keys;
  FillKeys(keys);
  TMemoryStream stream;
  {
    // The inner block destroys the writer before the stream's bytes are taken.
    TWriter writer(stream);
    keys.WriteKeys(writer);
  }
  return stream.Bytes();
}

void BM_LoadKeys(benchmark::State& state) {
  const std::string items = KeysItems();
  for (auto _ : state) {
    TKeyCollection keys;
    TMemoryStream stream(items);
    TReader reader(stream);
    keys.LoadKeys(reader);
    benchmark::DoNotOptimize(keys.GetCount());
  }
}
BENCHMARK(BM_LoadKeys);

void BM_LoadHostForm(benchmark::State& state) {
  const std::string form = HostForm();
  for (auto _ : state) {
    TMemoryStream stream(form);
    // The form is freed at the end of each round, so the time covers tearing it down as well as
    // reading it, just as BM_LoadKeys includes destroying its collection.
    std::unique_ptr<TComponent> root(ReadRootComponent(stream));
    benchmark::DoNotOptimize(root->ComponentCount());
  }
}
BENCHMARK(BM_LoadHostForm);

}  // namespace

int main(int argc, char** argv) {
  tastora::RegisterRunClasses();
  bench::RunAndReport(argc, argv);
  double ratio = bench::SecondsOf("BM_LoadHostForm") / bench::SecondsOf("BM_LoadKeys");
  // Both loads hold kKeys keys, so the ratio of the whole times is also the ratio per key.
  bench::ReportFigure("host_form_load_per_key_vs_load_keys", ratio, "x", "<=", 2.0);
  bench::PrintFigures();
  return 0;
}
