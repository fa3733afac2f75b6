#pragma once
// Persistent objects and components: ownership, names, component state,
// loading and free notification.

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "tastora/platform/core/BlockPool.h"
#include "tastora/platform/core/Export.h"
#include "tastora/platform/core/List.h"
#include "tastora/platform/core/Object.h"
#include "tastora/platform/core/Set.h"
#include "tastora/platform/core/Tracked.h"

TASTORA_API_BEGIN

namespace tastora {

class TFiler;

/// An object whose state can be copied (Assign) and stored in form files,
/// through its published properties and the properties it defines itself.
class TPersistent : public TObject {
  TASTORA_CLASS(TPersistent, TObject)
 public:
  /// Copies the state of source into this object. The base asks source to
  /// do it (AssignTo), and raises EConvertError when neither side can.
  virtual void Assign(const TPersistent* source);

  /// Registers properties that are not published (defined properties) with
  /// a form reader or writer.
  virtual void DefineProperties(TFiler& filer) {}

  /// Told by an object that is part of this one (a control's font) that it
  /// changed; before the part's own OnChange.
  virtual void PartChanged(TPersistent* part) {}

 protected:
  virtual void AssignTo(TPersistent* dest) const;
};

enum TComponentStateItem : uint8_t {
  csLoading,
  csReading,
  csWriting,
  csDestroying,
  csDesigning,
  csAncestor,
  csUpdating,
  csFixups,
  csFreeNotification,
  csInline,
  csDesignInstance
};
using TComponentState = TSet<TComponentStateItem>;

enum TOperation : uint8_t { opInsert, opRemove };

/// A named, persistent object in an owner tree: its owner frees it, it
/// frees what it owns, and it tells interested components when it goes
/// (free notification). Form files store a component with what it owns.
class TComponent : public TPersistent {
  TASTORA_CLASS(TComponent, TPersistent)
 public:
  explicit TComponent(TComponent* owner);
  ~TComponent() override;

#if TASTORA_POOLED_COMPONENTS
  /// Components are made and freed by the thousand (key controls, grid
  /// lines): their memory is recycled.
  static void* operator new(size_t size) { return TBlockPool::Components().Allocate(size); }
  static void operator delete(void* p, size_t size) { TBlockPool::Components().Release(p, size); }
#endif

  TComponent* Owner() const { return FOwner; }
  int ComponentCount() const { return FLinks != nullptr ? FLinks->Components.Count() : 0; }
  TComponent* Components(int index) const {
    if (FLinks == nullptr) RaiseListIndexError(index);
    return FLinks->Components.Get(index);
  }
  int ComponentIndex() const;
  TComponent* FindComponent(const std::string& name) const;

  /// Takes component into the owned list (it leaves its former owner).
  void InsertComponent(TComponent* component);
  /// Removes component from the owned list; it then has no owner and is not
  /// freed by this component.
  void RemoveComponent(TComponent* component);
  void DestroyComponents();
  /// Removes every owned component for which pred holds, in one pass, and
  /// hands them to the caller in their former order.
  std::vector<TComponent*> ExtractComponents(const std::function<bool(TComponent*)>& pred);
  // The same with the test inlined, for owners of thousands of components.
  template <class Pred>
    requires std::is_invocable_r_v<bool, Pred&, TComponent*>
  std::vector<TComponent*> ExtractComponents(Pred pred) {
    std::vector<TComponent*> taken;
    if (FLinks == nullptr) return taken;
    FLinks->Components.RemoveIf([&](TComponent* c) {
      if (!pred(c)) return false;
      taken.push_back(c);
      return true;
    });
    ReleaseExtracted(taken);
    return taken;
  }

  const std::string& Name() const { return FLinks != nullptr ? FLinks->Name : NoName(); }
  virtual void SetName(const std::string& name);
  int Tag() const { return FTag; }
  void SetTag(int tag) { FTag = tag; }
  /// A component that its owner makes and frees for itself (key controls,
  /// grid lines, a drop-down list): part of the owner, never written with a
  /// form, whichever component is the form's root.
  bool IsInternal() const { return FInternal; }
  void SetInternal(bool value) { FInternal = value; }

  TComponentState ComponentState() const { return FComponentState; }
  bool IsLoading() const { return FComponentState.Contains(csLoading); }
  bool IsDesigning() const { return FComponentState.Contains(csDesigning); }
  bool IsDestroying() const { return FComponentState.Contains(csDestroying); }
  /// Marks this component and those it owns as being designed.
  void SetDesigning(bool value, bool setChildren = true);
  // The form reader's brackets around reading the properties.
  void BeginLoading();
  void SetReading(bool value);
  /// Leaves the loading state without Loaded: for a read that failed.
  void CancelLoading();

  /// Called once after all properties have been read from a form stream.
  virtual void Loaded();

  /// Components that a form file nests in another (controls in their
  /// parent, actions in their action list, menu items in their menu): the
  /// reader hands each the component it was read inside, and the writer
  /// stores under a component what GetChildren gives.
  virtual void SetParentComponent(TComponent* parent) {}
  virtual TComponent* GetParentComponent() const { return nullptr; }
  virtual void GetChildren(const std::function<void(TComponent&)>& proc, TComponent& root) {}
  /// Whether the component is stored only under its parent, never on its
  /// own at the top of its root: a control without a parent is not stored.
  virtual bool HasParent() const { return false; }

  /// Asks to be told (Notification with opRemove) when component is
  /// destroyed, also when it has another owner.
  void FreeNotification(TComponent* component);
  void RemoveFreeNotification(TComponent* component);

 protected:
  /// Told of components inserted into or removed from this owner, and of
  /// the end of components this one asked free notification of. References
  /// between components rest on FreeNotification, so the news is not passed
  /// on to the other owned components.
  virtual void Notification(TComponent* component, TOperation operation) {
    // Links are kept on both sides, so a component without any has none
    // with component either: the common case of a plain owned child. Inline,
    // as every insertion and removal of a child passes here.
    if (operation == opRemove && component != nullptr && FLinks != nullptr && FLinks->FreeNotifies.Count() > 0)
      RemoveFreeNotification(component);
  }

 private:
  void Insert(TComponent* component);
  void Remove(TComponent* component);
  void DropFreeNotifyLink(TComponent* component);
  void ReleaseExtracted(const std::vector<TComponent*>& taken);

  // What most components never have: a name, owned components, links of
  // free notification. Kept apart and made when first needed, so that the
  // thousands of key controls and grid lines stay small.
  struct TLinks {
    std::string Name;
    TList<TComponent> Components;
    TList<TComponent> FreeNotifies;
  };
  TLinks& Links();
  static const std::string& NoName();

  TComponent* FOwner = nullptr;
  std::unique_ptr<TLinks> FLinks;
  int FTag = 0;
  bool FInternal = false;
  TComponentState FComponentState;
};

}  // namespace tastora

TASTORA_API_END
