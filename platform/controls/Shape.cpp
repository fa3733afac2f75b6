/*
 * Gives a new shape its starting bounds and asks for a repaint when its kind is set.
 */
#include "tastora/platform/controls/Shape.h"

namespace tastora {

TShape::TShape(TComponent* owner) : TGraphicControl(owner) {
  DeclarePlainBounds(typeid(TShape));
  InitBounds(0, 0, 65, 65);
}

void TShape::SetShape(TShapeType value) {
  FShape = value;
  Invalidate();
}

}  // namespace tastora
