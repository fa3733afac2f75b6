#pragma once

#include "tastora/platform/core/Export.h"
#include "tastora/platform/designtime/PropertyEditor.h"

TASTORA_API_BEGIN

namespace tastora {

/// The editor of a keyboard's Keys property. The inspector shows
/// "TKeyCollection" and a button; Edit opens the layout dialog on the
/// keyboard's own collection and then writes the same collection back, so
/// that the keyboard rebuilds its key controls and the designer stores the
/// edited layout with the form.
class TLayoutProperty : public TPropertyEditor {
  TASTORA_CLASS(TLayoutProperty, TPropertyEditor)
 public:
  using TPropertyEditor::TPropertyEditor;

  void Edit() override;
  // Only paDialog.
  TPropertyAttributes GetAttributes() override;
  /// "TKeyCollection", whatever the collection holds.
  std::string GetValue() override;
};

}  // namespace tastora

TASTORA_API_END
