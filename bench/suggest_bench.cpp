// The suggestion bar's cost per keystroke against a plain tap into the same
// memo, the English model's loading time and memory, and the keystrokes
// the suggestions save on English prose that no dictionary or test holds
// (a licence text of the system's), and on one text in each language of
// the bar (man-db's manual of man, in its translations).

#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/Figures.h"
#include "tastora/platform/controls/Memo.h"
#include "tastora/platform/controls/NewControl.h"
#include "tastora/platform/forms/Form.h"
#include "tastora/runtime/RunClasses.h"
#include "tastora/runtime/keyboard/KeyTaps.h"
#include "tastora/runtime/keyboard/Tastora.h"
#include "tastora/runtime/layouts/ShippedLayouts.h"
#include "tastora/runtime/suggest/SuggestLanguages.h"
#include "tastora/runtime/suggest/TastoraSuggestions.h"
#include "tastora/runtime/suggest/TypingEvaluation.h"

using namespace tastora;

namespace {

constexpr const char* kProse = "/usr/share/common-licenses/GPL-3";

// One text in each language: the same manual, translated by man-db's
// translators, so that the languages are compared on like prose.
// Typos are weighed on the language's own layout, as the bar does.
struct TSample {
  const char* Language;
  const char* Page;
  const char* Layout;
};
constexpr TSample kSamples[] = {
    {"en", "/usr/share/man/man1/man.1.gz", "us-qwerty"},    {"de", "/usr/share/man/de/man1/man.1.gz", "de-qwertz"},
    {"fr", "/usr/share/man/fr/man1/man.1.gz", "fr-azerty"}, {"es", "/usr/share/man/es/man1/man.1.gz", "es"},
    {"it", "/usr/share/man/it/man1/man.1.gz", "it"},        {"pt", "/usr/share/man/pt/man1/man.1.gz", "pt"},
    {"pl", "/usr/share/man/pl/man1/man.1.gz", "pl"},        {"nl", "/usr/share/man/nl/man1/man.1.gz", "nl"},
    {"sv", "/usr/share/man/sv/man1/man.1.gz", "se"},        {"ru", "/usr/share/man/ru/man1/man.1.gz", "ru"},
};

// Where the letters of a shipped layout stand; without a layout (one the
// code page cannot hold) every two letters are equally far.
TKeyCloseness LayoutCloseness(const std::string& layout) {
  TForm form(nullptr);
  auto* keyboard = NewControl<TTastora>(form, alClient);
  try {
    LoadShippedLayout(*keyboard, layout);
  } catch (const Exception& e) {
    std::printf("typos weighed without a layout: %s\n", e.Message().c_str());
    return {};
  }
  return TKeyCloseness(*keyboard->Keys());
}

std::string ReadText(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A manual page as man shows it, plain text without hyphenation; empty
// when the page or man is missing.
std::string RenderedPage(const std::string& page) {
  std::FILE* in = std::fopen(page.c_str(), "rb");
  if (in == nullptr) return "";
  std::fclose(in);
  std::string command = "MANWIDTH=2000 man --nh --nj -E UTF-8 -l '" + page + "' 2>/dev/null | col -bx";
  std::FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return "";
  std::string text;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
  pclose(pipe);
  return text;
}

// The keystrokes saved on each language's text, learning as it types and
// not; a language without its text or its dictionary says so.
void ReportLanguages() {
  for (const TSample& sample : kSamples) {
    std::string text = RenderedPage(sample.Page);
    std::string name = std::string("keystroke_saving_rate_man_page_") + sample.Language;
    if (text.empty()) {
      std::printf("skipped %s: no %s (man-db's manual page, or man itself, is not installed)\n", name.c_str(),
                  sample.Page);
      continue;
    }
    std::shared_ptr<const TLanguageData> data;
    try {
      data = TLanguageData::Of(sample.Language);
    } catch (const ESuggestError& e) {
      std::printf("skipped %s: %s\n", name.c_str(), e.Message().c_str());
      continue;
    }
    TWordPredictor learning(data), fresh(data);
    TKeyCloseness closeness = LayoutCloseness(sample.Layout);
    learning.SetKeyCloseness(closeness);
    fresh.SetKeyCloseness(closeness);
    TTypingEvaluation learned = EvaluateTyping(learning, text, 3, true);
    TTypingEvaluation unlearned = EvaluateTyping(fresh, text, 3, false);
    bench::ReportFigure(name + "_percent", 100.0 * learned.SavingRate(), "%", ">=", 35.0);
    bench::ReportFigure(name + "_unlearned_percent", 100.0 * unlearned.SavingRate(), "%", ">=", 35.0);
    bench::ReportFigure(std::string("suggestions_p99_ms_man_page_") + sample.Language, learned.P99Milliseconds, "ms",
                        "<=", 2.0);
  }
}

// Resident memory of the process, in bytes.
double ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * 4096.0;
}

double Milliseconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

// A US keyboard typing into a memo, with or without the bar above it.
struct TTypingForm {
  explicit TTypingForm(bool withBar) : Form(nullptr) {
    Form.SetBounds(0, 0, 1000, 400);
    Memo = NewControl<TMemo>(Form, alTop);
    if (withBar) Bar = NewControl<TTastoraSuggestions>(Form, alTop);
    Keyboard = NewControl<TTastora>(Form, alClient);
    LoadShippedLayout(*Keyboard, "us-qwerty");
    Keyboard->SetLinkedControl(Memo);
    if (Bar != nullptr) {
      Bar->SetKeyboard(Keyboard);
      Bar->SetLanguage("en");
      Bar->SetLearning(false);
    }
    Form.Show();
    for (const char* caption : {"t", "h", "e", "q", "u", "i", "c", "k", " "})
      Keys.push_back(FindKeyByCaption(*Keyboard, caption)->Control);
  }
  // One keystroke of "the quick " after another; the bar looks after each.
  void Tap(size_t i) {
    Keyboard->KeyClick(Keys[i % Keys.size()]);
    if (Bar != nullptr) Bar->Refresh();
  }
  TForm Form;
  TMemo* Memo = nullptr;
  TTastoraSuggestions* Bar = nullptr;
  TTastora* Keyboard = nullptr;
  std::vector<TKeyControl*> Keys;
};

void BM_PlainTap(benchmark::State& state) {
  TTypingForm form(false);
  size_t i = 0;
  for (auto _ : state) form.Tap(i++);
}
BENCHMARK(BM_PlainTap);

void BM_TapWithSuggestions(benchmark::State& state) {
  TTypingForm form(true);
  size_t i = 0;
  for (auto _ : state) form.Tap(i++);
}
BENCHMARK(BM_TapWithSuggestions);

// Reading the model's files whole, the baseline of loading it.
void BM_ReadModelFiles(benchmark::State& state) {
  for (auto _ : state) {
    size_t bytes = ReadText("/usr/share/hunspell/en_US.dic").size() + ReadText("/usr/share/hunspell/en_US.aff").size() +
                   ReadText("/usr/share/presage/database_en.db").size();
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_ReadModelFiles)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  RegisterRunClasses();
  // The first start builds the model from Debian's files and keeps it in
  // the cache (a cache of the bench's own, in a process of its own, so that
  // its memory does not count below); later starts map it. Each is measured
  // first thing, while nothing else is in memory.
  char cache[] = "/tmp/tastora-bench-XXXXXX";
  ::setenv("XDG_CACHE_HOME", ::mkdtemp(cache), 1);
  double built[2] = {0, 0};
  int pipeEnds[2];
  if (::pipe(pipeEnds) == 0) {
    if (pid_t child = ::fork(); child == 0) {
      double before = ResidentBytes();
      auto start = std::chrono::steady_clock::now();
      TLanguageData data(*FindSuggestLanguage("en"));
      double figures[2] = {Milliseconds(start), (ResidentBytes() - before) / (1024.0 * 1024.0)};
      ssize_t written = ::write(pipeEnds[1], figures, sizeof(figures));
      ::_exit(written == sizeof(figures) ? 0 : 1);
    } else if (child > 0) {
      if (::read(pipeEnds[0], built, sizeof(built)) != sizeof(built)) built[0] = built[1] = 0;
      ::waitpid(child, nullptr, 0);
    }
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
  }
  double before = ResidentBytes();
  auto start = std::chrono::steady_clock::now();
  auto english = TLanguageData::Of("en");
  double loadMs = Milliseconds(start);
  double loadMb = (ResidentBytes() - before) / (1024.0 * 1024.0);
  const bool mapped = english->FromCache();

  bench::RunAndReport(argc, argv);

  // Each keystroke's suggestions on prose, one by one (about 20000 lists),
  // for the 99th percentile and the slowest, against the mean plain tap of
  // the same run; typos weighed on the US keys, as the bar above them does.
  TWordPredictor predictor(english);
  predictor.SetKeyCloseness(LayoutCloseness("us-qwerty"));
  TTypingEvaluation prose = EvaluateTyping(predictor, ReadText(kProse), 3, true);
  TWordPredictor fresh(english);
  fresh.SetKeyCloseness(LayoutCloseness("us-qwerty"));
  TTypingEvaluation unlearned = EvaluateTyping(fresh, ReadText(kProse), 3, false);
  double tapMs = bench::SecondsOf("BM_PlainTap") * 1000.0;
  double withBarMs = bench::SecondsOf("BM_TapWithSuggestions") * 1000.0;

  bench::ReportFigure("suggestions_p99_ms_per_keystroke", prose.P99Milliseconds, "ms", "<=", 2.0);
  bench::ReportFigure("suggestions_p99_vs_plain_tap", prose.P99Milliseconds / tapMs, "x", "<=", 2.0 / tapMs);
  bench::ReportFigure("suggestions_p99_ms_per_keystroke_unlearned", unlearned.P99Milliseconds, "ms", "<=", 2.0);
  bench::ReportFigure("suggestions_slowest_ms_per_keystroke", prose.WorstMilliseconds, "ms", "<=", 2.0);
  bench::ReportFigure("tap_with_suggestions_vs_plain_tap", withBarMs / tapMs, "x", "<=", 2.0 / tapMs);
  std::printf("english model: built in %.1f ms (%.1f MB), then %s in %.1f ms (%.1f MB)\n", built[0], built[1],
              mapped ? "mapped from the cache" : "built again", loadMs, loadMb);
  bench::ReportFigure("english_model_build_ms", built[0], "ms", "<=", 200.0);
  bench::ReportFigure("english_model_build_resident_mb", built[1], "MB", "<=", 60.0);
  bench::ReportFigure("english_model_load_ms", loadMs, "ms", "<=", 200.0);
  bench::ReportFigure("english_model_load_vs_reading_its_files", loadMs / (bench::SecondsOf("BM_ReadModelFiles") * 1000.0),
                      "x", "<=", 200.0 / (bench::SecondsOf("BM_ReadModelFiles") * 1000.0));
  bench::ReportFigure("english_model_resident_mb", loadMb, "MB", "<=", 60.0);
  bench::ReportFigure("keystroke_saving_rate_gpl3_percent", 100.0 * prose.SavingRate(), "%", ">=", 35.0);
  bench::ReportFigure("keystroke_saving_rate_gpl3_unlearned_percent", 100.0 * unlearned.SavingRate(), "%", ">=", 35.0);
  ReportLanguages();
  std::error_code error;
  std::filesystem::remove_all(cache, error);
  bench::PrintFigures();
  return 0;
}
