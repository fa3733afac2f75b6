#pragma once
// Benchmark figures. Each program registers Google Benchmark cases, runs
// them with RunAndReport, and turns the measured times into figures: each
// a ratio to a baseline case measured in the same run, printed last as
//   figure NAME VALUE UNIT target OP VALUE met|missed

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace tastora::bench {

// Runs every registered case (console output as usual) and keeps each
// case's real time per iteration, in seconds.
void RunAndReport(int argc, char** argv);
// Seconds per iteration of the case of that name (as Google Benchmark
// names it, for example "BM_Resize/10000"); raises if it did not run.
double SecondsOf(const std::string& caseName);

// Records a figure; op is "<=" or ">=".
void ReportFigure(const std::string& name, double value, const std::string& unit, const std::string& op,
                  double target);
// Prints every recorded figure, one line each.
void PrintFigures();

// The value below which the share p (0 to 1) of the values lie; 0 for none.
double Percentile(std::vector<double> values, double p);

}  // namespace tastora::bench
