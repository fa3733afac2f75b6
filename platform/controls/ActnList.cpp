/*
 * Runs commands and tells the clients that show them about changes of state. A setter here that
 * changes a value calls Changed, which runs the callback of each registered client. ExecuteFrom
 * names the client as ActionComponent around Execute, which calls the handler. An action and its
 * list refer to each other, and SetActionList updates both sides, also when either is destroyed.
 */
#include "tastora/platform/controls/ActnList.h"

namespace tastora {

TBasicAction::TBasicAction(TComponent* owner) : TComponent(owner) {}

// Clients drop their reference through their free notification.
TBasicAction::~TBasicAction() = default;

bool TBasicAction::IsClient(const TComponent* component) const {
  for (const auto& client : FClients)
    if (client.first == component) return true;
  return false;
}

void TBasicAction::SetActionComponent(TComponent* value) { FActionComponent = value; }

bool TBasicAction::Execute() {
  if (!OnExecute) return false;
  // Runs a copy, since the handler may free this action, and OnExecute with it.
  TNotifyEvent handler = OnExecute;
  handler(this);
  return true;
}

bool TBasicAction::ExecuteFrom(TBasicAction* action, TComponent* client) {
  if (action == nullptr) return false;
  // The handler may free the action, the client or both.
  TTracked<TBasicAction> alive(action);
  action->SetActionComponent(client);
  bool done = false;
  try {
    done = action->Execute();
  } catch (...) {
    if (alive) alive->SetActionComponent(nullptr);
    throw;
  }
  if (alive) alive->SetActionComponent(nullptr);
  return done;
}

void TBasicAction::RegisterClient(TComponent* client, std::function<void()> changed) {
  // Dropping an earlier entry first keeps one callback per client: registering again replaces it.
  UnregisterClient(client);
  FClients.emplace_back(client, std::move(changed));
  FreeNotification(client);
  // This first call brings the new client up to the current state without waiting for a change.
  FClients.back().second();
}

void TBasicAction::UnregisterClient(TComponent* client) {
  for (auto it = FClients.begin(); it != FClients.end(); ++it)
    if (it->first == client) {
      FClients.erase(it);
      RemoveFreeNotification(client);
      return;
    }
}

void TBasicAction::Changed() {
  // A callback may unregister its client; walk a copy.
  auto clients = FClients;
  for (auto& client : clients) client.second();
}

void TBasicAction::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation != opRemove) return;
  for (auto it = FClients.begin(); it != FClients.end(); ++it)
    if (it->first == component) {
      FClients.erase(it);
      break;
    }
}

TCustomAction::~TCustomAction() { SetActionList(nullptr); }

void TCustomAction::SetCaption(const std::string& value) {
  if (value == FCaption) return;
  FCaption = value;
  Changed();
}

void TCustomAction::SetEnabled(bool value) {
  if (value == FEnabled) return;
  FEnabled = value;
  Changed();
}

void TCustomAction::SetVisible(bool value) {
  if (value == FVisible) return;
  FVisible = value;
  Changed();
}

void TCustomAction::SetHint(const std::string& value) {
  if (value == FHint) return;
  FHint = value;
  Changed();
}

void TCustomAction::SetActionList(TActionList* list) {
  if (list == FActionList) return;
  // Leaves the old list before joining the new one, so an action is in one list at most.
  if (FActionList != nullptr) FActionList->FActions.Remove(this);
  FActionList = list;
  if (list != nullptr) list->FActions.Add(this);
}

int TCustomAction::Index() const { return FActionList == nullptr ? -1 : FActionList->FActions.IndexOf(this); }

bool TCustomAction::Execute() {
  // ExecuteFrom reaches this check through the virtual call, so it too returns false for a
  // disabled action.
  if (!FEnabled) return false;
  return TBasicAction::Execute();
}

void TCustomAction::SetParentComponent(TComponent* parent) {
  if (Is<TActionList>(parent)) SetActionList(static_cast<TActionList*>(parent));
}

TComponent* TCustomAction::GetParentComponent() const { return FActionList; }

void TActionList::GetChildren(const std::function<void(TComponent&)>& proc, TComponent& root) {
  for (TCustomAction* action : FActions)
    if (action->Owner() == &root) proc(*action);
}

// Each SetActionList(nullptr) takes the last action out of FActions, which ends the loop; the
// actions live on without a list.
TActionList::~TActionList() {
  while (FActions.Count() > 0) FActions.Last()->SetActionList(nullptr);
}

}  // namespace tastora
