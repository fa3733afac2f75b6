/*
 * Turns presses, moves, releases and wheel turns at screen points into calls on controls. Mouse
 * and finger entry points share the same down, move and up routines, which keep the captures, the
 * held mouse buttons and the current pointer in one static state. A left press records a capture,
 * moves follow it, and the left release drops it before a click is decided. Designed controls
 * branch off to the design input; for the others the handlers run through DeliverEvent, and a
 * tracked reference tells whether a control survived them where it is used again.
 */
#include "tastora/platform/input/Mouse.h"

#include <vector>

#include "tastora/platform/controls/ControlMetrics.h"
#include "tastora/platform/controls/Menus.h"
#include "tastora/platform/controls/WinControl.h"
#include "tastora/platform/input/EventErrors.h"

namespace tastora {

TMouse Mouse;

namespace {

// A pointer that holds a control: the mouse while its left button is down,
// a finger while it touches. The control is forgotten the moment it is
// destroyed, so that handlers may free anything.
struct TPointerCapture {
  TPointerId Pointer;
  TTracked<TControl> Control;
};

struct TDispatchState {
  // Holds at most one entry per pointer, since SetCapture erases the old one before adding.
  std::vector<TPointerCapture> Captures;
  // Buttons of the mouse alone; fingers leave no trace here.
  TShiftState Buttons;
  TDesignInput* Design = nullptr;
  TPointerId Current = kMousePointer;
};

TDispatchState& State() {
  // Never deleted, so that events dispatched while static objects are being destroyed still find
  // it.
  static TDispatchState* state = new TDispatchState();
  return *state;
}

TShiftStateItem ButtonItem(TMouseButton button) {
  switch (button) {
    case mbRight: return ssRight;
    case mbMiddle: return ssMiddle;
    default: return ssLeft;
  }
}

TControl* CaptureOf(TPointerId pointer) {
  for (const TPointerCapture& c : State().Captures)
    if (c.Pointer == pointer) return c.Control.Get();
  return nullptr;
}

// A null control just releases the pointer.
void SetCapture(TPointerId pointer, TControl* control) {
  auto& captures = State().Captures;
  for (auto it = captures.begin(); it != captures.end(); ++it)
    if (it->Pointer == pointer) {
      captures.erase(it);
      break;
    }
  if (control != nullptr) captures.push_back({pointer, TTracked<TControl>(control)});
}

// The buttons that an event of pointer reports: the mouse's own, or the
// left button for a finger that touches.
TShiftState ButtonsOf(TPointerId pointer, bool down) {
  if (pointer == kMousePointer) return State().Buttons;
  TShiftState buttons;
  if (down) buttons.Include(ssLeft);
  return buttons;
}

// Marks the pointer whose event is delivered, for as long as its handlers
// run (they may dispatch events of their own, a modal loop).
class TPointerScope {
 public:
  // Saving the previous pointer lets scopes nest: when a nested dispatch ends, also by an
  // exception, the outer event's pointer is current again.
  explicit TPointerScope(TPointerId pointer) : FPrevious(State().Current) { State().Current = pointer; }
  ~TPointerScope() { State().Current = FPrevious; }
  TPointerScope(const TPointerScope&) = delete;
  TPointerScope& operator=(const TPointerScope&) = delete;

 private:
  TPointerId FPrevious;
};

TControl* DispatchDown(TPointerId pointer, TPoint screen, TMouseButton button, TShiftState shift) {
  Mouse.SetCursorPos(screen);
  TDispatchState& state = State();
  // Recorded before the hit test, so a press on empty space still counts as held in later moves.
  if (pointer == kMousePointer) state.Buttons.Include(ButtonItem(button));
  TShiftState buttons = ButtonsOf(pointer, true);
  TControl* target = Screen().ControlAtPos(screen);
  if (target == nullptr) return nullptr;
  // One reference per event, so that a handler may dispatch events of its
  // own (a modal loop) and free what it likes.
  TTracked<TControl> watch(target);
  // Captured before the handlers run, so that they, and any events they dispatch, already see the
  // capture. Other buttons capture nothing.
  if (button == mbLeft) SetCapture(pointer, target);
  TPointerScope scope(pointer);
  if (target->IsDesigning()) {
    if (state.Design != nullptr) state.Design->DesignMouseDown(*target, button, shift + buttons, screen);
    return target;
  }
  // Converted before the handlers run, as they may move or free the control.
  TPoint p = target->ScreenToClient(screen);
  DeliverEvent([&] {
    target->MouseDown(button, shift + buttons, p.x, p.y);
    if (button == mbRight && watch) {
      if (TPopupMenu* menu = watch->PopupMenu()) {
        menu->SetPopupComponent(watch);
        menu->Popup(screen.x, screen.y);
      }
    }
  });
  return target;
}

TControl* DispatchMove(TPointerId pointer, TPoint screen, TShiftState shift) {
  Mouse.SetCursorPos(screen);
  TDispatchState& state = State();
  // A finger sends moves only while it touches, hence true: its moves carry ssLeft.
  TShiftState buttons = ButtonsOf(pointer, true);
  TControl* target = CaptureOf(pointer);
  if (target == nullptr) target = Screen().ControlAtPos(screen);
  if (target == nullptr) return nullptr;
  TPointerScope scope(pointer);
  if (target->IsDesigning()) {
    if (state.Design != nullptr) state.Design->DesignMouseMove(*target, shift + buttons, screen);
    return target;
  }
  TPoint p = target->ScreenToClient(screen);
  DeliverEvent([&] { target->MouseMove(shift + buttons, p.x, p.y); });
  return target;
}

TControl* DispatchUp(TPointerId pointer, TPoint screen, TMouseButton button, TShiftState shift) {
  Mouse.SetCursorPos(screen);
  TDispatchState& state = State();
  // Excluded first, so the release reports only the buttons that are still down.
  if (pointer == kMousePointer) state.Buttons.Exclude(ButtonItem(button));
  TShiftState buttons = ButtonsOf(pointer, false);
  // Releasing another button leaves the left button's capture alone and goes to the control under
  // the point.
  TControl* target = button == mbLeft ? CaptureOf(pointer) : nullptr;
  bool click = false;
  if (target != nullptr) {
    // Released before the handlers, so that a modal loop started by the click does not find the
    // pointer still held.
    SetCapture(pointer, nullptr);
    // A lift where the press would have gone: on the control, or in touch
    // mode beside it, within a finger's width.
    TPoint origin = BoundsOriginOnScreen(*target);
    TRect bounds = TouchBounds(*target);
    // TouchBounds is in the coordinates of the parent's client area, so the screen point is
    // brought there. With Left 10 and a screen origin of 110, a lift at x 115 gives 115 - 110 + 10
    // = 15.
    click = bounds.Contains({screen.x - origin.x + target->Left(), screen.y - origin.y + target->Top()});
  } else {
    // Drops an entry whose control was destroyed while it was held.
    if (button == mbLeft) SetCapture(pointer, nullptr);
    target = Screen().ControlAtPos(screen);
    if (target == nullptr) return nullptr;
  }
  TPointerScope scope(pointer);
  if (target->IsDesigning()) {
    if (state.Design != nullptr) state.Design->DesignMouseUp(*target, button, shift + buttons, screen);
    return target;
  }
  TTracked<TControl> watch(target);
  TPoint p = target->ScreenToClient(screen);
  DeliverEvent([&] {
    target->MouseUp(button, shift + buttons, p.x, p.y);
    // The handlers may have freed the control, hidden or disabled it.
    if (click && watch && watch->Showing() && watch->Enabled()) watch->Click();
  });
  return target;
}

}  // namespace

TControl* TMouse::Capture() const { return CaptureOf(kMousePointer); }

TPointerId DispatchedPointer() { return State().Current; }

TControl* PointerCapture(TPointerId pointer) { return CaptureOf(pointer); }

TDesignInput* SetDesignInput(TDesignInput* input) {
  TDesignInput* previous = State().Design;
  State().Design = input;
  return previous;
}

TControl* Press(TPoint screen, TMouseButton button, TShiftState shift) {
  return DispatchDown(kMousePointer, screen, button, shift);
}

TControl* MoveTo(TPoint screen, TShiftState shift) { return DispatchMove(kMousePointer, screen, shift); }

TControl* Release(TPoint screen, TMouseButton button, TShiftState shift) {
  return DispatchUp(kMousePointer, screen, button, shift);
}

TControl* PointerDown(TPointerId pointer, TPoint screen, TShiftState shift) {
  return DispatchDown(pointer, screen, mbLeft, shift);
}

TControl* PointerMove(TPointerId pointer, TPoint screen, TShiftState shift) {
  return DispatchMove(pointer, screen, shift);
}

TControl* PointerUp(TPointerId pointer, TPoint screen, TShiftState shift) {
  return DispatchUp(pointer, screen, mbLeft, shift);
}

TControl* Wheel(TPoint screen, int delta, TShiftState shift) {
  Mouse.SetCursorPos(screen);
  TControl* target = Screen().ControlAtPos(screen);
  // The wheel ignores captures and climbs from the control under the point. An error that
  // DeliverEvent reports leaves scrolled false, so the parent is tried next.
  for (TControl* c = target; c != nullptr; c = c->Parent()) {
    // A designed control ends the climb, so its parents do not scroll either.
    if (c->IsDesigning()) return nullptr;
    TPoint p = c->ScreenToClient(screen);
    bool scrolled = false;
    TTracked<TControl> watch(c);
    DeliverEvent([&] { scrolled = c->MouseWheel(shift, delta, p.x, p.y); });
    if (scrolled) return c;
    // A control freed by its handler can no longer be asked for its parent.
    if (!watch) return nullptr;
  }
  return nullptr;
}

TPoint CentreOnScreen(const TControl& control) {
  TPoint origin = BoundsOriginOnScreen(control);
  return {origin.x + control.Width() / 2, origin.y + control.Height() / 2};
}

bool Tap(TControl& control, TMouseButton button) {
  TPoint centre = CentreOnScreen(control);
  TControl* pressed = Press(centre, button);
  // Compares addresses only, as the press handlers may have freed the control.
  bool hit = pressed == &control;
  Release(centre, button);
  return hit;
}

void Drag(TPoint from, TPoint to, int steps) {
  Press(from);
  // Makes sure that at least one move, the one to the end point, comes before the release.
  if (steps < 1) steps = 1;
  // Multiplying before dividing makes the last move land exactly on to: from 0 to 10 in 4 steps
  // gives 2, 5, 7, 10.
  for (int i = 1; i <= steps; ++i)
    MoveTo({from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
  Release(to);
}

}  // namespace tastora
