// The layout editor without a pointer: a current key, chosen with the
// arrows, that Enter and Space click.

#include <climits>
#include <cstdlib>

#include "tastora/runtime/editor/KeyFocusFrame.h"
#include "tastora/runtime/editor/LayoutEditor.h"

namespace tastora {

// Turns key presses into moves of a current key and into the same events that clicks raise.
// WndProc hands WM_KEYDOWN to KeyDown, which finds a key through NeighbourOf or takes the first or
// last, and SetCurrentKey stores it and has UpdateFocusFrame move the frame. The current key is
// kept as an index, FCurrentKey, so CurrentKey falls back to the last key when deletions have left
// it too high: 5 with three keys left gives key 2.
TKey* TTastoraLayoutEditor::CurrentKey() const {
  int count = FKeys->GetCount();
  if (count == 0) return nullptr;
  return FKeys->GetItem(FCurrentKey < count ? FCurrentKey : count - 1);
}

void TTastoraLayoutEditor::SetCurrentKey(TKey* key) {
  for (int i = 0; i < FKeys->GetCount(); ++i)
    if (FKeys->GetItem(i) == key) FCurrentKey = i;
  UpdateFocusFrame();
}

TKey* TTastoraLayoutEditor::NeighbourOf(TKey* key, int virtualKey) const {
  // Twice the centre, which stays a whole number for odd sizes: left 3 and width 5 give 11 instead
  // of 5.5.
  auto centre = [](const TKey* k, bool x) { return x ? 2 * k->Left() + k->Width() : 2 * k->Top() + k->Height(); };
  bool horizontal = virtualKey == VK_LEFT || virtualKey == VK_RIGHT;
  int sign = virtualKey == VK_RIGHT || virtualKey == VK_DOWN ? 1 : -1;
  TKey* best = nullptr;
  long bestCost = LONG_MAX;
  for (int i = 0; i < FKeys->GetCount(); ++i) {
    TKey* other = FKeys->GetItem(i);
    // The sign makes the arrow's direction positive, so keys behind or level with this one drop
    // out below.
    long along = sign * static_cast<long>(centre(other, horizontal) - centre(key, horizontal));
    if (other == key || along <= 0) continue;
    // Straight on counts more than off to the side: a row stays a row.
    long aside = std::labs(static_cast<long>(centre(other, !horizontal) - centre(key, !horizontal)));
    // A key 8 along and 0 aside costs 8 and beats one 4 along and 2 aside, which costs 4 + 3 * 2 =
    // 10. On equal cost the earlier key stays.
    long cost = along + 3 * aside;
    if (cost < bestCost) {
      bestCost = cost;
      best = other;
    }
  }
  return best;
}

bool TTastoraLayoutEditor::KeyDown(int virtualKey, TShiftState shift) {
  TKey* current = CurrentKey();
  if (current == nullptr) return false;
  switch (virtualKey) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
      if (TKey* next = NeighbourOf(current, virtualKey)) SetCurrentKey(next);
      return true;
    case VK_HOME:
      SetCurrentKey(FKeys->GetItem(0));
      return true;
    case VK_END:
      SetCurrentKey(FKeys->GetItem(FKeys->GetCount() - 1));
      return true;
    case VK_RETURN:
    case VK_SPACE:
      if (OnKeyClicked) OnKeyClicked.Raise(current);
      return true;
    case VK_F1 + 9:  // Shift+F10: the key's menu
      if (!shift.Contains(ssShift)) return false;
      if (OnKeyRightClicked) OnKeyRightClicked.Raise(current);
      return true;
    default:
      return false;
  }
}

void TTastoraLayoutEditor::WndProc(TMessage& message) {
  if (message.Msg == WM_KEYDOWN) {
    if (KeyDown(static_cast<int>(message.WParam), message.Shift)) message.Result = 1;
    return;
  }
  TCustomPanel::WndProc(message);
}

void TTastoraLayoutEditor::FocusEntered() { UpdateFocusFrame(); }

void TTastoraLayoutEditor::FocusLeft() {
  delete FFocusFrame;
  FFocusFrame = nullptr;
}

void TTastoraLayoutEditor::UpdateFocusFrame() {
  TKey* key = CurrentKey();
  // A key has no control between DestroyControls and CreateControls, so there is nothing to frame
  // then.
  if (!Focused() || key == nullptr || key->Control == nullptr) {
    FocusLeft();
    return;
  }
  if (FFocusFrame == nullptr) FFocusFrame = new TKeyFocusFrame(this);
  // Last among the children: drawn over the keys.
  FFocusFrame->SetParent(nullptr);
  FFocusFrame->SetParent(this);
  const TControl& shown = *key->Control;
  FFocusFrame->SetBounds(shown.Left(), shown.Top(), shown.Width(), shown.Height());
  FFocusFrame->Invalidate();
}

}  // namespace tastora
