// The key properties dialog, opened by the panel for one of its keys.

#include <memory>

#include "tastora/runtime/editor/KeyPropertiesF.h"
#include "tastora/runtime/editor/LayoutEditor.h"

namespace tastora {

void TTastoraLayoutEditor::ShowKeyPropertiesDialog(TKey* key) { ShowPropertiesForm(key); }

void TTastoraLayoutEditor::ShowPropertiesForm(TKey* key) {
  // The dialog goes also when showing it raises.
  std::unique_ptr<TKeyPropertiesForm> form(new TKeyPropertiesForm(this, key));
  if (form->ShowModal() == mrOk) key->UpdateControl();
  UpdateFocusFrame();
}

}  // namespace tastora
