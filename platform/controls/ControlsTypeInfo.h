#pragma once
// The type information of the controls: the identifier names of their
// enumerations and their stored rules, for classes that publish properties
// of these types, and the registration of the controls' classes.

#include "tastora/platform/controls/Control.h"
#include "tastora/platform/core/Export.h"
#include "tastora/platform/streaming/StreamingTypeInfo.h"

TASTORA_API_BEGIN

namespace tastora {

const TEnumNames& AlignNames();
const TEnumNames& AlignmentNames();
const TEnumNames& BevelCutNames();
/// A control's border: bsNone, bsSingle.
const TEnumNames& BorderStyleNames();
// A form's border: bsNone ... bsSizeToolWin.
const TEnumNames& FormBorderStyleNames();
const TEnumNames& EditCharCaseNames();
const TEnumNames& ShapeTypeNames();

/// A control's colour is stored unless it follows its parent's; the platform
/// has no parent colour, so it is always stored (when not at its default).
bool IsColorStored(const TControl& control);
/// Enabled is stored unless an action supplies it; the platform has no
/// actions on these controls, so it is always stored (when not at its default).
bool IsEnabledStored(const TControl& control);
/// The font is stored when the control does not follow its parent's font.
bool IsFontStored(const TControl& control);

/// Publishes the controls (and what RegisterStreamingClasses publishes)
/// and registers the classes that form files may name; once, later calls do
/// nothing. Part of RegisterPlatformClasses.
void RegisterControlsClasses();
/// The standard controls' part of it (StdCtrlsTypeInfo.cpp).
void RegisterStdCtrlsClasses();

}  // namespace tastora

TASTORA_API_END
