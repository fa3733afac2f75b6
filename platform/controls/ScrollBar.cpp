/*
 * Row arithmetic for a vertical scroll bar, kept free of any control or state. VerticalScrollBar
 * works out the parts, TopAfterPress reads a press against those same parts, and TopShowing moves
 * the first row without needing a bar.
 */
#include "tastora/platform/controls/ScrollBar.h"

#include <algorithm>

namespace tastora {

namespace {

// A thumb never gets smaller than this, so that a finger can still take it.
constexpr int kMinThumb = 8;

}  // namespace

TScrollBarParts VerticalScrollBar(const TRect& bar, int count, int visible, int top) {
  TScrollBarParts parts;
  parts.Bar = bar;
  int arrow = std::min(bar.Right - bar.Left, (bar.Bottom - bar.Top) / 2);
  parts.Up = {bar.Left, bar.Top, bar.Right, bar.Top + arrow};
  parts.Down = {bar.Left, bar.Bottom - arrow, bar.Right, bar.Bottom};
  int track = parts.Down.Top - parts.Up.Bottom;
  if (count <= 0) return parts;
  // In a bar of 16 x 200 the track is 168, so 10 visible rows of 100 give a thumb of 16. With row
  // 45 first, it starts 76 below the upper arrow.
  int thumb = std::max(kMinThumb, track * visible / count);
  if (thumb >= track) return parts;
  int lastTop = std::max(1, count - visible);
  int at = parts.Up.Bottom + (track - thumb) * std::clamp(top, 0, lastTop) / lastTop;
  parts.Thumb = {bar.Left, at, bar.Right, at + thumb};
  return parts;
}

int TopShowing(int index, int top, int visible) {
  if (index < top) return index;
  // Row index becomes the last one visible: index 12 with 5 visible rows gives 8.
  if (index >= top + visible) return index - visible + 1;
  return top;
}

int TopAfterPress(const TScrollBarParts& parts, int y, int top, int visible) {
  if (y < parts.Up.Bottom) return top - 1;
  if (y >= parts.Down.Top) return top + 1;
  // Without a thumb there is no page to scroll by, so a press on the track leaves top alone.
  if (parts.Thumb.Height() == 0) return top;
  if (y < parts.Thumb.Top) return top - visible;
  if (y >= parts.Thumb.Bottom) return top + visible;
  return top;
}

}  // namespace tastora
