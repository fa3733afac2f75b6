#pragma once
// The identifier names of the platform's enumerations and the stored rules
// of its controls, for classes that publish properties of these types.

#include <string>
#include <vector>

#include "tastora/platform/controls/Control.h"

namespace tastora {

using TEnumNames = std::vector<std::string>;

const TEnumNames& AlignNames();
const TEnumNames& AlignmentNames();
const TEnumNames& BevelCutNames();
// A control's border: bsNone, bsSingle.
const TEnumNames& BorderStyleNames();
// A form's border: bsNone ... bsSizeToolWin.
const TEnumNames& FormBorderStyleNames();
const TEnumNames& EditCharCaseNames();
const TEnumNames& FontStyleNames();
const TEnumNames& FontPitchNames();
const TEnumNames& PenStyleNames();
const TEnumNames& BrushStyleNames();
const TEnumNames& ShapeTypeNames();

// A control's colour is stored unless it follows its parent's; the platform
// has no parent colour, so it is always stored (when not at its default).
bool IsColorStored(const TControl& control);
// Enabled is stored unless an action supplies it; the platform has no
// actions on these controls, so it is always stored (when not at its default).
bool IsEnabledStored(const TControl& control);
// The font is stored when the control does not follow its parent's font.
bool IsFontStored(const TControl& control);

}  // namespace tastora
