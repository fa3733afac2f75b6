#pragma once
// Helpers that follow an object's changes beside its events, which stay the
// application's: a suggestion bar follows the edit it completes and the
// keyboard it sits on. The object keeps a TWatchers and notifies it after
// every change; a TWatcher attached to it is told. Either side may be freed
// first.

#include <functional>
#include <vector>

#include "tastora/platform/core/Export.h"

TASTORA_API_BEGIN

namespace tastora {

class TWatchers;

/// One helper's attachment: changed runs after every change of what it
/// watches.
class TWatcher {
 public:
  explicit TWatcher(std::function<void()> changed) : FChanged(std::move(changed)) {}
  ~TWatcher() { Watch(nullptr); }
  TWatcher(const TWatcher&) = delete;
  TWatcher& operator=(const TWatcher&) = delete;

  /// Follows watchers from now on (nil: nothing).
  void Watch(TWatchers* watchers);
  TWatchers* Watched() const { return FWatched; }

 private:
  friend class TWatchers;
  std::function<void()> FChanged;
  TWatchers* FWatched = nullptr;
};

/// The watchers of one object.
class TWatchers {
 public:
  TWatchers() = default;
  ~TWatchers();
  TWatchers(const TWatchers&) = delete;
  TWatchers& operator=(const TWatchers&) = delete;

  /// Tells every watcher, in the order they came. A watcher may stop
  /// watching, or free another, meanwhile: a watcher gone is not told. None
  /// may free the object watched.
  void Notify();

 private:
  friend class TWatcher;
  void Remove(TWatcher* watcher);

  std::vector<TWatcher*> FWatchers;
  int FNotifying = 0;
};

}  // namespace tastora

TASTORA_API_END
