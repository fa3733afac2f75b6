/*
 * Keeps menus as trees of items and runs the choice made from a popup. Each menu creates a root
 * item that points back to it, so an item finds its menu by climbing its parents to that root. A
 * popup raises OnPopup, asks the one chooser shared by all popups for an item, and clicks it.
 */
#include "tastora/platform/controls/Menus.h"

#include "tastora/platform/controls/ActnList.h"

namespace tastora {

namespace {
TPopupChooser& Chooser() {
  static TPopupChooser chooser = [](TPopupMenu&) -> TMenuItem* { return nullptr; };
  return chooser;
}
}  // namespace

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner) {}

// Nested items are unlinked here, not deleted.
TMenuItem::~TMenuItem() {
  SetAction(nullptr);
  while (FItems.Count() > 0) Remove(FItems.Last());
  if (FParent != nullptr) FParent->Remove(this);
}

void TMenuItem::Add(TMenuItem* item) {
  // Leaving the old parent first keeps an item in one list; adding it again to the same parent
  // moves it to the end.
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
  if (!OnClick && FAction != nullptr) {
    TBasicAction::ExecuteFrom(FAction, this);
    return;
  }
  // The call runs on a copy, so a handler may reassign OnClick or free this item.
  TNotifyEvent handler = OnClick;
  handler(this);
}

void TMenuItem::SetAction(TBasicAction* action) {
  if (action == FAction) return;
  if (FAction != nullptr) FAction->UnregisterClient(this);
  // Set before registering, because the callback reads FAction. An action that is no TCustomAction
  // leaves caption and states alone.
  FAction = action;
  if (action == nullptr) return;
  action->RegisterClient(this, [this] {
    if (auto* a = Is<TCustomAction>(FAction) ? static_cast<TCustomAction*>(FAction.Get()) : nullptr) {
      FCaption = a->Caption();
      FEnabled = a->Enabled();
      FVisible = a->Visible();
    }
  });
}

void TMenuItem::SetParentComponent(TComponent* parent) {
  if (Is<TMenu>(parent)) static_cast<TMenu*>(parent)->Items().Add(this);
  else if (Is<TMenuItem>(parent)) static_cast<TMenuItem*>(parent)->Add(this);
}

TComponent* TMenuItem::GetParentComponent() const {
  // The menu's own root item stands for the menu.
  if (FParent != nullptr && FParent->FMenu != nullptr) return FParent->FMenu;
  return FParent;
}

void TMenuItem::GetChildren(const std::function<void(TComponent&)>& proc, TComponent& root) {
  for (TMenuItem* item : FItems)
    if (item->Owner() == &root) proc(*item);
}

void TMenu::GetChildren(const std::function<void(TComponent&)>& proc, TComponent& root) {
  FItems->GetChildren(proc, root);
}

TMenu::TMenu(TComponent* owner) : TComponent(owner), FItems(new TMenuItem(this)) { FItems->FMenu = this; }

// Items that outlive this point then get null from GetParentMenu, not a dying menu.
TMenu::~TMenu() { FItems->FMenu = nullptr; }

void TPopupMenu::SetPopupComponent(TComponent* component) { FPopupComponent = component; }

void TPopupMenu::Popup(int x, int y) {
  FPopupPoint = {x, y};
  TNotifyEvent onPopup = OnPopup;
  onPopup(this);
  // Copied so that SetPopupChooser may be called while the chooser runs.
  TPopupChooser chooser = Chooser();
  if (TMenuItem* item = chooser ? chooser(*this) : nullptr) item->Click();
}

TPopupChooser SetPopupChooser(TPopupChooser chooser) {
  TPopupChooser old = std::move(Chooser());
  Chooser() = std::move(chooser);
  return old;
}

}  // namespace tastora
