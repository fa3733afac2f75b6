#include "tastora/platform/forms/Timer.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace tastora {

namespace {
std::vector<TTimer*>& Timers() {
  static std::vector<TTimer*> timers;
  return timers;
}

int64_t SteadyMilliseconds() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

TTimer::TClock& Clock() {
  static TTimer::TClock clock = SteadyMilliseconds;
  return clock;
}

bool Registered(const TTimer* timer) {
  const auto& timers = Timers();
  return std::find(timers.begin(), timers.end(), timer) != timers.end();
}
}  // namespace

TTimer::TTimer(TComponent* owner) : TComponent(owner) {
  Timers().push_back(this);
  Restart();
}

TTimer::~TTimer() {
  auto& timers = Timers();
  timers.erase(std::remove(timers.begin(), timers.end(), this), timers.end());
}

void TTimer::SetInterval(uint32_t value) {
  FInterval = value;
  Restart();
}

void TTimer::SetEnabled(bool value) {
  if (value == FEnabled) return;
  FEnabled = value;
  if (value) Restart();
}

void TTimer::Restart() { FDue = Now() + FInterval; }

int64_t TTimer::Now() { return Clock()(); }

TTimer::TClock TTimer::SetClock(TClock clock) {
  TClock old = std::move(Clock());
  Clock() = clock ? std::move(clock) : TClock(SteadyMilliseconds);
  return old;
}

void TTimer::FireDue(int64_t now) {
  // The handlers may create and free timers: the due ones are listed first
  // and each is checked to be alive before it fires.
  std::vector<TTimer*> due;
  for (TTimer* timer : Timers())
    if (timer->Running() && timer->FDue <= now) due.push_back(timer);
  for (TTimer* timer : due) {
    if (!Registered(timer) || !timer->Running()) continue;
    // The next one is due an interval after this one was due, not after
    // the loop got to it, so that a wake-up's lateness does not add up
    // over a run of events (a key's repeat keeps its pace). A loop later
    // than a whole interval fires once and counts on from now.
    int64_t next = timer->FDue + timer->FInterval;
    timer->FDue = next > now ? next : now + timer->FInterval;
    TNotifyEvent handler = timer->OnTimer;
    handler(timer);
  }
}

int64_t TTimer::TimeToNext(int64_t now) {
  int64_t next = -1;
  for (const TTimer* timer : Timers()) {
    if (!timer->Running()) continue;
    int64_t wait = std::max<int64_t>(0, timer->FDue - now);
    if (next < 0 || wait < next) next = wait;
  }
  return next;
}

}  // namespace tastora
