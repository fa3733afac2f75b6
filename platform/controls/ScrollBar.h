#pragma once

#include "tastora/platform/controls/ControlTypes.h"
#include "tastora/platform/core/Export.h"

TASTORA_API_BEGIN

namespace tastora {

/// The parts of a vertical scroll bar in the rectangle Bar that scrolls
/// Count rows of which Visible show, the first of them Top: an arrow button
/// at each end, square unless the bar is too short for two, and between
/// them a thumb whose size tells how much shows and whose place tells
/// where. Controls that scroll rows (list boxes, the designer's inspector)
/// lay out, hit-test and draw their scroll bars from it.
struct TScrollBarParts {
  TRect Bar;
  TRect Up;
  TRect Down;
  TRect Thumb;  ///< empty when the track between the arrows is too short for one
};

TScrollBarParts VerticalScrollBar(const TRect& bar, int count, int visible, int top);

/// The first row to show so that row index is in sight, scrolling from
/// top as little as may be.
int TopShowing(int index, int top, int visible);

/// The first row after a press at height y on the bar: an arrow scrolls by
/// a row, the track above or below the thumb by a page of visible rows.
/// The caller keeps the result within its rows.
int TopAfterPress(const TScrollBarParts& parts, int y, int top, int visible);

/// The width of a scroll bar beside the rows.
constexpr int kScrollBarWidth = 16;
/// The width of the scroll bars of drop-down lists: kScrollBarWidth, or a
/// finger's width in touch mode (ControlMetrics.h).
int ScrollBarWidth();

}  // namespace tastora

TASTORA_API_END
