#include "tastora/platform/render/PainterRegistry.h"

#include <unordered_map>

namespace tastora {

namespace {
// Filled by the registration of the platform and of the packages, read
// while drawing; all on the one user-interface thread.
std::unordered_map<const TClassInfo*, TPainter>& Painters() {
  static std::unordered_map<const TClassInfo*, TPainter> painters;
  return painters;
}
}  // namespace

void RegisterPainter(const TClassInfo& cls, TPainter painter) { Painters()[&cls] = painter; }

TPainter FindPainter(const TClassInfo& cls) {
  const auto& painters = Painters();
  for (const TClassInfo* c = &cls; c != nullptr; c = c->Parent()) {
    auto it = painters.find(c);
    if (it != painters.end()) return it->second;
  }
  return nullptr;
}

}  // namespace tastora
