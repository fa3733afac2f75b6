#pragma once
// TEdit: a one-line edit box.

#include "tastora/platform/controls/CustomEdit.h"

namespace tastora {

class TEdit : public TCustomEdit {
  TASTORA_CLASS(TEdit, TCustomEdit)
 public:
  // 121 x 21 pixels, white, a sunken border.
  explicit TEdit(TComponent* owner);
};

}  // namespace tastora
