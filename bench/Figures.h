#pragma once
// Benchmark figures: each a ratio to a baseline measured in the same run,
// printed at the end as
//   figure NAME VALUE UNIT target OP VALUE met|missed

#include <string>

namespace tastora::bench {

// Records a figure; op is "<=" or ">=".
void ReportFigure(const std::string& name, double value, const std::string& unit, const std::string& op,
                  double target);
// Prints every recorded figure, one line each.
void PrintFigures();

// Seconds per iteration of fn, measured as the best of a few repetitions
// of enough iterations to take about 20 ms.
template <class Fn>
double SecondsPerRun(Fn&& fn);

}  // namespace tastora::bench

#include <algorithm>
#include <chrono>

template <class Fn>
double tastora::bench::SecondsPerRun(Fn&& fn) {
  using clock = std::chrono::steady_clock;
  long iterations = 1;
  for (;;) {
    auto start = clock::now();
    for (long i = 0; i < iterations; ++i) fn();
    double elapsed = std::chrono::duration<double>(clock::now() - start).count();
    if (elapsed > 0.02 || iterations > (1L << 30)) break;
    iterations *= 2;
  }
  double best = 1e300;
  for (int rep = 0; rep < 5; ++rep) {
    auto start = clock::now();
    for (long i = 0; i < iterations; ++i) fn();
    best = std::min(best, std::chrono::duration<double>(clock::now() - start).count() / static_cast<double>(iterations));
  }
  return best;
}
