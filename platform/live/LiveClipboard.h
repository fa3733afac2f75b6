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
  std::string Text() const override;
  void SetText(const std::string& utf8) override;
};

}  // namespace tastora

TASTORA_API_END
