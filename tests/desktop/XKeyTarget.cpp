/*
 * Opens a plain window on the X display and turns the events it receives into key lines and focus
 * notes that a test can wait for and compare. The constructor selects the events and waits for the
 * window to show, dropping whatever arrives meanwhile. From then on Pump drains the queue and
 * hands each event to Handle, and WaitForLines repeats Pump until enough lines exist. Apart from
 * Opened and the plain getters, the object's calls need an open display.
 */
#include "desktop/XKeyTarget.h"

#include <X11/Xutil.h>
#include <poll.h>

#include <chrono>

namespace tastora::testing {

TXKeyTarget::TXKeyTarget(const std::string& title, bool focus) {
  FDisplay = XOpenDisplay(nullptr);
  if (FDisplay == nullptr) return;
  int screen = DefaultScreen(FDisplay);
  FWindow = XCreateSimpleWindow(FDisplay, RootWindow(FDisplay, screen), 40, 40, 480, 240, 1,
                                BlackPixel(FDisplay, screen), WhitePixel(FDisplay, screen));
  XStoreName(FDisplay, FWindow, title.c_str());
  XSelectInput(FDisplay, FWindow, KeyPressMask | FocusChangeMask | StructureNotifyMask);
  XMapRaised(FDisplay, FWindow);
  // Shown before anything is typed at it; a window manager may take a while
  // to map it.
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  XWindowAttributes attributes{};
  do {
    while (XPending(FDisplay) > 0) {
      XEvent event;
      XNextEvent(FDisplay, &event);
    }
    XGetWindowAttributes(FDisplay, FWindow, &attributes);
    // The sleep is capped at 20 ms because the attribute request may already have read the map
    // event into Xlib's queue, where poll cannot see it.
    if (attributes.map_state != IsViewable) {
      pollfd fd{ConnectionNumber(FDisplay), POLLIN, 0};
      poll(&fd, 1, 20);
    }
  } while (attributes.map_state != IsViewable && std::chrono::steady_clock::now() < end);
  // X refuses the focus to a window that is not viewable, hence the wait before this.
  if (focus) XSetInputFocus(FDisplay, FWindow, RevertToParent, CurrentTime);
  // False keeps queued events, so the FocusIn is still there for Pump.
  XSync(FDisplay, False);
}

TXKeyTarget::~TXKeyTarget() {
  if (FDisplay != nullptr) XCloseDisplay(FDisplay);
}

void TXKeyTarget::Handle(XEvent& event) {
  if (event.type == MappingNotify) {
    // Xlib caches the keymap; without this, a keycode bound afresh would be looked up in the old
    // one.
    XRefreshKeyboardMapping(&event.xmapping);
    return;
  }
  if (event.type == FocusIn || event.type == FocusOut) {
    // Pointer and grab passages are no change of the focus.
    if (event.xfocus.mode == NotifyNormal && event.xfocus.detail != NotifyPointer)
      FFocusChanges.push_back(event.type == FocusIn ? "focus in" : "focus out");
    return;
  }
  if (event.type != KeyPress) return;
  KeySym keysym = NoSymbol;
  char latin1[32];
  // Only the keysym is used: the text buffer is Latin-1 and could not hold a character such as ŋ.
  XLookupString(&event.xkey, latin1, sizeof latin1, &keysym, nullptr);
  FKeys.Add(static_cast<uint32_t>(keysym), (event.xkey.state & ControlMask) != 0);
}

void TXKeyTarget::Pump(int timeoutMs) {
  // Events already in Xlib's queue leave the socket quiet, so polling without this check could
  // sleep while work is waiting.
  if (XPending(FDisplay) == 0) {
    pollfd fd{ConnectionNumber(FDisplay), POLLIN, 0};
    poll(&fd, 1, timeoutMs);
  }
  while (XPending(FDisplay) > 0) {
    XEvent event;
    XNextEvent(FDisplay, &event);
    Handle(event);
  }
}

bool TXKeyTarget::WaitForLines(size_t count, int timeoutMs) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (FKeys.Lines().size() < count) {
    // Pump returns after one batch, so each round waits only for what remains of the deadline.
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    Pump(static_cast<int>(left.count()));
  }
  return true;
}

bool TXKeyTarget::Focused() const {
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(FDisplay, &focus, &revert);
  return focus == FWindow;
}

std::vector<int> TXKeyTarget::PressedKeys(Display* display) {
  char keys[32];
  XQueryKeymap(display, keys);
  std::vector<int> pressed;
  for (int code = 0; code < 256; ++code)
    if ((keys[code / 8] & (1 << (code % 8))) != 0) pressed.push_back(code);
  return pressed;
}

}  // namespace tastora::testing
