#pragma once
// What the importers share: a key as an importer finds it (a slot of a
// geometry and its texts at the three levels, in UTF-8), and the step that
// turns such keys into keys of the collection in the active code page.

#include <array>
#include <string>
#include <vector>

#include "tastora/platform/core/Export.h"
#include "tastora/runtime/keys/KeyCollection.h"
#include "tastora/runtime/layouts/LayoutGeometry.h"

TASTORA_API_BEGIN

namespace tastora {

/// A key as an importer finds it: a slot of a geometry and what the key types
/// at each level, in UTF-8, before the conversion to the code page.
struct TImportedKey {
  TKeySlot Slot;  ///< where the key stands, and its kind
  /// For character keys: what the key types at klNormal, klShift, klAltGr,
  /// as UTF-8; the captions show the same (none on the space bar).
  std::array<std::string, 3> Texts;
};

/// Appends one key per imported key, texts converted to the active code
/// page. When the code page cannot hold some characters, nothing is appended
/// and EConvertError names every key and character that does not fit;
/// with leftOut given, characters of the Shift and Alt Gr levels that do not
/// fit are left out instead, each named in leftOut (the Normal level must
/// fit, or the layout would type little of its language).
void AddImportedKeys(const std::vector<TImportedKey>& imported, TKeyCollection& keys,
                     std::vector<std::string>* leftOut = nullptr);

}  // namespace tastora

TASTORA_API_END
