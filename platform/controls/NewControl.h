#pragma once
// Making a control in code in one step: a new control owned by its parent
// (freed with it) and shown on it, optionally aligned.
//
//   auto* edit = NewControl<TEdit>(form, alTop);  // across the form's top

#include "tastora/platform/controls/WinControl.h"
#include "tastora/platform/core/Export.h"

TASTORA_API_BEGIN

namespace tastora {

/// A new control of class T, owned by parent and placed on it; align lays
/// it out along one of parent's sides or over what is left (alClient).
template <class T>
T* NewControl(TWinControl& parent, TAlign align = alNone) {
  auto* control = new T(&parent);
  control->SetParent(&parent);
  control->SetAlign(align);
  return control;
}

}  // namespace tastora

TASTORA_API_END
