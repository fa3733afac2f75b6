#include "tastora/platform/input/Mouse.h"

#include "tastora/platform/controls/Menus.h"
#include "tastora/platform/input/EventErrors.h"

namespace tastora {

TMouse Mouse;

namespace {

// The control that holds the mouse, forgotten the moment it is destroyed,
// so that handlers may free anything.
struct TDispatchState {
  TTracked<TControl> Capture;
  TShiftState Buttons;
  TDesignInput* Design = nullptr;
};

TDispatchState& State() {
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

}  // namespace

TControl* TMouse::Capture() const { return State().Capture.Get(); }

TDesignInput* SetDesignInput(TDesignInput* input) {
  TDesignInput* previous = State().Design;
  State().Design = input;
  return previous;
}

TControl* Press(TPoint screen, TMouseButton button, TShiftState shift) {
  Mouse.SetCursorPos(screen);
  TDispatchState& state = State();
  state.Buttons.Include(ButtonItem(button));
  TControl* target = Screen().ControlAtPos(screen);
  if (target == nullptr) return nullptr;
  // One reference per event, so that a handler may dispatch events of its
  // own (a modal loop) and free what it likes.
  TTracked<TControl> watch(target);
  if (button == mbLeft) state.Capture = target;
  if (target->IsDesigning()) {
    if (state.Design != nullptr) state.Design->DesignMouseDown(*target, button, shift + state.Buttons, screen);
    return target;
  }
  TPoint p = target->ScreenToClient(screen);
  DeliverEvent([&] {
    target->MouseDown(button, shift + state.Buttons, p.x, p.y);
    if (button == mbRight && watch) {
      if (TPopupMenu* menu = watch->PopupMenu()) {
        menu->SetPopupComponent(watch);
        menu->Popup(screen.x, screen.y);
      }
    }
  });
  return target;
}

TControl* MoveTo(TPoint screen, TShiftState shift) {
  Mouse.SetCursorPos(screen);
  TDispatchState& state = State();
  TControl* target = state.Capture;
  if (target == nullptr) target = Screen().ControlAtPos(screen);
  if (target == nullptr) return nullptr;
  if (target->IsDesigning()) {
    if (state.Design != nullptr) state.Design->DesignMouseMove(*target, shift + state.Buttons, screen);
    return target;
  }
  TPoint p = target->ScreenToClient(screen);
  DeliverEvent([&] { target->MouseMove(shift + state.Buttons, p.x, p.y); });
  return target;
}

TControl* Release(TPoint screen, TMouseButton button, TShiftState shift) {
  Mouse.SetCursorPos(screen);
  TDispatchState& state = State();
  state.Buttons.Exclude(ButtonItem(button));
  TControl* target = button == mbLeft ? state.Capture.Get() : nullptr;
  bool click = false;
  if (target != nullptr) {
    state.Capture = nullptr;
    TPoint origin = BoundsOriginOnScreen(*target);
    TPoint local{screen.x - origin.x, screen.y - origin.y};
    click = local.x >= 0 && local.y >= 0 && local.x < target->Width() && local.y < target->Height();
  } else {
    target = Screen().ControlAtPos(screen);
    if (target == nullptr) return nullptr;
  }
  if (target->IsDesigning()) {
    if (state.Design != nullptr) state.Design->DesignMouseUp(*target, button, shift + state.Buttons, screen);
    return target;
  }
  TTracked<TControl> watch(target);
  TPoint p = target->ScreenToClient(screen);
  DeliverEvent([&] {
    target->MouseUp(button, shift + state.Buttons, p.x, p.y);
    // The handlers may have freed the control, hidden or disabled it.
    if (click && watch && watch->Showing() && watch->Enabled()) watch->Click();
  });
  return target;
}

TPoint CentreOnScreen(const TControl& control) {
  TPoint origin = BoundsOriginOnScreen(control);
  return {origin.x + control.Width() / 2, origin.y + control.Height() / 2};
}

bool Tap(TControl& control, TMouseButton button) {
  TPoint centre = CentreOnScreen(control);
  TControl* pressed = Press(centre, button);
  bool hit = pressed == &control;
  Release(centre, button);
  return hit;
}

void Drag(TPoint from, TPoint to, int steps) {
  Press(from);
  if (steps < 1) steps = 1;
  for (int i = 1; i <= steps; ++i)
    MoveTo({from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
  Release(to);
}

}  // namespace tastora
