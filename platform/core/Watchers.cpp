/*
 * Ties watchers and the watched list together with pointers both ways, which either side's
 * destructor clears, and keeps the list stable while callbacks change it.
 */
#include "tastora/platform/core/Watchers.h"

#include <algorithm>

namespace tastora {

void TWatcher::Watch(TWatchers* watchers) {
  if (watchers == FWatched) return;
  if (FWatched != nullptr) FWatched->Remove(this);
  FWatched = watchers;
  if (watchers != nullptr) watchers->FWatchers.push_back(this);
}

TWatchers::~TWatchers() {
  for (TWatcher* watcher : FWatchers)
    if (watcher != nullptr) watcher->FWatched = nullptr;
}

void TWatchers::Remove(TWatcher* watcher) {
  auto at = std::find(FWatchers.begin(), FWatchers.end(), watcher);
  if (at == FWatchers.end()) return;
  // While the watchers are told, the list keeps its places.
  if (FNotifying > 0) *at = nullptr;
  else FWatchers.erase(at);
}

void TWatchers::Notify() {
  ++FNotifying;
  // Goes by index and rereads the size, because a callback may attach a watcher and make the
  // vector reallocate.
  for (size_t i = 0; i < FWatchers.size(); ++i)
    if (TWatcher* watcher = FWatchers[i]; watcher != nullptr) watcher->FChanged();
  // Only the outermost of nested calls drops the emptied places.
  if (--FNotifying == 0) FWatchers.erase(std::remove(FWatchers.begin(), FWatchers.end(), nullptr), FWatchers.end());
}

}  // namespace tastora
