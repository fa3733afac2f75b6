/*
 * Answers class tests by walking parent pointers up to the root and comparing addresses, so a
 * class needs exactly one description object.
 */
#include "tastora/platform/core/Object.h"

#include "tastora/platform/core/Exceptions.h"

namespace tastora {

bool TClassInfo::InheritsFrom(const TClassInfo& other) const {
  for (const TClassInfo* cls = this; cls != nullptr; cls = cls->FParent)
    if (cls == &other) return true;
  return false;
}

const TClassInfo& TObject::StaticClass() {
  static const TClassInfo info("TObject", nullptr);
  return info;
}

void RaiseInvalidCast() { throw EInvalidCast("Invalid class typecast"); }

}  // namespace tastora
