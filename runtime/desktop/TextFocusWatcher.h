#pragma once
// Whether a text that can be edited has the focus on the desktop, as the
// applications tell the accessibility bus (AT-SPI): what shows and hides an
// on-screen keyboard by itself.

#include <cstdint>
#include <functional>
#include <memory>

#include "tastora/platform/core/Export.h"
#include "tastora/runtime/desktop/DesktopOutput.h"

TASTORA_API_BEGIN

namespace tastora {

/// Follows the focus of the desktop's applications through the session's
/// accessibility bus. A focused object that can be edited (an entry, a text
/// view, a terminal) counts as text; anything else that takes the focus
/// does not. Applications that do not report to the bus go unseen.
class TTextFocusWatcher {
 public:
  /// Turns the session's accessibility on, so that the applications that
  /// report only then (Qt, Chromium) do, and connects to its bus. Raises
  /// EDesktopOutput saying why when there is none (no session bus).
  TTextFocusWatcher();
  ~TTextFocusWatcher();
  TTextFocusWatcher(const TTextFocusWatcher&) = delete;
  TTextFocusWatcher& operator=(const TTextFocusWatcher&) = delete;

  /// Handles what the bus sent, without waiting; when the focus went to a
  /// text from something else, or back, calls changed with whether a text
  /// has it now.
  void Poll(const std::function<void(bool text)>& changed);
  /// How often the focus went to another object so far, text or not, as
  /// the last Poll heard: a change tells that what was typed before no
  /// longer stands before the caret.
  uint64_t Moves() const;
  /// Whether the object that has the focus is a password text (one whose
  /// characters do not show).
  bool Password() const;

 private:
  struct TImpl;
  std::unique_ptr<TImpl> F;
};

}  // namespace tastora

TASTORA_API_END
