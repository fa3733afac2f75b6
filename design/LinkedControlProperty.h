#pragma once

#include "tastora/platform/core/Export.h"
#include "tastora/platform/designtime/PropertyEditors.h"

TASTORA_API_BEGIN

namespace tastora {

/// The editor of a keyboard's LinkedControl: the value list holds the edit
/// boxes and memos of the form, what a keyboard types into. Any other
/// window control of the form is still taken when its name is typed.
class TLinkedControlProperty : public TComponentProperty {
  TASTORA_CLASS(TLinkedControlProperty, TComponentProperty)
 public:
  using TComponentProperty::TComponentProperty;

  std::vector<std::string> GetValues() override;
};

}  // namespace tastora

TASTORA_API_END
