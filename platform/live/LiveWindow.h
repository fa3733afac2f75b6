#pragma once

#include <SDL.h>
#include <cairo.h>

#include <string>
#include <vector>

#include "tastora/platform/controls/Control.h"
#include "tastora/platform/core/Export.h"
#include "tastora/platform/core/Tracked.h"
#include "tastora/platform/live/WindowRole.h"

TASTORA_API_BEGIN

namespace tastora {

/// The native window that shows one top-level control (a form, a drop-down
/// list, a popup menu) on the screen. A form's window shows its client area:
/// the window manager's title bar and frame stand for the ones that a
/// headless picture draws. The window keeps a picture of its control and
/// redraws only the controls that changed since the last frame.
///
/// Controls, the screen and every point the window reports are in logical
/// pixels (pixels at 96 dots per inch); the native window has the display's
/// pixels, ControlMetrics().Scale of them to a logical one, and draws every
/// control, its text and its lines at that scale.
class TLiveWindow {
 public:
  /// Opens a window for root where root stands on the screen, with the role
  /// that the window manager is told of; raises an Exception with SDL's
  /// reason when it cannot.
  explicit TLiveWindow(TControl& root, const TWindowRole& role = {});
  ~TLiveWindow();
  TLiveWindow(const TLiveWindow&) = delete;
  TLiveWindow& operator=(const TLiveWindow&) = delete;

  /// The control shown, nil once it is destroyed.
  TControl* Root() const { return FRoot.Get(); }
  /// SDL's window.
  SDL_Window* Handle() const { return FWindow; }
  /// SDL's id of the window, as its events carry it.
  uint32_t Id() const { return SDL_GetWindowID(FWindow); }
  /// Whether root is a form, whose window has the window manager's frame.
  bool Framed() const { return FFramed; }

  /// Where the window's client area begins within root's bounds.
  TPoint ClientOffset() const;
  /// The screen point of a point in the window (in the display's pixels).
  TPoint WindowToScreen(int x, int y) const;
  /// Display pixels per logical pixel, as when the window was opened.
  double Scale() const { return FScale; }

  ///@{
  /// The window was moved (to x, y on the screen) or resized (its client
  /// area) by the user, in the display's pixels: root follows.
  void Moved(int x, int y);
  void Resized(int width, int height);
  ///@}
  /// Root was moved or resized by the program: the window follows.
  void FollowRoot();
  /// The display went away: the window is neither drawn nor closed again.
  void Abandon();
  /// The window's content was lost: the next Paint draws all of it.
  void Damage() { FFullDamage = true; }
  /// Draws what changed since the last call and shows it. Returns whether
  /// anything was drawn.
  bool Paint();

 private:
  /// Where a control was drawn in the last frame, and as which picture.
  struct TSeen {
    const TControl* Control;
    TRect Rect;
    uint64_t Stamp;
    bool Found;
    /// It and all its parents were visible: its pixels were on the screen.
    bool Shown;
  };
  TPoint RootSizeForWindow() const;
  // A form's window inside the display's usable area: a sizeable form no
  // larger than it, every form moved in where it would reach out.
  void FitFormToDisplay();
  // The same for the frame the window manager puts around the window, once
  // it is shown and the frame is known.
  void FitFrameToDisplay();
  int ToDisplay(int logical) const;
  int ToLogical(int display) const;
  /// A logical rectangle as the display pixels that it touches.
  TRect ToDisplay(const TRect& logical) const;
  void CollectDamage();
  void Walk(const TControl& control, int x, int y, bool parentShown);
  TSeen* LastSeen(const TControl* control);
  void AddDamage(TRect r);
  /// Draws the controls within one piece of the damage.
  void PaintPiece(cairo_t* cr, const SDL_Rect& piece);
  bool EnsureBuffer(int width, int height);
  void Upload(int width, int height);

  TTracked<TControl> FRoot;
  SDL_Window* FWindow = nullptr;
  bool FFramed = false;
  TWindowRole FRole;
  double FScale = 1.0;
  cairo_surface_t* FBuffer = nullptr;
  /// The window's surface that FBuffer was made for, and whether FBuffer
  /// draws into its pixels directly.
  SDL_Surface* FTarget = nullptr;
  void* FTargetPixels = nullptr;
  bool FDirect = false;
  bool FFullDamage = true;
  uint64_t FPaintedGeneration = 0;
  // The controls of the last frame, by address, and those of this one as
  // they are walked; the two swap after each frame and keep their room, so
  // that a frame allocates nothing.
  std::vector<TSeen> FSeen;
  std::vector<TSeen> FNowSeen;
  std::vector<TRect> FDamage;
  std::vector<SDL_Rect> FRects;
  /// Where the window stands and how big its client area is, as last set
  /// or seen, so that following root does not echo the window's own moves
  /// (logical pixels).
  TPoint FPosition;
  TPoint FSize;
  std::string FTitle;
};

}  // namespace tastora

TASTORA_API_END
