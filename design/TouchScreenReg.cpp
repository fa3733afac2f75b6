/*
 * Ties two design-time classes to the designer: a palette component and a property editor.
 */
#include "tastora/design/TouchScreenReg.h"

#include "tastora/design/DroppedComponents.h"
#include "tastora/design/LinkedControlProperty.h"
#include "tastora/platform/designtime/Palette.h"
#include "tastora/runtime/keyboard/Tastora.h"
#include "tastora/runtime/suggest/TastoraSuggestions.h"

namespace tastora::TouchScreenReg {

void Register() {
  // LinkToFirstKeyboard is handed over as a function, not called here; registration itself links
  // nothing.
  RegisterComponents("Touch Screen", {ClassOf<TTastoraSuggestions>(&LinkToFirstKeyboard)});
  RegisterPropertyEditor(TypeInfo<TWinControl>(), &TTastora::StaticClass(), "LinkedControl",
                         EditorClass<TLinkedControlProperty>());
}

}  // namespace tastora::TouchScreenReg
