#include "tastora/platform/input/EventErrors.h"

namespace tastora {

namespace {
TEventErrorHandler& Handler() {
  static TEventErrorHandler handler;
  return handler;
}
}  // namespace

TEventErrorHandler SetEventErrorHandler(TEventErrorHandler handler) {
  TEventErrorHandler previous = std::move(Handler());
  Handler() = std::move(handler);
  return previous;
}

bool HandlesEventErrors() { return static_cast<bool>(Handler()); }

bool ReportEventError(const std::exception& error) {
  // A copy: the handler may install another one while it reports.
  TEventErrorHandler handler = Handler();
  if (!handler) return false;
  handler(error);
  return true;
}

}  // namespace tastora
