#pragma once
// How big the controls are: the display's scale factor, and touch mode,
// in which what a finger presses (list and drop-down rows, check and radio
// boxes, buttons, scroll bars) is at least a finger wide.

#include "tastora/platform/controls/ControlTypes.h"
#include "tastora/platform/core/Export.h"

TASTORA_API_BEGIN

namespace tastora {

/// The metrics in force; a live session sets them from the display.
struct TControlMetrics {
  /// The display's pixels per logical pixel (a pixel at 96 dots per
  /// inch). Controls are laid out and drawn in logical pixels; a live
  /// window shows them, their fonts, lines and gaps at this scale. Headless
  /// pictures are drawn at scale 1.
  double Scale = 1.0;
  bool Touch = false;
};
TControlMetrics& ControlMetrics();

/// Logical pixels as the display's pixels at the scale in force.
int Scaled(int pixels);
/// A size that a finger presses: pixels, and in touch mode at least
/// kTouchTarget logical pixels.
int TouchSize(int pixels);
/// About 9 mm at 96 dots per inch.
constexpr int kTouchTarget = 48;
/// The box of a check box or radio button in touch mode, in the middle of
/// its row a finger high: half the row, so that neighbouring boxes stand
/// apart.
constexpr int kTouchGlyph = kTouchTarget / 2;
/// The side of a check or radio box: pixels, and kTouchGlyph in touch mode.
int GlyphSize(int pixels);

class TControl;
/// Where a press means control, in its parent's client coordinates: its
/// bounds, grown about their centre to kTouchTarget in touch mode for a
/// touch target.
TRect TouchBounds(const TControl& control);

}  // namespace tastora

TASTORA_API_END
