/*
 * Registers TForm and TEdit only where GetClass does not find them, so that an existing
 * registration is not replaced.
 */
#include "apps/tastora/FormHostClasses.h"

#include "platform/controls/Edit.h"
#include "platform/forms/Form.h"
#include "platform/streaming/ClassRegistry.h"

namespace tastora::tool {

void EnsureHostClasses() {
  if (GetClass("TForm") == nullptr) RegisterComponentClass<TForm>();
  if (GetClass("TEdit") == nullptr) RegisterComponentClass<TEdit>();
}

}  // namespace tastora::tool
