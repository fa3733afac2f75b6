/*
 * Registers the platform's control painters one group at a time, behind a static flag that turns
 * repeated calls into no-ops.
 */
#include "tastora/platform/render/painters/Painters.h"

namespace tastora {

void RegisterPlatformPainters() {
  static bool registered = false;
  if (registered) return;
  // Set before the calls, so a nested call returns at once.
  registered = true;
  RegisterButtonPainters();
  RegisterCheckBoxPainters();
  RegisterComboBoxPainters();
  RegisterDialogIconPainters();
  RegisterEditPainters();
  RegisterFormPainters();
  RegisterGroupBoxPainters();
  RegisterLabelPainters();
  RegisterListBoxPainters();
  RegisterPanelPainters();
  RegisterPopupListPainters();
  RegisterShapePainters();
  RegisterSpeedButtonPainters();
  RegisterWinControlPainters();
}

}  // namespace tastora
