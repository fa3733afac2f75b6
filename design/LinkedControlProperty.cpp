/*
 * Offers the names of the edit controls among the components of the designer's root, in their
 * order there.
 */
#include "tastora/design/LinkedControlProperty.h"

#include "tastora/platform/controls/CustomEdit.h"
#include "tastora/platform/designtime/Designer.h"

namespace tastora {

std::vector<std::string> TLinkedControlProperty::GetValues() {
  std::vector<std::string> names;
  TComponent* root = Designer() != nullptr ? Designer()->Root() : nullptr;
  // Without a designer or a root the list is empty, not an error.
  if (root == nullptr) return names;
  for (int i = 0; i < root->ComponentCount(); ++i) {
    TComponent* c = root->Components(i);
    if (!c->Name().empty() && c->InheritsFrom(TCustomEdit::StaticClass())) names.push_back(c->Name());
  }
  return names;
}

}  // namespace tastora
