#pragma once
// The mouse: where the cursor is, and the dispatch of button and movement
// events at screen points to the control under them.
//
// The control pressed with the left button captures the mouse: it gets the
// moves and the release wherever they happen, in its own client
// coordinates, and a click (TControl::Click) when the release is over it.
// A right press on a control with a popup menu opens that menu at the
// point, after the control's OnMouseDown.
//
// Every finger on a touch screen is a pointer of its own, beside the
// mouse: each captures the control it pressed, gets its moves and its
// release there, and clicks it as the left button does. Which pointer an
// event comes from is told by DispatchedPointer while it is delivered, so
// that a control that follows several fingers at once (the keyboard) can
// tell them apart; the others see each finger as the left button.
//
// A control being designed (csDesigning) takes no mouse event of its own:
// its handlers, its click and its popup menu belong to the application
// that will run it. The dispatch hands such events to the design input,
// which a designer installs to select and move what is under the mouse.

#include <cstdint>

#include "tastora/platform/core/Export.h"
#include "tastora/platform/input/Screen.h"

TASTORA_API_BEGIN

namespace tastora {

/// Where the mouse cursor is on the screen, and which control holds the
/// mouse.
class TMouse {
 public:
  TPoint CursorPos() const { return FCursorPos; }
  void SetCursorPos(TPoint p) { FCursorPos = p; }
  /// The control that holds the mouse while a left button is down, or nil.
  TControl* Capture() const;

 private:
  TPoint FCursorPos;
};

/// The one mouse, which follows every dispatched event.
extern TMouse Mouse;

/// A pointer: the mouse, or one finger on a touch screen for as long as it
/// touches.
using TPointerId = int64_t;
constexpr TPointerId kMousePointer = 0;
/// The pointer whose event is being delivered; the mouse outside any.
TPointerId DispatchedPointer();
/// The control that pointer holds (pressed and not yet released), or nil.
TControl* PointerCapture(TPointerId pointer);

/// What a designer does with the mouse on the controls it designs. Points
/// are on the screen; control is the designed control under the press (or
/// the one pressed, for moves and the release), never a control that is
/// not being designed.
class TDesignInput {
 public:
  virtual ~TDesignInput() = default;
  virtual void DesignMouseDown(TControl& control, TMouseButton button, TShiftState shift, TPoint screen) = 0;
  virtual void DesignMouseMove(TControl& control, TShiftState shift, TPoint screen) {}
  virtual void DesignMouseUp(TControl& control, TMouseButton button, TShiftState shift, TPoint screen) {}
};
/// Installs input (not owned; nil: designed controls take no mouse events at
/// all) and returns the one it replaces.
TDesignInput* SetDesignInput(TDesignInput* input);

/// Dispatch at screen points. Each returns the control that received the
/// event, or nil (the pointer may be stale once the handlers have run: use
/// it only to compare).
TControl* Press(TPoint screen, TMouseButton button = mbLeft, TShiftState shift = {});
TControl* MoveTo(TPoint screen, TShiftState shift = {});
TControl* Release(TPoint screen, TMouseButton button = mbLeft, TShiftState shift = {});

/// A finger (any pointer but the mouse) touching, moving and lifting, as
/// the left button of a pointer of its own. Each returns the control that
/// received the event, or nil, as the mouse's do.
TControl* PointerDown(TPointerId pointer, TPoint screen, TShiftState shift = {});
TControl* PointerMove(TPointerId pointer, TPoint screen, TShiftState shift = {});
TControl* PointerUp(TPointerId pointer, TPoint screen, TShiftState shift = {});

/// The wheel turned at a screen point (delta as TControl::MouseWheel takes
/// it): to the control under the point, then to its parents in turn until
/// one scrolls. Returns the control that scrolled, or nil.
TControl* Wheel(TPoint screen, int delta, TShiftState shift = {});

/// Screen point of the centre of a control.
TPoint CentreOnScreen(const TControl& control);
/// Press and release at the centre of the control, through the dispatch;
/// true when the control itself was under its centre and took the press.
bool Tap(TControl& control, TMouseButton button = mbLeft);
/// Press at from, move to to in steps, release there.
void Drag(TPoint from, TPoint to, int steps = 4);

}  // namespace tastora

TASTORA_API_END
