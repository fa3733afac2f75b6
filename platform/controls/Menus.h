#pragma once
// Menus: items with captions and click handlers, and the popup menu that a
// right click on a control opens.

#include <string>

#include "tastora/platform/controls/ControlTypes.h"
#include "tastora/platform/core/Component.h"
#include "tastora/platform/core/Export.h"
#include "tastora/platform/graphics/Font.h"

TASTORA_API_BEGIN

namespace tastora {

class TMenu;
class TBasicAction;

/// One entry of a menu: a caption, an enabled and visible state, what
/// choosing it does (OnClick or an action), and the items nested in it.
class TMenuItem : public TComponent {
  TASTORA_CLASS(TMenuItem, TComponent)
 public:
  explicit TMenuItem(TComponent* owner);
  ~TMenuItem() override;

  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& value) { FCaption = value; }
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool value) { FEnabled = value; }
  bool Visible() const { return FVisible; }
  void SetVisible(bool value) { FVisible = value; }

  int Count() const { return FItems.Count(); }
  TMenuItem* Items(int index) const { return FItems.Get(index); }
  void Add(TMenuItem* item);
  void Remove(TMenuItem* item);
  TMenuItem* Parent() const { return FParent; }
  /// The menu that holds this item, through its parent items.
  TMenu* GetParentMenu() const;

  /// The action whose caption, enabled and visible state the item shows and
  /// which choosing the item executes when no OnClick is bound.
  TBasicAction* Action() const { return FAction; }
  void SetAction(TBasicAction* action);

  // What choosing the item does.
  virtual void Click();
  TNotifyEvent OnClick;

  // A form file nests an item in its menu or its parent item.
  void SetParentComponent(TComponent* parent) override;
  TComponent* GetParentComponent() const override;
  void GetChildren(const std::function<void(TComponent&)>& proc, TComponent& root) override;

 private:
  friend class TMenu;
  std::string FCaption;
  bool FEnabled = true;
  bool FVisible = true;
  TMenuItem* FParent = nullptr;
  TMenu* FMenu = nullptr;
  TList<TMenuItem> FItems;
  TTracked<TBasicAction> FAction;
};

/// The base of menus: a component that holds a tree of menu items.
class TMenu : public TComponent {
  TASTORA_CLASS(TMenu, TComponent)
 public:
  explicit TMenu(TComponent* owner);
  ~TMenu() override;
  TMenuItem& Items() { return *FItems; }
  void GetChildren(const std::function<void(TComponent&)>& proc, TComponent& root) override;

 private:
  TMenuItem* FItems;
};

/// The menu that a right press opens on the control whose PopupMenu it is;
/// Popup opens it at any screen point.
class TPopupMenu : public TMenu {
  TASTORA_CLASS(TPopupMenu, TMenu)
 public:
  using TMenu::TMenu;

  // The control that the menu was last opened for.
  TComponent* PopupComponent() const { return FPopupComponent; }
  void SetPopupComponent(TComponent* component);
  TPoint PopupPoint() const { return FPopupPoint; }

  // Opens the menu at a screen point and lets the user choose an item.
  virtual void Popup(int x, int y);
  TNotifyEvent OnPopup;

 private:
  TTracked<TComponent> FPopupComponent;
  TPoint FPopupPoint;
};

/// Who answers a popup menu: returns the item chosen, or nil. The default
/// chooses nothing; tests and live windows install their own.
using TPopupChooser = std::function<TMenuItem*(TPopupMenu& menu)>;
TPopupChooser SetPopupChooser(TPopupChooser chooser);

}  // namespace tastora

TASTORA_API_END
