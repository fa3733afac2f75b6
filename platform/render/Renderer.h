#pragma once
// Drawing a tree of controls: the root at the picture's top-left corner,
// then each visible child in z-order (the order of its parent's child
// list), clipped to its parent's client area, each by its class's painter.

#include <cairo.h>

#include <string>

#include "tastora/platform/controls/Control.h"
#include "tastora/platform/core/Export.h"
#include "tastora/platform/render/Image.h"

TASTORA_API_BEGIN

namespace tastora {

/// Draws root and its children on cr, root's top-left at cr's origin, within
/// cr's current clip. For a live window, which keeps its own surface.
void PaintControl(cairo_t* cr, const TControl& root);
/// The same on a surface (its top-left corner).
void PaintControlOn(cairo_surface_t* surface, const TControl& root);
/// A new picture of root's size with root drawn on it.
TImage RenderControl(const TControl& root);
/// A new picture of root's client area only, as a live window shows it:
/// the frame and title bar that a form draws around it are left out. At a
/// scale other than 1 the picture has the display's pixels of a window at
/// that scale (ControlMetrics().Scale), everything in it drawn larger.
TImage RenderClientArea(const TControl& root, double scale = 1);
/// RenderControl written to a PNG file.
void RenderToPng(const TControl& root, const std::string& fileName);

}  // namespace tastora

TASTORA_API_END
