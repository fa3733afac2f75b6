#include "tastora/design/LayoutProperty.h"

#include <memory>

#include "tastora/design/LayoutF.h"
#include "tastora/runtime/keys/KeyCollection.h"

namespace tastora {

void TLayoutProperty::Edit() {
  TPropertyEditor::Edit();
  // The keyboard's own collection: the dialog changes its keys in place.
  auto* keys = GetOrdValue().As<TKeyCollection>();
  try {
    std::unique_ptr<TLayoutForm> dialog(new TLayoutForm(nullptr, keys));
    // Close button and close box end alike: there is nothing to cancel.
    dialog->ShowModal();
  } catch (...) {
    // Once the dialog ran, its keys may be gone: the keyboard's controls
    // must not go on pointing to them, whatever left the dialog.
    if (keys != nullptr) SetOrdValue(TOrdValue(static_cast<TPersistent*>(keys)));
    throw;
  }
  // The same reference: the keyboard rebuilds and rescales its controls.
  SetOrdValue(TOrdValue(static_cast<TPersistent*>(keys)));
}

TPropertyAttributes TLayoutProperty::GetAttributes() { return TPropertyAttributes{paDialog}; }

std::string TLayoutProperty::GetValue() { return "TKeyCollection"; }

}  // namespace tastora
