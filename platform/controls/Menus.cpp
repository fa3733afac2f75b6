#include "platform/controls/Menus.h"

namespace tastora {

namespace {
TPopupChooser& Chooser() {
  static TPopupChooser chooser = [](TPopupMenu&) -> TMenuItem* { return nullptr; };
  return chooser;
}
}  // namespace

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner) {}

TMenuItem::~TMenuItem() {
  while (FItems.Count() > 0) Remove(FItems.Last());
  if (FParent != nullptr) FParent->Remove(this);
}

void TMenuItem::Add(TMenuItem* item) {
  if (item->FParent != nullptr) item->FParent->Remove(item);
  FItems.Add(item);
  item->FParent = this;
}

void TMenuItem::Remove(TMenuItem* item) {
  if (FItems.Remove(item) >= 0) item->FParent = nullptr;
}

TMenu* TMenuItem::GetParentMenu() const {
  const TMenuItem* item = this;
  while (item->FParent != nullptr) item = item->FParent;
  return item->FMenu;
}

void TMenuItem::Click() {
  if (!FEnabled) return;
  TNotifyEvent handler = OnClick;
  handler(this);
}

TMenu::TMenu(TComponent* owner) : TComponent(owner), FItems(new TMenuItem(this)) { FItems->FMenu = this; }

TMenu::~TMenu() { FItems->FMenu = nullptr; }

void TPopupMenu::SetPopupComponent(TComponent* component) {
  if (FPopupComponent != nullptr) RemoveFreeNotification(FPopupComponent);
  FPopupComponent = component;
  if (component != nullptr) FreeNotification(component);
}

void TPopupMenu::Popup(int x, int y) {
  FPopupPoint = {x, y};
  TNotifyEvent onPopup = OnPopup;
  onPopup(this);
  TPopupChooser chooser = Chooser();
  if (TMenuItem* item = chooser ? chooser(*this) : nullptr) item->Click();
}

void TPopupMenu::Notification(TComponent* component, TOperation operation) {
  TMenu::Notification(component, operation);
  if (operation == opRemove && component == FPopupComponent) FPopupComponent = nullptr;
}

TPopupChooser SetPopupChooser(TPopupChooser chooser) {
  TPopupChooser old = std::move(Chooser());
  Chooser() = std::move(chooser);
  return old;
}

}  // namespace tastora
