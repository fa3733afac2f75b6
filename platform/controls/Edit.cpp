/*
 * Gives the one-line edit its starting size over TCustomEdit's behaviour.
 */
#include "tastora/platform/controls/Edit.h"

namespace tastora {

TEdit::TEdit(TComponent* owner) : TCustomEdit(owner) { SetBounds(0, 0, 121, 21); }

}  // namespace tastora
