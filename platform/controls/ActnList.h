#pragma once
// Actions: one command (caption, enabled state, handler) that buttons and
// menu items share. A client that executes an action is the action's
// ActionComponent while the action's OnExecute runs.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tastora/platform/core/Component.h"
#include "tastora/platform/core/Export.h"
#include "tastora/platform/graphics/Font.h"

TASTORA_API_BEGIN

namespace tastora {

class TActionList;

/// The base of actions: a component whose Execute runs OnExecute, and whose
/// clients (buttons, menu items) follow its state.
class TBasicAction : public TComponent {
  TASTORA_CLASS(TBasicAction, TComponent)
 public:
  explicit TBasicAction(TComponent* owner);
  ~TBasicAction() override;

  // The client that is executing the action, nil outside OnExecute.
  TComponent* ActionComponent() const { return FActionComponent; }
  void SetActionComponent(TComponent* value);

  /// Runs OnExecute; false when no handler is bound.
  virtual bool Execute();
  /// Runs the action on behalf of a client (a button, a menu item): the
  /// client is ActionComponent meanwhile. Safe when the handler frees the
  /// action or the client.
  static bool ExecuteFrom(TBasicAction* action, TComponent* client);

  /// Clients follow the action's state: each registers a callback that runs
  /// after every change.
  void RegisterClient(TComponent* client, std::function<void()> changed);
  void UnregisterClient(TComponent* client);

  TNotifyEvent OnExecute;

 protected:
  void Changed();
  bool IsClient(const TComponent* component) const;
  void Notification(TComponent* component, TOperation operation) override;

 private:
  TTracked<TComponent> FActionComponent;
  std::vector<std::pair<TComponent*, std::function<void()>>> FClients;
};

/// An action with a caption, an enabled and visible state, a hint and a
/// shortcut, which its clients show; its place in an action list.
class TCustomAction : public TBasicAction {
  TASTORA_CLASS(TCustomAction, TBasicAction)
 public:
  using TBasicAction::TBasicAction;
  ~TCustomAction() override;

  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& value);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool value);
  const std::string& Hint() const { return FHint; }
  void SetHint(const std::string& value);
  int ShortCut() const { return FShortCut; }
  void SetShortCut(int value) { FShortCut = value; }

  TActionList* ActionList() const { return FActionList; }
  void SetActionList(TActionList* list);
  int Index() const;

  /// A disabled action does not run.
  bool Execute() override;

  // A form file nests an action in its action list.
  void SetParentComponent(TComponent* parent) override;
  TComponent* GetParentComponent() const override;

 private:
  friend class TActionList;
  std::string FCaption;
  bool FEnabled = true;
  bool FVisible = true;
  std::string FHint;
  int FShortCut = 0;
  TActionList* FActionList = nullptr;
};

/// The action that form files hold: TCustomAction with its properties
/// published.
class TAction : public TCustomAction {
  TASTORA_CLASS(TAction, TCustomAction)
 public:
  using TCustomAction::TCustomAction;
};

/// The list that holds a form's actions; it does not own them (the form
/// does), it only groups them.
class TActionList : public TComponent {
  TASTORA_CLASS(TActionList, TComponent)
 public:
  using TComponent::TComponent;
  ~TActionList() override;

  int ActionCount() const { return FActions.Count(); }
  TCustomAction* Actions(int index) const { return FActions.Get(index); }

  void GetChildren(const std::function<void(TComponent&)>& proc, TComponent& root) override;

 private:
  friend class TCustomAction;
  TList<TCustomAction> FActions;
};

}  // namespace tastora

TASTORA_API_END
