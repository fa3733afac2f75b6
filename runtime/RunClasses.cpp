/*
 * Gathers the run-time package's class registrations behind one static flag, so a repeated call
 * registers nothing twice.
 */
#include "tastora/runtime/RunClasses.h"

#include "tastora/platform/PlatformClasses.h"
#include "tastora/runtime/editor/KeyPropertiesF.h"
#include "tastora/runtime/editor/LayoutEditor.h"
#include "tastora/runtime/keyboard/TastoraTypeInfo.h"
#include "tastora/runtime/look/LookPainters.h"
#include "tastora/runtime/suggest/TastoraSuggestions.h"

namespace tastora {

void RegisterRunClasses() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  // Goes first because type information is registered bases first: a descendant's Publish(name)
  // refers to a property that its base declared.
  RegisterPlatformClasses();
  RegisterTastoraClasses();
  RegisterLayoutEditorClasses();
  RegisterKeyPropertiesFormClasses();
  RegisterLookPainters();
  RegisterSuggestionClasses();
}

}  // namespace tastora
