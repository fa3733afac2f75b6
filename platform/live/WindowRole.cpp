/*
 * Turns a window role into X11 properties on an SDL window, and moves the keyboard focus between
 * native windows. Each entry point first asks X11Of for the display and window, and gives up
 * quietly (or answers 0) where there is no X11 window. Nothing is kept between calls, so the
 * caller holds the role and the window that had the focus. ApplyWindowRole and UpdateWindowStrut
 * share SetStrut, so a docked window reserves its space by the same sums at first and after a
 * resize.
 */
#include "tastora/platform/live/WindowRole.h"

#include <SDL_syswm.h>

#include <vector>

// Last: the X headers' macros (None, Bool) clash with names above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace tastora {

namespace {

// A null X means there is no X11 window; callers test it before any Xlib call.
struct TX11Window {
  Display* X = nullptr;
  Window Handle = 0;
};

TX11Window X11Of(SDL_Window* window) {
  SDL_SysWMinfo info;
  // SDL reads the version from the struct and refuses the query when it is not filled in.
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
  return {info.info.x11.display, info.info.x11.window};
}

// False makes the server create a name it does not know yet.
Atom AtomOf(Display* x, const char* name) { return XInternAtom(x, name, False); }

void SetAtoms(const TX11Window& w, const char* property, const std::vector<Atom>& atoms) {
  // Format 32 means an array of C longs to Xlib, whatever their width; Atom is an unsigned long,
  // so the vector goes in as it is.
  XChangeProperty(w.X, w.Handle, AtomOf(w.X, property), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(atoms.data()), static_cast<int>(atoms.size()));
}

// The window is given the focus by no one: no input hint, and no offer to
// take it (WM_TAKE_FOCUS) that a window manager would make on a click.
void RefuseFocus(const TX11Window& w) {
  // The hints already set are read and extended, since XSetWMHints replaces the whole property.
  XWMHints* hints = XGetWMHints(w.X, w.Handle);
  if (hints == nullptr) hints = XAllocWMHints();
  // Without this flag the input field counts as not given.
  hints->flags |= InputHint;
  hints->input = False;
  XSetWMHints(w.X, w.Handle, hints);
  XFree(hints);
  Atom* protocols = nullptr;
  int count = 0;
  if (XGetWMProtocols(w.X, w.Handle, &protocols, &count) != 0) {
    Atom takeFocus = AtomOf(w.X, "WM_TAKE_FOCUS");
    std::vector<Atom> kept;
    for (int i = 0; i < count; ++i)
      if (protocols[i] != takeFocus) kept.push_back(protocols[i]);
    // The remaining protocols are written back, so that only the offer of focus is lost.
    XSetWMProtocols(w.X, w.Handle, kept.data(), static_cast<int>(kept.size()));
    XFree(protocols);
  }
}

// Reserves space as depths measured inward from the screen's edges. On a screen 1080 high, a
// bottom panel with Top 1000, Left 0 and Right 1920 gives strut[3] = 80 and the span 0 to 1919;
// the ends are inclusive, hence Right - 1.
void SetStrut(const TX11Window& w, const TWindowRole& role, const TRect& bounds) {
  if (role.Dock == wdNone) {
    XDeleteProperty(w.X, w.Handle, AtomOf(w.X, "_NET_WM_STRUT_PARTIAL"));
    XDeleteProperty(w.X, w.Handle, AtomOf(w.X, "_NET_WM_STRUT"));
    return;
  }
  // left, right, top, bottom, then the start and end of each edge's part.
  long strut[12] = {};
  int screenHeight = DisplayHeight(w.X, DefaultScreen(w.X));
  if (role.Dock == wdTop) {
    strut[2] = bounds.Bottom;
    strut[8] = bounds.Left;
    strut[9] = bounds.Right - 1;
  } else {
    strut[3] = screenHeight - bounds.Top;
    strut[10] = bounds.Left;
    strut[11] = bounds.Right - 1;
  }
  XChangeProperty(w.X, w.Handle, AtomOf(w.X, "_NET_WM_STRUT_PARTIAL"), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(strut), 12);
  // The older property has just the first four values, for window managers that do not read the
  // partial one.
  XChangeProperty(w.X, w.Handle, AtomOf(w.X, "_NET_WM_STRUT"), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(strut), 4);
}

}  // namespace

void ApplyWindowRole(SDL_Window* window, const TWindowRole& role, const TRect& bounds) {
  if (role.Plain()) return;
  TX11Window w = X11Of(window);
  if (w.X == nullptr) return;
  if (role.NoFocus) RefuseFocus(w);
  // One type is chosen: a dock comes before a panel without focus, and that before a dialog.
  if (role.Dock != wdNone) {
    SetAtoms(w, "_NET_WM_WINDOW_TYPE", {AtomOf(w.X, "_NET_WM_WINDOW_TYPE_DOCK")});
    // On every desktop.
    long all = 0xFFFFFFFF;
    XChangeProperty(w.X, w.Handle, AtomOf(w.X, "_NET_WM_DESKTOP"), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&all), 1);
    SetStrut(w, role, bounds);
  } else if (role.NoFocus) {
    SetAtoms(w, "_NET_WM_WINDOW_TYPE", {AtomOf(w.X, "_NET_WM_WINDOW_TYPE_UTILITY")});
  } else if (role.Dialog) {
    SetAtoms(w, "_NET_WM_WINDOW_TYPE", {AtomOf(w.X, "_NET_WM_WINDOW_TYPE_DIALOG")});
  }
  // The states are gathered first because SetAtoms replaces the property: a second call would drop
  // the first one's atoms.
  std::vector<Atom> state;
  if (role.KeepAbove || role.Dock != wdNone) state.push_back(AtomOf(w.X, "_NET_WM_STATE_ABOVE"));
  if (role.NoFocus) {
    state.push_back(AtomOf(w.X, "_NET_WM_STATE_SKIP_TASKBAR"));
    state.push_back(AtomOf(w.X, "_NET_WM_STATE_SKIP_PAGER"));
  }
  if (!state.empty()) SetAtoms(w, "_NET_WM_STATE", state);
  XFlush(w.X);
}

void UpdateWindowStrut(SDL_Window* window, const TWindowRole& role, const TRect& bounds) {
  if (role.Dock == wdNone) return;
  TX11Window w = X11Of(window);
  if (w.X == nullptr) return;
  SetStrut(w, role, bounds);
  XFlush(w.X);
}

unsigned long FocusedNativeWindow(SDL_Window* window) {
  TX11Window w = X11Of(window);
  if (w.X == nullptr) return 0;
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(w.X, &focus, &revert);
  return focus;
}

// Acts only when window itself holds the focus now; if it stayed elsewhere or went to a third
// window, it is left there. The focus must be read with FocusedNativeWindow before the window is
// shown.
void RestoreFocus(SDL_Window* window, unsigned long focused) {
  TX11Window w = X11Of(window);
  if (w.X == nullptr || focused == 0) return;
  Window now = 0;
  int revert = 0;
  XGetInputFocus(w.X, &now, &revert);
  if (now == w.Handle && focused != w.Handle) {
    XSetInputFocus(w.X, focused, RevertToParent, CurrentTime);
    XFlush(w.X);
  }
}

// Must run while closing still exists, since its handle is compared with the focus.
void HandFocusOn(SDL_Window* closing, SDL_Window* to) {
  TX11Window from = X11Of(closing), target = X11Of(to);
  if (from.X == nullptr || target.X == nullptr || from.X != target.X) return;
  Window now = 0;
  int revert = 0;
  XGetInputFocus(from.X, &now, &revert);
  if (now != from.Handle) return;
  // Only a window that is shown may take the focus; one of this program's
  // own is never gone while it is asked.
  XWindowAttributes attributes;
  // X answers XSetInputFocus on a window that is not viewable with an error.
  if (XGetWindowAttributes(target.X, target.Handle, &attributes) == 0 || attributes.map_state != IsViewable) return;
  XSetInputFocus(target.X, target.Handle, RevertToParent, CurrentTime);
  XFlush(target.X);
}

}  // namespace tastora
