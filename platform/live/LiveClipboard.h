#pragma once

#include <string>

#include "tastora/platform/controls/Clipboard.h"
#include "tastora/platform/core/Export.h"

TASTORA_API_BEGIN

namespace tastora {

/// The desktop's clipboard, through SDL: what an edit copies can be pasted
/// in any other program, and the other way round.
class TLiveClipboard : public TClipboardStore {
 public:
  /// The desktop clipboard's text (UTF-8); "" when it holds none.
  std::string Text() const override;
  /// Puts utf8 on the desktop's clipboard.
  void SetText(const std::string& utf8) override;
};

}  // namespace tastora

TASTORA_API_END
