#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "tastora/platform/core/Export.h"

TASTORA_API_BEGIN

namespace tastora {

class TTimer;

/// The one timer of a scanning: it waits for the highlight's next step, or
/// for the end of the pause after a choice. Waiting again replaces the wait
/// under way; while the highlight keeps moving, each step is due one whole
/// interval after the step before was due, not after its handler ran, so
/// that the highlight keeps its pace however late the loop is. The timer
/// is the platform's, on its replaceable clock.
class TScanTimer {
 public:
  /// Calls due each time a wait ends.
  explicit TScanTimer(std::function<void()> due);
  ~TScanTimer();
  TScanTimer(const TScanTimer&) = delete;
  TScanTimer& operator=(const TScanTimer&) = delete;

  /// Waits delay milliseconds from now, then every delay again until the
  /// next Wait or Stop; 0 stops.
  void Wait(uint32_t delay);
  /// No wait is under way any more.
  void Stop();

 private:
  std::function<void()> FDue;
  std::unique_ptr<TTimer> FTimer;
};

}  // namespace tastora

TASTORA_API_END
