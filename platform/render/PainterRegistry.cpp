#include "tastora/platform/render/PainterRegistry.h"

#include <unordered_map>

namespace tastora {

namespace {
// Filled by static registrations before main, read while drawing; all on
// the one user-interface thread.
std::unordered_map<const TClassInfo*, TPainter>& Painters() {
  static std::unordered_map<const TClassInfo*, TPainter> painters;
  return painters;
}
}  // namespace

bool RegisterPainter(const TClassInfo& cls, TPainter painter) {
  Painters()[&cls] = painter;
  return true;
}

TPainter FindPainter(const TClassInfo& cls) {
  const auto& painters = Painters();
  for (const TClassInfo* c = &cls; c != nullptr; c = c->Parent()) {
    auto it = painters.find(c);
    if (it != painters.end()) return it->second;
  }
  return nullptr;
}

}  // namespace tastora
