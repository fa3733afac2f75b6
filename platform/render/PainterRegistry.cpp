#include "tastora/platform/render/PainterRegistry.h"

#include <unordered_map>

namespace tastora {

namespace {
struct TPainterEntry {
  TPainter Painter;
  TPaintCover Cover;
};

// Filled by the registration of the platform and of the packages, read
// while drawing; all on the one user-interface thread.
std::unordered_map<const TClassInfo*, TPainterEntry>& Painters() {
  static std::unordered_map<const TClassInfo*, TPainterEntry> painters;
  return painters;
}

const TPainterEntry* FindEntry(const TClassInfo& cls) {
  const auto& painters = Painters();
  for (const TClassInfo* c = &cls; c != nullptr; c = c->Parent()) {
    auto it = painters.find(c);
    if (it != painters.end()) return &it->second;
  }
  return nullptr;
}
}  // namespace

void RegisterPainter(const TClassInfo& cls, TPainter painter, TPaintCover cover) {
  Painters()[&cls] = {painter, cover};
}

TPainter FindPainter(const TClassInfo& cls) {
  const TPainterEntry* entry = FindEntry(cls);
  return entry != nullptr ? entry->Painter : nullptr;
}

bool PaintsWhole(const TClassInfo& cls) {
  const TPainterEntry* entry = FindEntry(cls);
  return entry != nullptr && entry->Cover == TPaintCover::Whole;
}

}  // namespace tastora
