#pragma once
// A clock of the test's own for the platform's timers: time passes only
// when the test says so, and each timer fires when it is due on the way.

#include <cstdint>

#include "tastora/platform/forms/Timer.h"

class TTestClock {
 public:
  TTestClock() : FOld(tastora::TTimer::SetClock([this] { return FNow; })) {}
  ~TTestClock() { tastora::TTimer::SetClock(FOld); }
  TTestClock(const TTestClock&) = delete;
  TTestClock& operator=(const TTestClock&) = delete;

  int64_t Now() const { return FNow; }
  // Lets ms milliseconds pass, firing each timer when it is due.
  void Advance(int64_t ms) {
    int64_t end = FNow + ms;
    for (;;) {
      int64_t wait = tastora::TTimer::TimeToNext(FNow);
      if (wait < 0 || FNow + wait > end) break;
      FNow += wait;
      tastora::TTimer::FireDue(FNow);
    }
    FNow = end;
  }

 private:
  int64_t FNow = 1000;
  tastora::TTimer::TClock FOld;
};
