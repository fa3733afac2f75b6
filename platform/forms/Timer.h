#pragma once

#include <cstdint>
#include <functional>

#include "tastora/platform/core/Component.h"
#include "tastora/platform/core/Export.h"
#include "tastora/platform/graphics/Font.h"

TASTORA_API_BEGIN

namespace tastora {

/// Raises OnTimer every Interval milliseconds while it is enabled. The
/// application's event loop fires the timers that are due and sleeps until
/// the next one; the clock can be replaced, so that a timer runs without a
/// loop and without waiting.
class TTimer : public TComponent {
  TASTORA_CLASS(TTimer, TComponent)
 public:
  /// Enabled, every 1000 milliseconds, with no handler yet; owner frees it.
  explicit TTimer(TComponent* owner);
  ~TTimer() override;

  ///@{
  /// Milliseconds between two events; 0 stops the timer. Setting it starts
  /// the count again.
  uint32_t Interval() const { return FInterval; }
  void SetInterval(uint32_t value);
  ///@}
  ///@{
  /// Whether the timer counts (true by default); enabling it starts the
  /// count of the interval from now.
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool value);
  ///@}
  /// A timer runs while it is enabled, has an interval and a handler.
  bool Running() const { return FEnabled && FInterval > 0 && static_cast<bool>(OnTimer); }
  /// Starts the count of the interval again from now.
  void Restart();

  /// Raised each time the interval has passed, by the application's loop
  /// (or FireDue); the sender is the timer.
  TNotifyEvent OnTimer;

  // The loop's side. Milliseconds of the clock.
  /// A clock: milliseconds from any fixed start.
  using TClock = std::function<int64_t()>;
  /// The clock's time now, in milliseconds.
  static int64_t Now();
  /// Replaces the clock (a steady clock by default); returns the old one.
  static TClock SetClock(TClock clock);
  /// Raises OnTimer of every running timer that is due at now; each is then
  /// due again one interval later. A handler may free or stop any timer.
  static void FireDue(int64_t now);
  /// Milliseconds from now until the next running timer is due (0 when one
  /// is due already), or -1 when no timer runs.
  static int64_t TimeToNext(int64_t now);

 private:
  uint32_t FInterval = 1000;
  bool FEnabled = true;
  int64_t FDue = 0;
};

}  // namespace tastora

TASTORA_API_END
