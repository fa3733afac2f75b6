#pragma once

#include "tastora/platform/controls/Control.h"
#include "tastora/platform/core/Export.h"

TASTORA_API_BEGIN

namespace tastora {

/// The top-level controls (controls without a parent: panels shown on their
/// own, forms) in their order on the screen, the last on top. The input
/// dispatch looks for the control under a point among them.
class TScreen : public TComponent {
  TASTORA_CLASS(TScreen, TComponent)
 public:
  TScreen() : TComponent(nullptr) {}

  /// Puts a top-level control on top; a control that is already listed
  /// moves to the top. It leaves the list when it is destroyed.
  void AddRoot(TControl* control);
  void RemoveRoot(TControl* control);
  void BringToFront(TControl* control);
  int RootCount() const { return FRoots.Count(); }
  TControl* Roots(int index) const { return FRoots.Get(index); }
  bool HasRoot(const TControl* control) const { return FRoots.IndexOf(control) >= 0; }

  /// While a modal root is shown, only it (and roots put on top of it later)
  /// take mouse input. Modal roots nest.
  void BeginModal(TControl* root);
  void EndModal(TControl* root);
  TControl* ModalRoot() const { return FModal.Count() > 0 ? FModal.Last() : nullptr; }

  /// The topmost visible, enabled control under a screen point, or nil.
  TControl* ControlAtPos(TPoint screenPoint) const;

 protected:
  void Notification(TComponent* component, TOperation operation) override;

 private:
  TList<TControl> FRoots;
  TList<TControl> FModal;
};

/// The one screen; it lives as long as the program.
TScreen& Screen();

/// Screen position of a control's top-left corner (of its bounds, not of
/// its client area).
TPoint BoundsOriginOnScreen(const TControl& control);

/// Makes the screen take in the floating windows of the controls (drop-down
/// lists) as roots on top. Part of RegisterPlatformClasses.
void RegisterScreenHooks();

}  // namespace tastora

TASTORA_API_END
