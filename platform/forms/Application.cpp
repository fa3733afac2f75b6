#include "tastora/platform/forms/Application.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "tastora/platform/forms/ErrorMessage.h"
#include "tastora/platform/forms/Form.h"
#include "tastora/platform/forms/Timer.h"
#include "tastora/platform/input/Screen.h"

namespace tastora {

TApplication& Application() {
  static TApplication application;
  return application;
}

TEventSource* TApplication::SetEventSource(TEventSource* source) {
  TEventSource* old = FSource;
  FSource = source;
  return old;
}

void TApplication::HandleException(const std::exception& error) {
  if (OnException) {
    TExceptionEvent handler = OnException;
    handler(nullptr, error);
    return;
  }
  ShowErrorMessage(error);
}

void TApplication::FireTimers() {
  try {
    TTimer::FireDue(TTimer::Now());
    TCustomForm::ProcessReleasedForms();
  } catch (const std::exception& error) {
    HandleException(error);
  }
}

void TApplication::WaitForEvents(bool wait) {
  try {
    // The wait is reckoned after the windows are brought up to date: the
    // time that drawing takes counts towards the next timer, so that a
    // timer (a key's repeat) keeps its pace however long the frame took.
    if (FSource != nullptr) FSource->Update();
    int64_t next = TTimer::TimeToNext(TTimer::Now());
    int timeout = !wait ? 0 : next < 0 ? -1 : static_cast<int>(std::min<int64_t>(next, INT32_MAX));
    if (FSource != nullptr) {
      FSource->WaitAndHandle(timeout);
    } else if (timeout > 0) {
      // Nothing but timers can happen: sleep until the next one.
      std::this_thread::sleep_for(std::chrono::milliseconds(timeout));
    }
  } catch (const std::exception& error) {
    HandleException(error);
  }
}

void TApplication::HandleMessage(bool wait) {
  FireTimers();
  WaitForEvents(wait);
}

void TApplication::ProcessMessages() {
  FireTimers();
  WaitForEvents(false);
  FireTimers();
}

void TApplication::RunUntil(const std::function<bool()>& done) {
  for (;;) {
    // What a timer did may be what the caller waits for.
    FireTimers();
    if (FTerminated || done()) return;
    // Without a source and without timers nothing can ever change.
    if (FSource == nullptr && TTimer::TimeToNext(TTimer::Now()) < 0) return;
    WaitForEvents(true);
  }
}

bool TApplication::MainFormGone() const {
  return FMainForm == nullptr || !Screen().HasRoot(FMainForm) || !FMainForm->Visible();
}

void TApplication::Run() {
  if (FMainForm != nullptr && !FMainForm->Visible()) FMainForm->Show();
  RunUntil([this] { return MainFormGone(); });
  if (FSource != nullptr) FSource->Update();
}

}  // namespace tastora
