/*
 * Keeps one reusable bubble for whichever key it is given: ShowFor records the key and moves the
 * bubble to it, the painter reads the key back through Key(), and Hide forgets it.
 */
#include "tastora/runtime/look/KeyPreview.h"

#include <algorithm>
#include <cmath>

#include "tastora/runtime/keyboard/Tastora.h"

namespace tastora {

TKeyPreview::TKeyPreview(TTastora& keyboard) : TGraphicControl(nullptr), FKeyboard(&keyboard) {
  SetVisible(false);
  SetEnabled(false);
  SetParent(&keyboard);
}

TRect TKeyPreview::BubbleRect(const TRect& keyRect, int clientWidth) {
  int w = static_cast<int>(std::lround(std::max(keyRect.Width() * 1.25, keyRect.Height() * 0.9)));
  int h = static_cast<int>(std::lround(keyRect.Height() * 1.3));
  w = std::min(w, std::max(1, clientWidth));
  // A key of 40 by 40 at left 0, top 50 gives w 50 and h 52; x would be -5 and y -2, so both
  // become 0 and the bubble covers the key's top 2 pixels.
  int x = std::clamp(keyRect.Left + (keyRect.Width() - w) / 2, 0, std::max(0, clientWidth - w));
  int y = std::max(0, keyRect.Top - h);
  return {x, y, x + w, y + h};
}

void TKeyPreview::ShowFor(const TKeyControl& key) {
  FKey = const_cast<TKeyControl*>(&key);
  // Drawn after every key: a keyboard that built new key controls since
  // has them after the bubble in its child list.
  TWinControl* keyboard = FKeyboard;
  if (keyboard->ControlCount() > 0 && keyboard->Controls(keyboard->ControlCount() - 1) != this) {
    SetParent(nullptr);
    SetParent(keyboard);
  }
  TRect r = BubbleRect(key.BoundsRect(), FKeyboard->ClientWidth());
  SetBounds(r.Left, r.Top, r.Width(), r.Height());
  // The caption may have changed while the bounds stayed the same, so the repaint is asked for
  // explicitly.
  Invalidate();
  SetVisible(true);
}

void TKeyPreview::Hide() {
  SetVisible(false);
  FKey = nullptr;
}

}  // namespace tastora
