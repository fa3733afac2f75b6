#pragma once
// Unit TouchScreenReg: what the package registers beside CompReg's own
// three calls: the suggestion bar on "Touch Screen", and a keyboard's
// LinkedControl choosing among the form's edit boxes and memos.

#include "tastora/platform/core/Export.h"

TASTORA_API_BEGIN

namespace tastora::TouchScreenReg {

/// Puts TTastoraSuggestions on "Touch Screen" after the two components of
/// CompReg, and binds TLinkedControlProperty to the LinkedControl property
/// of TTastora.
void Register();

}  // namespace tastora::TouchScreenReg

TASTORA_API_END
