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
  if (owner != nullptr) owner->InsertComponent(this);
}

TComponent::~TComponent() {
  FComponentState.Include(csDestroying);
  ClearTrackers();
  // Everyone who asked learns of the end while this object's pointer is
  // still a valid key to compare with.
  while (FFreeNotifies.Count() > 0) {
    TComponent* other = FFreeNotifies.Last();
    FFreeNotifies.Delete(FFreeNotifies.Count() - 1);
    other->DropFreeNotifyLink(this);
    other->Notification(this, opRemove);
  }
  DestroyComponents();
  if (FOwner != nullptr) FOwner->RemoveComponent(this);
}

int TComponent::ComponentIndex() const { return FOwner ? FOwner->FComponents.IndexOf(this) : -1; }

TComponent* TComponent::FindComponent(const std::string& name) const {
  if (name.empty()) return nullptr;
  for (TComponent* c : FComponents)
    if (SameText(c->FName, name)) return c;
  return nullptr;
}

void TComponent::InsertComponent(TComponent* component) {
  if (component->FOwner != nullptr) component->FOwner->RemoveComponent(component);
  if (!component->FName.empty() && FindComponent(component->FName) != nullptr)
    throw EComponentError(Format("A component named %s already exists", component->FName));
  Insert(component);
  // What a designed component comes to own is designed with it: the key
  // controls a keyboard builds on a designer form, the items of a menu.
  if (FComponentState.Contains(csDesigning)) component->SetDesigning(true);
  Notification(component, opInsert);
}

void TComponent::RemoveComponent(TComponent* component) {
  Notification(component, opRemove);
  Remove(component);
}

void TComponent::Insert(TComponent* component) {
  FComponents.Add(component);
  component->FOwner = this;
}

void TComponent::Remove(TComponent* component) {
  FComponents.RemoveFromEnd(component);
  component->FOwner = nullptr;
}

void TComponent::DestroyComponents() {
  while (FComponents.Count() > 0) {
    TComponent* last = FComponents.Last();
    Remove(last);
    delete last;
  }
}

void TComponent::SetName(const std::string& name) {
  if (name == FName) return;
  if (!name.empty()) {
    bool valid = std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_';
    for (char c : name) valid = valid && (std::isalnum(static_cast<unsigned char>(c)) || c == '_');
    if (!valid) throw EComponentError(Format("\"%s\" is not a valid component name", name));
    if (FOwner != nullptr) {
      TComponent* same = FOwner->FindComponent(name);
      if (same != nullptr && same != this)
        throw EComponentError(Format("A component named %s already exists", name));
    }
  }
  FName = name;
}

void TComponent::SetDesigning(bool value, bool setChildren) {
  if (value) FComponentState.Include(csDesigning);
  else FComponentState.Exclude(csDesigning);
  if (setChildren)
    for (TComponent* c : FComponents) c->SetDesigning(value, true);
}

void TComponent::BeginLoading() { FComponentState.Include(csLoading); }

void TComponent::CancelLoading() { FComponentState.Exclude(csLoading).Exclude(csReading); }

void TComponent::SetReading(bool value) {
  if (value) FComponentState.Include(csReading);
  else FComponentState.Exclude(csReading);
}

void TComponent::Loaded() { FComponentState.Exclude(csLoading); }

void TComponent::FreeNotification(TComponent* component) {
  if (component == nullptr || component == this) return;
  if (FFreeNotifies.IndexOf(component) < 0) FFreeNotifies.Add(component);
  if (component->FFreeNotifies.IndexOf(this) < 0) component->FFreeNotifies.Add(this);
}

void TComponent::RemoveFreeNotification(TComponent* component) {
  FFreeNotifies.Remove(component);
  if (component != nullptr) component->FFreeNotifies.Remove(this);
}

void TComponent::DropFreeNotifyLink(TComponent* component) { FFreeNotifies.Remove(component); }

std::vector<TComponent*> TComponent::ExtractComponents(const std::function<bool(TComponent*)>& pred) {
  return ExtractComponents([&pred](TComponent* c) { return pred(c); });
}

void TComponent::ReleaseExtracted(const std::vector<TComponent*>& taken) {
  for (TComponent* c : taken) {
    c->FOwner = nullptr;
    Notification(c, opRemove);
  }
}

}  // namespace tastora
