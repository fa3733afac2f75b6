#pragma once
// Looks for the faults a layout can have that no reader refuses: keys that
// overlap, keys of no size or at negative positions, character keys that
// type nothing, keys that cannot be told apart, and levels that no key
// reaches.

#include <string>
#include <vector>

#include "tastora/platform/core/Export.h"
#include "tastora/runtime/keys/KeyCollection.h"

TASTORA_API_BEGIN

namespace tastora {

/// One fault that CheckLayout found, with the key it concerns.
struct TLayoutFinding {
  int Index;            ///< the key's index in the collection
  std::string Caption;  ///< its caption at klNormal, as UTF-8
  std::string Message;  ///< what is wrong, naming other keys by index and caption
};

/// The faults of a layout, in key order, as `tastora check` lists them:
/// keys of no size or at a negative position, character keys that type
/// nothing, pages that are not shipped, kinds that name nothing, Shift and
/// Alt Gr values that no modifier key reaches, keys that overlap, and keys
/// with the same captions as another. Empty for a sound layout; it raises nothing.
std::vector<TLayoutFinding> CheckLayout(const TKeyCollection& keys);

/// One line: "key 12 'a': overlaps key 13 'b'".
std::string FormatFinding(const TLayoutFinding& finding);

}  // namespace tastora

TASTORA_API_END
