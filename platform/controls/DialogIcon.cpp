/*
 * Gives the icon its starting size and colour, and redraws it when its kind really changes.
 */
#include "tastora/platform/controls/DialogIcon.h"

namespace tastora {

TDialogIcon::TDialogIcon(TComponent* owner) : TGraphicControl(owner) {
  SetBounds(0, 0, 32, 32);
  SetColor(clBtnFace);
}

void TDialogIcon::SetKind(TDialogIconKind value) {
  if (value == FKind) return;
  FKind = value;
  Invalidate();
}

}  // namespace tastora
