#pragma once
// How the desktop is to treat a form's window beyond its frame: a panel
// that never takes the keyboard focus (an on-screen keyboard, a tool
// palette that types into the window the user works in), docked at an edge
// of the screen or kept above the other windows.

#include <SDL.h>

#include <cstdint>

#include "tastora/platform/controls/ControlTypes.h"
#include "tastora/platform/core/Export.h"

TASTORA_API_BEGIN

namespace tastora {

/// The screen edge that a window docks at.
enum TWindowDock : uint8_t {
  wdNone,   ///< not docked
  wdTop,    ///< along the screen's top edge
  wdBottom  ///< along the screen's bottom edge
};

/// What the window manager is told of a window.
struct TWindowRole {
  /// The window never takes the keyboard focus, not even when clicked:
  /// typing stays with the window that had it.
  bool NoFocus = false;
  /// Stays above the other windows (a floating panel).
  bool KeepAbove = false;
  /// Docked at an edge, without a frame, on every desktop, with the
  /// screen's space beside it kept free (maximised windows end there).
  TWindowDock Dock = wdNone;
  /// A dialog or message box: typed as a dialog (no maximise button), and
  /// kept above its owner's window.
  bool Dialog = false;

  /// Whether the role asks for nothing: a normal window.
  bool Plain() const { return !NoFocus && !KeepAbove && Dock == wdNone && !Dialog; }
  /// Equal when every field is.
  bool operator==(const TWindowRole&) const = default;
};

/// Tells the window manager of window's role, before the window is shown
/// (X11: the input hint, the window type, the state and the strut, with
/// bounds the window's place on the screen). Displays without such hints
/// (Wayland) show a normal window.
void ApplyWindowRole(SDL_Window* window, const TWindowRole& role, const TRect& bounds);
/// Keeps the docked window's space free at its new size.
void UpdateWindowStrut(SDL_Window* window, const TWindowRole& role, const TRect& bounds);
///@{
/// The window that has the keyboard focus now (X11), 0 where it cannot be
/// known; and gives it back the focus, for a window that took it on being
/// shown where no window manager runs.
unsigned long FocusedNativeWindow(SDL_Window* window);
void RestoreFocus(SDL_Window* window, unsigned long focused);
///@}
/// A window that closes with the keyboard focus hands it to another one
/// still shown (X11). Where no window manager runs, a window takes the
/// focus as it shows (a drop-down's list, a dialog) and nothing would give
/// it back: the keys would go nowhere.
void HandFocusOn(SDL_Window* closing, SDL_Window* to);

}  // namespace tastora

TASTORA_API_END
