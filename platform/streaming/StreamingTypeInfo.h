#pragma once
// The type information of the classes below the controls: components,
// fonts, pens and brushes, and the identifier names of their enumerations,
// for classes that publish properties of these types.

#include <string>
#include <vector>

#include "tastora/platform/core/Export.h"

TASTORA_API_BEGIN

namespace tastora {

using TEnumNames = std::vector<std::string>;

const TEnumNames& FontStyleNames();
const TEnumNames& FontPitchNames();
const TEnumNames& PenStyleNames();
const TEnumNames& BrushStyleNames();

/// Publishes TComponent, TFont, TPen and TBrush; once, later calls do
/// nothing. Part of RegisterPlatformClasses.
void RegisterStreamingClasses();

}  // namespace tastora

TASTORA_API_END
