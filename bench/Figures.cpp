#include "bench/Figures.h"

#include <cstdio>
#include <vector>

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
}  // namespace

void ReportFigure(const std::string& name, double value, const std::string& unit, const std::string& op,
                  double target) {
  All().push_back({name, unit, op, value, target});
}

void PrintFigures() {
  for (const auto& f : All()) {
    bool met = f.Op == "<=" ? f.Value <= f.Target : f.Value >= f.Target;
    std::printf("figure %s %.3f %s target %s %.3f %s\n", f.Name.c_str(), f.Value, f.Unit.c_str(), f.Op.c_str(),
                f.Target, met ? "met" : "missed");
  }
}

}  // namespace tastora::bench
