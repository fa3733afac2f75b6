#include "tastora/platform/forms/ScanTimer.h"

#include <utility>

#include "tastora/platform/forms/Timer.h"

namespace tastora {

TScanTimer::TScanTimer(std::function<void()> due) : FDue(std::move(due)) {}

TScanTimer::~TScanTimer() = default;

void TScanTimer::Wait(uint32_t delay) {
  if (delay == 0) {
    Stop();
    return;
  }
  if (!FTimer) {
    FTimer = std::make_unique<TTimer>(nullptr);
    // The handler may stop or free the timer: it calls a copy.
    FTimer->OnTimer = TNotifyEvent::Function([this](TObject*) {
      std::function<void()> due = FDue;
      due();
    });
  }
  FTimer->SetInterval(delay);
}

void TScanTimer::Stop() { FTimer.reset(); }

}  // namespace tastora
