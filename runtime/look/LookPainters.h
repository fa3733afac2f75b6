#pragma once

#include "tastora/platform/core/Export.h"

TASTORA_API_BEGIN

namespace tastora {

/// Registers the painters of the keyboard, its keys and the preview bubble
/// (once; part of RegisterRunClasses). A key control of a layout editor
/// keeps the platform's look unless the editor is given a theme
/// (TTastoraLayoutEditor::SetKeyLook).
void RegisterLookPainters();

}  // namespace tastora

TASTORA_API_END
