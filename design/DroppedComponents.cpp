#include "tastora/design/DroppedComponents.h"

#include <algorithm>

#include "tastora/platform/core/Exceptions.h"
#include "tastora/runtime/keyboard/Tastora.h"
#include "tastora/runtime/keys/KeyCollection.h"
#include "tastora/runtime/layouts/ShippedLayouts.h"
#include "tastora/runtime/suggest/TastoraSuggestions.h"

namespace tastora {

void GiveSampleLayout(TComponent& component) {
  if (!Is<TTastora>(&component)) return;
  auto* keyboard = static_cast<TTastora*>(&component);
  try {
    keyboard->LoadKeyLayout(FindShippedLayout(kDroppedKeyboardLayout));
  } catch (const EFOpenError&) {
    return;  // nothing installed to start from: an empty keyboard all the same
  }
  int right = 0, bottom = 0;
  for (int i = 0; i < keyboard->Keys()->GetCount(); ++i) {
    const TKey& key = *keyboard->Keys()->GetItem(i);
    right = std::max(right, key.Left() + key.Width());
    bottom = std::max(bottom, key.Top() + key.Height());
  }
  if (right > 0 && bottom > 0)
    keyboard->SetBounds(keyboard->Left(), keyboard->Top(), right * kPixelsPerUnit, bottom * kPixelsPerUnit);
  keyboard->ResizeKeyboard();
}

void LinkToFirstKeyboard(TComponent& component) {
  TComponent* form = component.Owner();
  if (!Is<TTastoraSuggestions>(&component) || form == nullptr) return;
  auto* bar = static_cast<TTastoraSuggestions*>(&component);
  if (bar->Keyboard() != nullptr) return;
  for (int i = 0; i < form->ComponentCount(); ++i)
    if (Is<TTastora>(form->Components(i))) return bar->SetKeyboard(static_cast<TTastora*>(form->Components(i)));
}

}  // namespace tastora
