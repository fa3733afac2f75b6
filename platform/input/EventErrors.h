#pragma once
// Errors that leave the handlers of an input event. With no handler
// installed they pass to the code that dispatched the event; while a
// handler is installed (a modal form installs the application's standard
// error message), the dispatch reports them to it and goes on, so that the
// window stays open for the user.

#include <exception>
#include <functional>

#include "tastora/platform/core/Export.h"

TASTORA_API_BEGIN

namespace tastora {

using TEventErrorHandler = std::function<void(const std::exception& error)>;

/// Installs handler (empty: none) and returns the one it replaces.
TEventErrorHandler SetEventErrorHandler(TEventErrorHandler handler);
/// Whether a handler is installed.
bool HandlesEventErrors();
/// Reports error to the installed handler; false when none is installed.
bool ReportEventError(const std::exception& error);

/// Runs the handlers of one event: an error that leaves them goes to the
/// installed handler, or on to the caller when none is installed.
template <class F>
void DeliverEvent(F&& handlers) {
  if (!HandlesEventErrors()) {
    handlers();
    return;
  }
  try {
    handlers();
  } catch (const std::exception& error) {
    if (!ReportEventError(error)) throw;
  }
}

/// Installs a handler for one scope.
class TEventErrorScope {
 public:
  explicit TEventErrorScope(TEventErrorHandler handler) : FPrevious(SetEventErrorHandler(std::move(handler))) {}
  ~TEventErrorScope() { SetEventErrorHandler(std::move(FPrevious)); }
  TEventErrorScope(const TEventErrorScope&) = delete;
  TEventErrorScope& operator=(const TEventErrorScope&) = delete;

 private:
  TEventErrorHandler FPrevious;
};

}  // namespace tastora

TASTORA_API_END
