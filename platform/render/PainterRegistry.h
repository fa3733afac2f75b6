#pragma once
// Painters: how each class of control is drawn. Each painter lives in its
// own file next to (not inside) the control it draws, and the file's
// registration function registers it for the control's class with
// TASTORA_PAINTER (painters/Painters.h lists them). A control is drawn by the
// painter of its own class or, failing that, of its nearest base class
// that has one, so a TKeyControl is drawn as the TSpeedButton it is.

#include "tastora/platform/controls/Control.h"
#include "tastora/platform/core/Export.h"
#include "tastora/platform/core/Object.h"
#include "tastora/platform/render/PaintCanvas.h"

TASTORA_API_BEGIN

namespace tastora {

/// Draws control with the canvas's origin at the control's top-left corner,
/// clipped to its bounds. Painters read the control's state and change none.
/// Children are not the painter's business: the renderer draws them after.
using TPainter = void (*)(TPaintCanvas& canvas, const TControl& control);

/// Registers (or replaces) the painter of a class.
void RegisterPainter(const TClassInfo& cls, TPainter painter);
/// The painter of cls or of its nearest base that has one; nil when none.
TPainter FindPainter(const TClassInfo& cls);

}  // namespace tastora

TASTORA_API_END

// TASTORA_PAINTER(TShape, PaintShape); a statement in a registration
// function.
#define TASTORA_PAINTER(Class, fn)                                                               \
  ::tastora::RegisterPainter(Class::StaticClass(),                                               \
                             [](::tastora::TPaintCanvas& canvas, const ::tastora::TControl& control) { \
                               fn(canvas, static_cast<const Class&>(control));                   \
                             })
