/*
 * Builds and tears down the owner tree and the free-notification links between components.
 * InsertComponent and RemoveComponent wrap the bare list changes of Insert and Remove with the
 * name check and the Notification calls. A free-notification link is stored on both sides, so
 * whichever end dies first can tell the other and cut it. Names, owned components and links sit in
 * one block made on first need; without it a component has no name and empty lists.
 */
#include "tastora/platform/core/Component.h"
#include <cctype>

#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/core/SysUtils.h"

namespace tastora {

void TPersistent::Assign(const TPersistent* source) {
  if (source != nullptr) {
    source->AssignTo(this);
    return;
  }
  throw EConvertError(Format("Cannot assign a nil to a %s", ClassName()));
}

void TPersistent::AssignTo(TPersistent* dest) const {
  throw EConvertError(Format("Cannot assign a %s to a %s", ClassName(), dest->ClassName()));
}

TComponent::TComponent(TComponent* owner) {
  // The owner's Notification runs here, before any derived constructor, so an override must not
  // use the new component as its final class.
  if (owner != nullptr) owner->InsertComponent(this);
}

TComponent::~TComponent() {
  FComponentState.Include(csDestroying);
  ClearTrackers();
  // Everyone who asked learns of the end while this object's pointer is
  // still a valid key to compare with.
  while (FLinks != nullptr && FLinks->FreeNotifies.Count() > 0) {
    // The count is read afresh each round and the link is cut on both sides before the call,
    // because a handler may drop further links.
    TComponent* other = FLinks->FreeNotifies.Last();
    FLinks->FreeNotifies.Delete(FLinks->FreeNotifies.Count() - 1);
    other->DropFreeNotifyLink(this);
    other->Notification(this, opRemove);
  }
  DestroyComponents();
  if (FOwner != nullptr) FOwner->RemoveComponent(this);
}

const std::string& TComponent::NoName() {
  static const std::string none;
  return none;
}

TComponent::TLinks& TComponent::Links() {
  if (FLinks == nullptr) FLinks = std::make_unique<TLinks>();
  return *FLinks;
}

int TComponent::ComponentIndex() const {
  return FOwner != nullptr && FOwner->FLinks != nullptr ? FOwner->FLinks->Components.IndexOf(this) : -1;
}

TComponent* TComponent::FindComponent(const std::string& name) const {
  if (name.empty() || FLinks == nullptr) return nullptr;
  for (TComponent* c : FLinks->Components)
    if (SameText(c->Name(), name)) return c;
  return nullptr;
}

void TComponent::InsertComponent(TComponent* component) {
  // Leaving first also keeps a component that is inserted again into its own owner from clashing
  // with its own name.
  if (component->FOwner != nullptr) component->FOwner->RemoveComponent(component);
  const std::string& name = component->Name();
  if (!name.empty() && FindComponent(name) != nullptr)
    throw EComponentError(Format("A component named %s already exists", name));
  Insert(component);
  // What a designed component comes to own is designed with it: the key
  // controls a keyboard builds on a designer form, the items of a menu.
  if (FComponentState.Contains(csDesigning)) component->SetDesigning(true);
  Notification(component, opInsert);
}

void TComponent::RemoveComponent(TComponent* component) {
  // Told before the unlinking, so handlers still see the component's owner and index.
  Notification(component, opRemove);
  Remove(component);
}

void TComponent::Insert(TComponent* component) {
  Links().Components.Add(component);
  component->FOwner = this;
}

void TComponent::Remove(TComponent* component) {
  if (FLinks != nullptr) FLinks->Components.RemoveFromEnd(component);
  component->FOwner = nullptr;
}

void TComponent::DestroyComponents() {
  while (ComponentCount() > 0) {
    TComponent* last = FLinks->Components.Last();
    // Unlinked before the delete, so the child's destructor finds no owner and does not call
    // RemoveComponent on this one. Newest go first.
    Remove(last);
    delete last;
  }
}

void TComponent::SetName(const std::string& name) {
  if (name == Name()) return;
  if (!name.empty()) {
    bool valid = std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_';
    // The first character passes here too, but a digit there has already failed: "Key_2" is valid,
    // "2Key" is not.
    for (char c : name) valid = valid && (std::isalnum(static_cast<unsigned char>(c)) || c == '_');
    if (!valid) throw EComponentError(Format("\"%s\" is not a valid component name", name));
    if (FOwner != nullptr) {
      TComponent* same = FOwner->FindComponent(name);
      if (same != nullptr && same != this)
        throw EComponentError(Format("A component named %s already exists", name));
    }
  }
  if (FLinks != nullptr || !name.empty()) Links().Name = name;
}

void TComponent::SetDesigning(bool value, bool setChildren) {
  if (value) FComponentState.Include(csDesigning);
  else FComponentState.Exclude(csDesigning);
  if (setChildren)
    for (int i = 0; i < ComponentCount(); ++i) FLinks->Components.Get(i)->SetDesigning(value, true);
}

void TComponent::BeginLoading() { FComponentState.Include(csLoading); }

void TComponent::CancelLoading() { FComponentState.Exclude(csLoading).Exclude(csReading); }

void TComponent::SetReading(bool value) {
  if (value) FComponentState.Include(csReading);
  else FComponentState.Exclude(csReading);
}

// Overrides must call this base, or IsLoading stays true.
void TComponent::Loaded() { FComponentState.Exclude(csLoading); }

void TComponent::FreeNotification(TComponent* component) {
  if (component == nullptr || component == this) return;
  TList<TComponent>& mine = Links().FreeNotifies;
  if (mine.IndexOf(component) < 0) mine.Add(component);
  // The link works both ways: each of the two is told when the other is destroyed. Repeated
  // requests add nothing.
  TList<TComponent>& theirs = component->Links().FreeNotifies;
  if (theirs.IndexOf(this) < 0) theirs.Add(this);
}

void TComponent::RemoveFreeNotification(TComponent* component) {
  if (FLinks != nullptr) FLinks->FreeNotifies.Remove(component);
  if (component != nullptr) component->DropFreeNotifyLink(this);
}

void TComponent::DropFreeNotifyLink(TComponent* component) {
  if (FLinks != nullptr) FLinks->FreeNotifies.Remove(component);
}

std::vector<TComponent*> TComponent::ExtractComponents(const std::function<bool(TComponent*)>& pred) {
  // The lambda makes overload resolution pick the template; passing pred itself would call this
  // same function without end.
  return ExtractComponents([&pred](TComponent* c) { return pred(c); });
}

void TComponent::ReleaseExtracted(const std::vector<TComponent*>& taken) {
  for (TComponent* c : taken) {
    // The components have already left the list, so here, unlike in RemoveComponent, handlers see
    // no owner.
    c->FOwner = nullptr;
    Notification(c, opRemove);
  }
}

}  // namespace tastora
