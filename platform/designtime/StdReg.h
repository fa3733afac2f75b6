#pragma once
// The platform's own controls on the palette page "Standard", so that a
// form can be designed with edit boxes, memos, labels, buttons and the
// like beside the components of the packages.

#include "tastora/platform/core/Export.h"

TASTORA_API_BEGIN

namespace tastora::StdReg {

/// Puts TLabel, TEdit, TMemo, TButton, TCheckBox, TListBox, TComboBox,
/// TGroupBox, TRadioGroup and TPanel on "Standard", in that order. A
/// dropped control with a caption is captioned with its name (Button1).
void Register();

}  // namespace tastora::StdReg

TASTORA_API_END
