#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tastora/platform/controls/Control.h"
#include "tastora/platform/core/Export.h"
#include "tastora/platform/input/Mouse.h"
#include "tastora/platform/live/WindowRole.h"

TASTORA_API_BEGIN

struct wl_display;

namespace tastora {

/// What a layer surface's user did with the pointer or a finger, at a point
/// of the screen (logical pixels), for the backend to pass on to the input
/// dispatch.
struct TLayerInput {
  /// The kinds of input.
  enum TKind : uint8_t {
    liMove,       ///< the pointer moved
    liButton,     ///< a pointer button went down or up
    liTouchDown,  ///< a finger touched
    liTouchMove,  ///< a finger moved
    liTouchUp     ///< a finger lifted (or its touch was cancelled)
  };
  /// What happened.
  TKind Kind = liMove;
  /// Where, on the screen.
  TPoint Screen;
  /// The button, for liButton.
  TMouseButton Button = mbLeft;
  /// Whether the button went down, for liButton.
  bool Down = false;
  /// The compositor's id of the finger, for the touches.
  int32_t Finger = 0;
};

/// Panels on a Wayland compositor's layer shell: surfaces that stand above
/// the windows, anchored at an edge of the output, that keep the room beside
/// a docked edge free and never take the keyboard. Each shows one top-level
/// control (a form's client area), drawn by the same painters as a live
/// window, into shared-memory buffers, a frame at a time as the compositor
/// asks for them. The panels have a connection to the compositor of their
/// own; what the pointer and the fingers do on them is collected for the
/// backend to pass on.
class TLayerShell {
 public:
  /// Connects to the compositor of WAYLAND_DISPLAY. Returns nil, with the
  /// reason in why, where there is none or it offers no layer shell.
  static std::unique_ptr<TLayerShell> Open(std::string& why);
  ~TLayerShell();
  TLayerShell(const TLayerShell&) = delete;
  TLayerShell& operator=(const TLayerShell&) = delete;

  /// Shows root as a layer surface where it stands: docked at the role's
  /// edge across the output, with that room kept free, or floating at the
  /// bottom where it is not docked. Display pixels per logical pixel are
  /// ControlMetrics().Scale as it is now.
  void Show(TControl& root, const TWindowRole& role);
  /// Takes the surface of root away.
  void Close(const TControl* root);
  /// Whether root shows as a layer surface.
  bool Shows(const TControl* root) const;
  /// Whether any surface shows.
  bool Showing() const { return !FPanels.empty(); }
  /// The roots whose surface the compositor took away since the last call
  /// (their windows were closed, as by a close box).
  std::vector<TControl*> TakeClosed();
  /// Surfaces whose roots are gone, hidden or no longer top-level go.
  void DropHidden();
  /// Follows root's size where the program changed it, and draws what
  /// changed where the compositor wants a frame. Returns the frames drawn.
  int Paint();
  /// Sends what is queued and waits up to timeoutMs (-1: without end) for
  /// the compositor, then handles what it sent. Returns false when the
  /// connection broke.
  bool Wait(int timeoutMs);
  /// The input collected since the last call.
  std::vector<TLayerInput> TakeInput();

 private:
  struct TState;
  struct TPanel;
  friend struct TListeners;
  TLayerShell();
  TPanel* PanelOf(const TControl* root) const;

  std::unique_ptr<TState> F;
  std::vector<std::unique_ptr<TPanel>> FPanels;
};

}  // namespace tastora

TASTORA_API_END
