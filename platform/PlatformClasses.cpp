#include "tastora/platform/PlatformClasses.h"

#include "tastora/platform/controls/ControlsTypeInfo.h"
#include "tastora/platform/forms/FormsTypeInfo.h"
#include "tastora/platform/input/Screen.h"
#include "tastora/platform/render/TextMeasure.h"
#include "tastora/platform/render/painters/Painters.h"
#include "tastora/platform/streaming/StreamingTypeInfo.h"

namespace tastora {

void RegisterPlatformClasses() {
  // Bases first: each layer publishes on what the one below published.
  RegisterStreamingClasses();
  RegisterControlsClasses();
  RegisterFormsClasses();
  RegisterPlatformPainters();
  // The hooks through which the lower layers reach the higher ones.
  RegisterTextMeasurer();
  RegisterScreenHooks();
}

}  // namespace tastora
