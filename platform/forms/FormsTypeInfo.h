#pragma once
// The registration of the forms and dialogs: their published properties and
// the classes that form files may name.

#include "tastora/platform/core/Export.h"

TASTORA_API_BEGIN

namespace tastora {

/// Publishes the forms, the common dialogs and the timer (and everything the
/// controls publish) and registers their classes; once, later calls do
/// nothing. Part of RegisterPlatformClasses.
void RegisterFormsClasses();
// The choosers' parts of it, beside their forms.
void RegisterFontChooserClasses();
void RegisterFileChooserClasses();

}  // namespace tastora

TASTORA_API_END
