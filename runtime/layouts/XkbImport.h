#pragma once
// Layouts from the desktop's keyboard maps: the symbols that a keyboard
// map (xkb-data, read through libxkbcommon) gives each key of a geometry at
// levels 1, 2 and 3 become the Normal, Shift and Alt Gr values and
// captions of the keys.

#include <string>
#include <vector>

#include "tastora/platform/core/Export.h"
#include "tastora/runtime/keys/KeyCollection.h"

TASTORA_API_BEGIN

namespace tastora {

/// Appends the keys of the keyboard map named "LAYOUT" or "LAYOUT(VARIANT)"
/// ("de", "de(nodeadkeys)", "ru", "ara") on the geometry "pc105" or "touch".
/// An unknown map or geometry raises Exception; characters that the active
/// code page cannot hold raise EConvertError naming every such key. Dead
/// keys show, and type, their spacing accent. A map without a third level
/// gets no Alt Gr key. With leftOut given, Shift and Alt Gr characters that
/// the code page cannot hold are left out and named there instead.
void ImportXkbLayout(const std::string& name, const std::string& geometry, TKeyCollection& keys,
                     std::vector<std::string>* leftOut = nullptr);

}  // namespace tastora

TASTORA_API_END
