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

/// How much of its control's bounds a painter covers. A painter that covers
/// them wholly (every pixel, in solid colours) lets the renderer leave out
/// what lies beneath the control, so that each pixel is filled once.
enum class TPaintCover { Partly, Whole };

/// Registers (or replaces) the painter of a class.
void RegisterPainter(const TClassInfo& cls, TPainter painter, TPaintCover cover = TPaintCover::Partly);
/// The painter of cls or of its nearest base that has one; nil when none.
TPainter FindPainter(const TClassInfo& cls);
/// Whether the painter that FindPainter finds for cls covers its control
/// wholly; false when there is none.
bool PaintsWhole(const TClassInfo& cls);

}  // namespace tastora

TASTORA_API_END

// TASTORA_PAINTER(TShape, PaintShape); a statement in a registration
// function. TASTORA_WHOLE_PAINTER registers a painter that covers its
// control's bounds wholly.
#define TASTORA_PAINTER_COVERING(Class, fn, cover)                                                \
  ::tastora::RegisterPainter(                                                                     \
      Class::StaticClass(),                                                                       \
      [](::tastora::TPaintCanvas& canvas, const ::tastora::TControl& control) {                   \
        fn(canvas, static_cast<const Class&>(control));                                           \
      },                                                                                          \
      cover)
#define TASTORA_PAINTER(Class, fn) TASTORA_PAINTER_COVERING(Class, fn, ::tastora::TPaintCover::Partly)
#define TASTORA_WHOLE_PAINTER(Class, fn) TASTORA_PAINTER_COVERING(Class, fn, ::tastora::TPaintCover::Whole)
