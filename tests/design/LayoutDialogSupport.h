#pragma once
// The layout dialog on the screen, as tests work with it: a key collection
// with keys at given places, the dialog shown on it (not modally), and the
// points where a user presses.

#include <memory>
#include <string>
#include <vector>

#include "tastora/design/LayoutF.h"
#include "tastora/platform/controls/Menus.h"
#include "tastora/platform/controls/Panel.h"
#include "tastora/platform/input/Mouse.h"
#include "tastora/runtime/keys/Key.h"
#include "tastora/runtime/keys/KeyCollection.h"
#include "tastora/runtime/keys/KeyControl.h"

namespace tastora::test {

inline TKey* AddKey(TKeyCollection& keys, const std::string& caption, int left, int top, int width = 8,
                    int height = 8) {
  auto* key = new TKey(ktNormal);
  key->SetKeyCaption(klNormal, caption);
  key->SetKeyValue(klNormal, caption);
  key->SetLeft(left);
  key->SetTop(top);
  key->SetWidth(static_cast<TKeyWidth>(width));
  key->SetHeight(static_cast<TKeyHeight>(height));
  keys.AddKey(key);
  return key;
}

// Chooses the popup menu's item of a name for every popup that opens, and
// remembers the component each was opened for.
class TPopupScript {
 public:
  TPopupScript() {
    FPrevious = SetPopupChooser([this](TPopupMenu& menu) -> TMenuItem* {
      Opened.push_back(menu.PopupComponent());
      if (Item.empty()) return nullptr;
      for (int i = 0; i < menu.Items().Count(); ++i)
        if (menu.Items().Items(i)->Name() == Item) return menu.Items().Items(i);
      return nullptr;
    });
  }
  ~TPopupScript() { SetPopupChooser(std::move(FPrevious)); }

  std::string Item;  // empty: the menu is closed without a choice
  std::vector<TComponent*> Opened;

 private:
  TPopupChooser FPrevious;
};

inline TPoint PanelPoint(const TLayoutForm& form, int x, int y) { return form.LayoutPanel->ClientToScreen({x, y}); }

inline std::vector<TKey*> KeysOf(const TKeyCollection& keys) { return {keys.begin(), keys.end()}; }

// Key controls on the dialog's panel, in child order.
inline std::vector<TKeyControl*> KeyControlsOf(const TLayoutForm& form) {
  std::vector<TKeyControl*> controls;
  for (int i = 0; i < form.LayoutPanel->ControlCount(); ++i)
    if (auto* c = dynamic_cast<TKeyControl*>(form.LayoutPanel->Controls(i))) controls.push_back(c);
  return controls;
}

}  // namespace tastora::test
