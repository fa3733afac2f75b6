/*
 * Turns a layout into a map from letter to key centre, measured in standard keys, and prices a
 * mistyped letter by the distance between two centres.
 */
#include "tastora/runtime/suggest/KeyCloseness.h"

#include <cmath>

#include "tastora/runtime/keys/KeyCollection.h"
#include "tastora/runtime/keys/KeyText.h"
#include "tastora/runtime/suggest/WordText.h"

namespace tastora {

namespace {
constexpr double kStandardKey = 8.0;  // layout units
constexpr double kNearCost = 0.4;
constexpr double kFarCost = 1.0;
// Centres at most this far apart (in standard keys) are neighbours: the
// keys beside and the two above and below.
constexpr double kNeighbourDistance = 1.5;
}  // namespace

TKeyCloseness::TKeyCloseness(const TKeyCollection& keys) {
  for (const TKey* key : keys) {
    if (key->KeyType() != ktNormal) continue;
    // The middle of the key: Left 8 and Width 8 give X = (8 + 4) / 8 = 1.5.
    TCentre centre{(key->Left() + key->Width() / 2.0) / kStandardKey, (key->Top() + key->Height() / 2.0) / kStandardKey};
    for (TKeyLevel level : {klNormal, klShift, klAltGr}) {
      std::vector<uint32_t> chars = Utf8Chars(LowerWord(KeyTextToUtf8(key->GetKeyValue(level))));
      // emplace keeps the first centre when a letter stands on several keys.
      if (chars.size() == 1 && IsWordLetter(chars[0])) FCentres.emplace(chars[0], centre);
    }
  }
}

double TKeyCloseness::SubstitutionCost(uint32_t typed, uint32_t meant) const {
  auto a = FCentres.find(typed), b = FCentres.find(meant);
  if (a == FCentres.end() || b == FCentres.end()) return kFarCost;
  // Centres 0.5 across and 1 down are about 1.12 apart and cost 0.4; two keys along a row costs 1.
  double distance = std::hypot(a->second.X - b->second.X, a->second.Y - b->second.Y);
  return distance <= kNeighbourDistance ? kNearCost : kFarCost;
}

}  // namespace tastora
