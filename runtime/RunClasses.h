#pragma once
// The registration of the run-time package: the platform's classes, then
// the keyboard, the layout editor panel and the key properties dialog. A
// program that uses the keyboard calls it once at its start, before it
// reads a form file or draws; later calls do nothing.

#include "tastora/platform/core/Export.h"

TASTORA_API_BEGIN

namespace tastora {

/// Registers the platform's classes, then the keyboard (TTastora), the
/// layout editor panel and the key properties dialog, so that form files
/// can name them and painters draw them. Call it once at the program's
/// start, before a form is read or drawn; later calls do nothing.
void RegisterRunClasses();

}  // namespace tastora

TASTORA_API_END
