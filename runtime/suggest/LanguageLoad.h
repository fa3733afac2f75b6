#pragma once
// A language's words read on a thread of their own, so that a window shows
// before they are there: reading the English dictionary and counts takes
// longer than drawing the first frame.

#include <future>
#include <memory>
#include <string>

#include "tastora/platform/core/Export.h"
#include "tastora/runtime/suggest/LanguageData.h"

TASTORA_API_BEGIN

namespace tastora {

/// One language's data (TLanguageData::Of) being read on another thread;
/// the thread that started it takes the finished data.
class TLanguageLoad {
 public:
  /// Starts reading the language of that code.
  explicit TLanguageLoad(std::string code);
  /// Waits for the reading to end: the thread never outlives its load.
  ~TLanguageLoad();
  TLanguageLoad(const TLanguageLoad&) = delete;
  TLanguageLoad& operator=(const TLanguageLoad&) = delete;

  /// The language's code, as given.
  const std::string& Code() const { return FCode; }
  /// Whether the data is read (or failed), so that Take does not wait.
  bool Ready() const;
  /// The data, waiting for it if need be; raises what reading raised (an
  /// ESuggestError naming what is missing). Only once.
  std::shared_ptr<const TLanguageData> Take();

 private:
  std::string FCode;
  std::future<std::shared_ptr<const TLanguageData>> FData;
};

}  // namespace tastora

TASTORA_API_END
