#pragma once
// How near two letters are on a keyboard layout: a finger that misses a key
// hits one of its neighbours, so a typo of a near key is the likelier one.

#include <cstdint>
#include <unordered_map>

#include "tastora/platform/core/Export.h"

TASTORA_API_BEGIN

namespace tastora {

class TKeyCollection;

/// Where the letters of a layout stand, and the cost of one typed for another.
class TKeyCloseness {
 public:
  /// Without a layout every two letters are equally far.
  TKeyCloseness() = default;
  /// The letters of the character keys (every level, in small letters) and
  /// where their keys stand.
  explicit TKeyCloseness(const TKeyCollection& keys);

  /// The cost of typing typed for meant: 0.4 for a neighbouring key, 1 for
  /// a key farther off or a letter that the layout lacks.
  double SubstitutionCost(uint32_t typed, uint32_t meant) const;
  /// Whether typed and meant lie on neighbouring keys.
  bool Near(uint32_t typed, uint32_t meant) const { return SubstitutionCost(typed, meant) < 1.0; }
  /// Whether no letter's place is known (no layout, or one without
  /// character keys).
  bool Empty() const { return FCentres.empty(); }

 private:
  struct TCentre {
    double X, Y;  // in standard keys
  };
  std::unordered_map<uint32_t, TCentre> FCentres;
};

}  // namespace tastora

TASTORA_API_END
