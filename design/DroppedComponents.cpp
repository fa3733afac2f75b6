#include "tastora/design/DroppedComponents.h"

#include <algorithm>

#include "tastora/platform/controls/WinControl.h"
#include "tastora/platform/core/Exceptions.h"
#include "tastora/runtime/keyboard/Tastora.h"
#include "tastora/runtime/keys/KeyCollection.h"
#include "tastora/runtime/layouts/ShippedLayouts.h"
#include "tastora/runtime/suggest/TastoraSuggestions.h"

namespace tastora {

namespace {
// What a dropped keyboard leaves free of the form's right and bottom edges.
constexpr int kFormMargin = 8;
// A keyboard dropped near the form's edge is not made smaller than this
// share of its laid-out size: it reaches out of the form instead.
constexpr double kSmallestScale = 0.25;
}  // namespace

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
  if (right <= 0 || bottom <= 0) return;
  // As laid out, or smaller in the same proportions where the form has no
  // room for that below and right of the drop.
  int width = right * kPixelsPerUnit, height = bottom * kPixelsPerUnit;
  if (auto* form = keyboard->Parent()) {
    double room = std::min(static_cast<double>(form->ClientWidth() - keyboard->Left() - kFormMargin) / width,
                           static_cast<double>(form->ClientHeight() - keyboard->Top() - kFormMargin) / height);
    if (room < 1.0) {
      room = std::max(room, kSmallestScale);
      width = static_cast<int>(width * room);
      height = static_cast<int>(height * room);
    }
  }
  keyboard->SetBounds(keyboard->Left(), keyboard->Top(), width, height);
  // Its captions fit its keys at whatever size the keyboard is given.
  keyboard->SetCaptionScaling(true);
  keyboard->ResizeKeyboard();
}

void LinkToFirstKeyboard(TComponent& component) {
  TComponent* form = component.Owner();
  if (!Is<TTastoraSuggestions>(&component) || form == nullptr) return;
  auto* bar = static_cast<TTastoraSuggestions*>(&component);
  if (bar->Keyboard() != nullptr) return;
  for (int i = 0; i < form->ComponentCount(); ++i) {
    if (!Is<TTastora>(form->Components(i))) continue;
    auto* keyboard = static_cast<TTastora*>(form->Components(i));
    bar->SetKeyboard(keyboard);
    // The words of the keyboard's language, stored with the form, so that
    // the bar shows when the application runs.
    if (bar->Language().empty() && !keyboard->LayoutFileName().empty()) bar->SetLayoutName(keyboard->LayoutFileName());
    return;
  }
}

}  // namespace tastora
