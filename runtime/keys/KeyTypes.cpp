/*
 * Spells kinds through the KeyKinds table and levels through a switch of its own.
 */
#include "tastora/runtime/keys/KeyTypes.h"

#include "tastora/runtime/keys/KeyKinds.h"

namespace tastora {

std::string KeyTypeName(TKeyType kind) { return KeyKindOf(kind).Name; }

std::string KeyTypeLabel(TKeyType kind) { return KeyKindOf(kind).Label; }

bool KeyTypeFromName(const std::string& name, TKeyType& kind) {
  // The match is exact, case included: "KtTab" is found, "ktTab" is not.
  for (const TKeyKind& k : KeyKinds())
    if (name == k.Name) {
      kind = k.Kind;
      return true;
    }
  return false;
}

std::string KeyLevelName(TKeyLevel level) {
  switch (level) {
    case klNormal: return "klNormal";
    case klShift: return "klShift";
    case klAltGr: return "klAltGr";
  }
  // Reached only by a value outside the enumerators, such as a cast 3.
  return "";
}

}  // namespace tastora
