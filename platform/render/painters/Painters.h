#pragma once
// The painters of the platform's controls, one file each; every file
// registers its painters with one function.

#include "tastora/platform/core/Export.h"

TASTORA_API_BEGIN

namespace tastora {

/// Registers every painter below; once, later calls do nothing. Part of
/// RegisterPlatformClasses.
void RegisterPlatformPainters();

void RegisterButtonPainters();
void RegisterCheckBoxPainters();
void RegisterComboBoxPainters();
void RegisterDialogIconPainters();
void RegisterEditPainters();
void RegisterFormPainters();
void RegisterGroupBoxPainters();
void RegisterLabelPainters();
void RegisterListBoxPainters();
void RegisterPanelPainters();
void RegisterPopupListPainters();
void RegisterShapePainters();
void RegisterSpeedButtonPainters();
void RegisterWinControlPainters();

}  // namespace tastora

TASTORA_API_END
