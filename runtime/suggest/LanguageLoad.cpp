#include "tastora/runtime/suggest/LanguageLoad.h"

#include <chrono>

namespace tastora {

// Runs TLanguageData::Of on another thread and hands over its result or exception once.
TLanguageLoad::TLanguageLoad(std::string code)
    : FCode(std::move(code)), FData(std::async(std::launch::async, [code = FCode] { return TLanguageData::Of(code); })) {}

TLanguageLoad::~TLanguageLoad() {
  if (FData.valid()) FData.wait();
}

bool TLanguageLoad::Ready() const {
  // Take leaves the future invalid, and wait_for must not be called on that.
  return !FData.valid() || FData.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

std::shared_ptr<const TLanguageData> TLanguageLoad::Take() { return FData.get(); }

}  // namespace tastora
