#include "tastora/design/CompReg.h"

#include "tastora/design/DroppedComponents.h"
#include "tastora/design/LayoutProperty.h"
#include "tastora/platform/designtime/Palette.h"
#include "tastora/platform/designtime/PropertyEditors.h"
#include "tastora/runtime/editor/LayoutEditor.h"
#include "tastora/runtime/keyboard/Tastora.h"
#include "tastora/runtime/keys/KeyCollection.h"

namespace tastora::CompReg {

void Register() {
  // A keyboard dropped from the palette starts with a layout to design on.
  RegisterComponents("Touch Screen", {ClassOf<TTastora>(&GiveSampleLayout)});
  RegisterComponents("Touch Screen", {ClassOf<TTastoraLayoutEditor>()});
  RegisterPropertyEditor(TypeInfo<TKeyCollection>(), &TTastora::StaticClass(), "Keys", EditorClass<TLayoutProperty>());
}

}  // namespace tastora::CompReg
