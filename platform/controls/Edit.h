#pragma once

#include "tastora/platform/controls/CustomEdit.h"
#include "tastora/platform/core/Export.h"

TASTORA_API_BEGIN

namespace tastora {

/// A one-line edit box.
class TEdit : public TCustomEdit {
  TASTORA_CLASS(TEdit, TCustomEdit)
 public:
  /// 121 x 21 pixels, white, a sunken border.
  explicit TEdit(TComponent* owner);
};

}  // namespace tastora

TASTORA_API_END
