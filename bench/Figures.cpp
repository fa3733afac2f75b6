/*
 * Runs the registered benchmark cases, keeps their times by name, and prints figures against their
 * targets. RunAndReport must come first, since its reporter fills the table that SecondsOf reads.
 * Figures are kept apart from the times, and PrintFigures shows them in the order they were
 * reported. Both stores last for the whole program and have no locking.
 */
#include "bench/Figures.h"

#include <unistd.h>

#include <cstdio>
#include <algorithm>
#include <map>
#include <stdexcept>
#include <vector>

#include "tastora/platform/core/LeakSuppressions.h"

TASTORA_LEAK_SUPPRESSIONS;

namespace tastora::bench {

namespace {

struct TFigure {
  std::string Name, Unit, Op;
  double Value, Target;
};

std::vector<TFigure>& All() {
  static std::vector<TFigure> figures;
  return figures;
}

std::map<std::string, double>& Times() {
  static std::map<std::string, double> times;
  return times;
}

// Shows the usual table and remembers each case's time.
class TCapturingReporter : public benchmark::ConsoleReporter {
 public:
  // Colours only on a terminal, so that piped output and the figure lines
  // that follow carry no escape codes.
  TCapturingReporter() : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_Color : OO_None) {}

  // Aggregates such as means, and runs without iterations, are left out. A total of 2 s over 1000
  // iterations is kept as 0.002, and a repeated name keeps its last run.
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& run : runs)
      if (run.run_type == Run::RT_Iteration && run.iterations > 0)
        Times()[run.benchmark_name()] = run.real_accumulated_time / static_cast<double>(run.iterations);
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

void RunAndReport(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  TCapturingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
}

double SecondsOf(const std::string& caseName) {
  auto it = Times().find(caseName);
  if (it == Times().end()) throw std::runtime_error("benchmark case did not run: " + caseName);
  return it->second;
}

void ReportFigure(const std::string& name, double value, const std::string& unit, const std::string& op,
                  double target) {
  All().push_back({name, unit, op, value, target});
}

void PrintFigures() {
  for (const auto& f : All()) {
    // Any op other than "<=" is compared as ">=".
    bool met = f.Op == "<=" ? f.Value <= f.Target : f.Value >= f.Target;
    std::printf("figure %s %.3f %s target %s %.3f %s\n", f.Name.c_str(), f.Value, f.Unit.c_str(), f.Op.c_str(),
                f.Target, met ? "met" : "missed");
  }
}

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  // With four values, p = 0.5 picks index 2, the third smallest. p = 1 gives 4, which the min
  // brings back to 3, the largest.
  return values[std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size())))];
}

}  // namespace tastora::bench
