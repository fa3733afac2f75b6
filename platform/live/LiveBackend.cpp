#include "tastora/platform/live/LiveBackend.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>

#include "tastora/platform/controls/Clipboard.h"
#include "tastora/platform/controls/ComboBox.h"
#include "tastora/platform/controls/ControlMetrics.h"
#include "tastora/platform/controls/CustomEdit.h"
#include "tastora/platform/core/CodePage.h"
#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/forms/Form.h"
#include "tastora/platform/forms/PopupList.h"
#include "tastora/platform/forms/Timer.h"
#include "tastora/platform/input/Mouse.h"
#include "tastora/platform/input/Screen.h"
#include "tastora/platform/live/DisplayWait.h"
#include "tastora/platform/live/LayerShell.h"
#include "tastora/platform/live/LostDisplay.h"
#include "tastora/platform/live/LiveClipboard.h"

namespace tastora {

namespace {
// The longest wait for events: the display's loss is seen in the wait
// only when it ends (SDL's wait goes on, blind, on a broken connection).
constexpr int kLongestWaitMs = 250;

// The longest wait for the panels' compositor while SDL's windows show too:
// SDL's events are looked at in between.
constexpr int kSharedWaitMs = 10;

// The touch device that the panels' fingers are told apart under.
constexpr SDL_TouchID kPanelTouch = -2;

// Half a blink of the caret, in milliseconds.
constexpr uint32_t kCaretBlinkTime = 530;

TShiftState ShiftOf(uint16_t mod) {
  TShiftState shift;
  if (mod & KMOD_SHIFT) shift.Include(ssShift);
  if (mod & KMOD_CTRL) shift.Include(ssCtrl);
  if (mod & KMOD_ALT) shift.Include(ssAlt);
  return shift;
}

TMouseButton ButtonOf(uint8_t button) {
  switch (button) {
    case SDL_BUTTON_RIGHT: return mbRight;
    case SDL_BUTTON_MIDDLE: return mbMiddle;
    default: return mbLeft;
  }
}

// The virtual key of a key that goes to the form as a key going down, 0
// for keys that only type text.
uint16_t VirtualKeyOf(SDL_Keycode key) {
  switch (key) {
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_TAB: return VK_TAB;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return VK_RETURN;
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_PAGEUP: return VK_PRIOR;
    case SDLK_PAGEDOWN: return VK_NEXT;
    case SDLK_END: return VK_END;
    case SDLK_HOME: return VK_HOME;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_UP: return VK_UP;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_INSERT: return VK_INSERT;
    case SDLK_DELETE: return VK_DELETE;
    case SDLK_SPACE: return VK_SPACE;
    default: break;
  }
  if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<uint16_t>(VK_F1 + (key - SDLK_F1));
  return 0;
}

// The character that a key sends after its key-down when the form did not
// use it: edits take Backspace, Enter and Tab as characters.
char CharOf(uint16_t virtualKey) {
  switch (virtualKey) {
    case VK_BACK: return '\b';
    case VK_RETURN: return '\r';
    case VK_TAB: return '\t';
    default: return 0;
  }
}

TCustomForm* AsForm(TControl* control) {
  return Is<TCustomForm>(control) ? static_cast<TCustomForm*>(control) : nullptr;
}

bool Inside(const TControl& root, TPoint screen) {
  return screen.x >= root.Left() && screen.y >= root.Top() && screen.x < root.Left() + root.Width() &&
         screen.y < root.Top() + root.Height();
}

bool Set(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

// Whether SDL should try only X11: where no Wayland compositor can be
// reached, or an X display is named and no compositor is, SDL's look for
// one would only make libwayland print its complaint about
// XDG_RUNTIME_DIR. Without WAYLAND_DISPLAY libwayland looks for its
// default socket, whose folder is XDG_RUNTIME_DIR; a name that is not a
// path is found there too. A driver the user names is left alone.
bool OnlyX11() {
  if (Set("SDL_VIDEODRIVER")) return false;
  const bool runtimeFolder = Set("XDG_RUNTIME_DIR");
  if (Set("WAYLAND_DISPLAY")) return std::getenv("WAYLAND_DISPLAY")[0] != '/' && !runtimeFolder;
  return Set("DISPLAY") || !runtimeFolder;
}

// Opens SDL's video on a display a person can see: SDL falls back to
// drivers without a screen (a framebuffer, nothing at all), which do not
// count. Returns the reason when there is none.
bool OpenVideo(std::string& why) {
  const bool onlyX11 = OnlyX11();
  if (onlyX11) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (!onlyX11) why = SDL_GetError();
    else if (Set("DISPLAY")) why = std::string("the X display ") + std::getenv("DISPLAY") + " cannot be opened";
    else why = "no X11 or Wayland display";
    return false;
  }
  std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
  if (driver == "x11" || driver == "wayland") return true;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  why = "no X11 or Wayland display (SDL found only \"" + driver + "\")";
  return false;
}
}  // namespace

bool TLiveBackend::DisplayAvailable(std::string* why) {
  // A display once found stays open for the program: opening and closing
  // the connection for every question costs, and a backend opens it again
  // at once.
  static bool found = false;
  if (found) return true;
  std::string reason;
  found = OpenVideo(reason);
  if (!found && why != nullptr) *why = reason;
  return found;
}

double TLiveBackend::DisplayScale() {
  // TASTORA_SCALE overrides what the display says of itself.
  if (const char* given = std::getenv("TASTORA_SCALE")) {
    char* end = nullptr;
    double scale = std::strtod(given, &end);
    if (end != given && *end == '\0' && scale >= kMinScale && scale <= kMaxScale) return scale;
  }
  // A display that says 100 or 110 dots per inch means the ordinary size;
  // between steps of a quarter the drawing would only blur.
  float dpi = 0;
  if (SDL_GetDisplayDPI(0, nullptr, &dpi, nullptr) == 0 && dpi >= 48 && dpi <= 768)
    return std::max(1.0, std::round(dpi / 96.0 * 4) / 4);
  return 1.0;
}

void TLiveBackend::SetScale(double scale) {
  if (!(scale >= kMinScale && scale <= kMaxScale))
    throw Exception("a scale of " + std::to_string(scale) + " is outside 0.5 to 8");
  ControlMetrics().Scale = scale;
  SDL_Rect bounds;
  if (SDL_GetDisplayBounds(0, &bounds) == 0)
    SetScreenSize({static_cast<int>(bounds.w / scale), static_cast<int>(bounds.h / scale)});
}

TLiveBackend::TLiveBackend() {
  // Touches are the backend's own business: no mouse events made up from
  // them, and no touches made up from the mouse.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // The first click on a window that is not in front still counts.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // SDL would grab the pointer on every press (a round trip to the X
  // server, twice a tap); the display already sends a press's motion and
  // release to its window, and a drag that leaves the window is captured
  // when it leaves (HandleWindowEvent).
  SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // The pictures are drawn by the renderer in memory and handed to the
  // display as they are: a GL texture in between (which SDL would take
  // where a software GL is installed) only costs.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Closing a window closes its form; when the program ends is the
  // application's business (its main form), not the last window's.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  std::string why;
  if (!OpenVideo(why)) throw Exception("no display to open a window on: " + why);
  // A Wayland compositor takes pictures only through SDL's texture: without
  // it no window would ever show there.
  if (std::string(SDL_GetCurrentVideoDriver()) == "wayland") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "1");
  ForgetLostDisplay();
  FPreviousScale = ControlMetrics().Scale;
  SetScale(DisplayScale());
  SDL_StartTextInput();
  FCaretTimer = std::make_unique<TTimer>(nullptr);
  FCaretTimer->SetInterval(kCaretBlinkTime);
  FCaretTimer->OnTimer = TNotifyEvent(this, &TLiveBackend::CaretBlink);
  FPreviousSource = Application().SetEventSource(this);
  FClipboard = std::make_unique<TLiveClipboard>();
  FPreviousClipboard = TClipboard::SetStore(FClipboard.get());
}

TLiveBackend::~TLiveBackend() {
  Application().SetEventSource(FPreviousSource);
  TClipboard::SetStore(FPreviousClipboard);
  ControlMetrics().Scale = FPreviousScale;
  FCaretTimer.reset();
  TCustomEdit::SetCaretBlinkShown(true);
  FWindows.clear();
  FPanels.reset();
  // A lost display is not closed: closing it would end the process.
  if (!FDisplayLost.empty()) return;
  SDL_StopTextInput();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TLiveWindow* TLiveBackend::WindowOf(const TControl* root) const {
  for (const auto& w : FWindows)
    if (w->Root() == root) return w.get();
  return nullptr;
}

TLiveWindow* TLiveBackend::WindowById(uint32_t id) const {
  for (const auto& w : FWindows)
    if (w->Id() == id) return w.get();
  return nullptr;
}

void TLiveBackend::SetWindowRole(const TControl& root, const TWindowRole& role) {
  for (auto& [control, kept] : FRoles)
    if (control == &root) {
      kept = role;
      return;
    }
  FRoles.emplace_back(const_cast<TControl*>(&root), role);
  if (role.NoFocus) ShowsPanels();
}

bool TLiveBackend::ShowsPanels(std::string* why) {
  if (!FPanelsTried) {
    FPanelsTried = true;
    FPanels = TLayerShell::Open(FNoPanels);
  }
  if (FPanels == nullptr && why != nullptr) *why = FNoPanels;
  return FPanels != nullptr;
}

TWindowRole TLiveBackend::WindowRoleOf(const TControl* root) const {
  for (const auto& [control, role] : FRoles)
    if (control != nullptr && control == root) return role;
  return {};
}

TLiveWindow* TLiveBackend::FramedOwnerWindow() const {
  for (auto it = FWindows.rbegin(); it != FWindows.rend(); ++it)
    if ((*it)->Framed() && (*it)->Root() != nullptr && (*it)->Root()->Visible()) return it->get();
  return nullptr;
}

void TLiveBackend::SyncWindows() {
  // Windows of controls that are gone, hidden or no longer top-level close.
  TScreen& screen = Screen();
  auto closing = std::stable_partition(FWindows.begin(), FWindows.end(), [&](const std::unique_ptr<TLiveWindow>& w) {
    TControl* root = w->Root();
    return root != nullptr && root->Visible() && root->Parent() == nullptr && screen.HasRoot(root);
  });
  if (closing != FWindows.end()) {
    // The focus that a closing window holds goes back to the topmost framed
    // window that stays.
    TLiveWindow* stays = nullptr;
    for (auto it = FWindows.begin(); it != closing; ++it)
      if ((*it)->Framed()) stays = it->get();
    if (stays != nullptr)
      for (auto it = closing; it != FWindows.end(); ++it) HandFocusOn((*it)->Handle(), stays->Handle());
  }
  FWindows.erase(closing, FWindows.end());
  FWindows.erase(std::remove_if(FWindows.begin(), FWindows.end(),
                                [&](const std::unique_ptr<TLiveWindow>& w) {
                                  TControl* root = w->Root();
                                  return root == nullptr || !root->Visible() || root->Parent() != nullptr ||
                                         !screen.HasRoot(root);
                                }),
                 FWindows.end());
  if (FPanels) FPanels->DropHidden();
  for (int i = 0; i < screen.RootCount(); ++i) {
    TControl* root = screen.Roots(i);
    if (!root->Visible() || root->Parent() != nullptr || WindowOf(root) != nullptr) continue;
    if (FPanels && FPanels->Shows(root)) continue;
    TWindowRole role = WindowRoleOf(root);
    if (FPanels && role.NoFocus) {
      FPanels->Show(*root, role);
      continue;
    }
    // A modal form (a dialog, a message box) belongs to the window it was
    // opened from: typed as a dialog, centred on that window and kept
    // above it.
    TLiveWindow* owner = nullptr;
    if (auto* form = Is<TCustomForm>(root) ? static_cast<TCustomForm*>(root) : nullptr; form != nullptr && form->Modal()) {
      role.Dialog = true;
      owner = FramedOwnerWindow();
      if (owner != nullptr && owner->Root() != nullptr) {
        TControl& o = *owner->Root();
        TPoint centre = o.ClientToScreen({o.ClientWidth() / 2, o.ClientHeight() / 2});
        root->SetBounds(centre.x - root->Width() / 2, centre.y - root->Height() / 2, root->Width(), root->Height());
      }
    }
    FWindows.push_back(std::make_unique<TLiveWindow>(*root, role));
    if (owner != nullptr) SDL_SetWindowModalFor(FWindows.back()->Handle(), owner->Handle());
    // The first window tells which connection to watch.
    if (!FWatching) FWatching = WatchForLostDisplay(FWindows.back()->Handle());
  }
}

void TLiveBackend::Update() {
  if (SeeLostDisplay()) return;
  SyncWindows();
  for (const auto& w : FWindows) w->FollowRoot();
  for (const auto& w : FWindows)
    if (w->Paint()) ++FFramesPainted;
  if (FPanels) FFramesPainted += static_cast<uint64_t>(FPanels->Paint());
  TControl::AllPainted();
}

void TLiveBackend::WaitWithPanels(int timeoutMs) {
  int wait = timeoutMs < 0 ? kLongestWaitMs : std::min(timeoutMs, kLongestWaitMs);
  if (!FWindows.empty()) wait = std::min(wait, kSharedWaitMs);
  SDL_Event event;
  bool handled = false;
  while (SDL_PollEvent(&event) != 0) {
    Handle(event);
    handled = true;
  }
  if (SeeLostDisplay()) return;
  if (!FPanels->Wait(handled ? 0 : wait)) {
    FDisplayLost = "the connection to the Wayland compositor was lost";
    for (const auto& w : FWindows) w->Abandon();
    FPanels.reset();
    Application().Terminate();
    return;
  }
  for (const TLayerInput& input : FPanels->TakeInput()) HandlePanelInput(input);
  for (TControl* root : FPanels->TakeClosed())
    if (TCustomForm* form = AsForm(root)) form->Close();
}

void TLiveBackend::HandlePanelInput(const TLayerInput& input) {
  switch (input.Kind) {
    case TLayerInput::liMove:
      MoveTo(input.Screen);
      break;
    case TLayerInput::liButton:
      Button(input.Screen, input.Button, {}, input.Down);
      break;
    case TLayerInput::liTouchDown:
      Finger(kPanelTouch, input.Finger, SDL_FINGERDOWN, input.Screen);
      break;
    case TLayerInput::liTouchMove:
      Finger(kPanelTouch, input.Finger, SDL_FINGERMOTION, input.Screen);
      break;
    case TLayerInput::liTouchUp:
      Finger(kPanelTouch, input.Finger, SDL_FINGERUP, input.Screen);
      break;
  }
}

void TLiveBackend::WaitAndHandle(int timeoutMs) {
  if (SeeLostDisplay()) return;
  if (FPanels && FPanels->Showing()) {
    WaitWithPanels(timeoutMs);
    return;
  }
  int wait = timeoutMs < 0 ? kLongestWaitMs : std::min(timeoutMs, kLongestWaitMs);
  SDL_Event event;
  int got = SDL_PollEvent(&event);
  if (got == 0 && wait > 0) {
    // The timers count whole milliseconds of the steady clock: the wait
    // ends on the millisecond that the next one is due at.
    using namespace std::chrono;
    auto until = floor<milliseconds>(steady_clock::now()) + milliseconds(wait);
    if (WaitForDisplayInput(FWindows.empty() ? nullptr : FWindows.front()->Handle(), until))
      got = SDL_PollEvent(&event);
    else
      got = SDL_WaitEventTimeout(&event, wait);
  }
  if (got == 0) {
    SeeLostDisplay();
    return;
  }
  Handle(event);
  while (SDL_PollEvent(&event) != 0) Handle(event);
}

bool TLiveBackend::SeeLostDisplay() {
  if (!FDisplayLost.empty()) return true;
  if (LostDisplayName().empty()) return false;
  FDisplayLost = "the connection to the display " + LostDisplayName() + " was lost";
  // The windows went with the display: no call may touch them again.
  for (const auto& w : FWindows) w->Abandon();
  Application().Terminate();
  return true;
}

void TLiveBackend::Handle(const SDL_Event& event) {
  if (SeeLostDisplay()) return;
  switch (event.type) {
    case SDL_WINDOWEVENT:
      HandleWindowEvent(event.window);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which != SDL_TOUCH_MOUSEID) HandleMouseButton(event.button, event.type == SDL_MOUSEBUTTONDOWN);
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID) HandleMouseMotion(event.motion);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      HandleFinger(event.tfinger);
      break;
    case SDL_MOUSEWHEEL:
      HandleWheel(event.wheel);
      break;
    case SDL_KEYDOWN:
      HandleKeyDown(event.key);
      break;
    case SDL_TEXTINPUT:
      HandleText(event.text);
      break;
    case SDL_QUIT:
      Application().Terminate();
      break;
    default:
      break;
  }
}

void TLiveBackend::HandleWindowEvent(const SDL_WindowEvent& event) {
  TLiveWindow* window = WindowById(event.windowID);
  if (window == nullptr || window->Root() == nullptr) return;
  switch (event.event) {
    case SDL_WINDOWEVENT_MOVED:
      window->Moved(event.data1, event.data2);
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      window->Resized(event.data1, event.data2);
      window->Damage();
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      window->Damage();
      break;
    case SDL_WINDOWEVENT_LEAVE:
      // A drag goes on outside the window: SDL passes on the motion there
      // only while the mouse is captured.
      if (!FCaptured && (SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK) != 0)
        FCaptured = SDL_CaptureMouse(SDL_TRUE) == 0;
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      if (window->Framed()) Screen().BringToFront(window->Root());
      break;
    case SDL_WINDOWEVENT_CLOSE: {
      // While a modal form is up, the windows behind it do not close.
      TControl* modal = Screen().ModalRoot();
      if (modal != nullptr && modal != window->Root()) break;
      if (TCustomForm* form = AsForm(window->Root())) form->Close();
      break;
    }
    default:
      break;
  }
}

TPoint TLiveBackend::ScreenPoint(uint32_t windowId, int x, int y) const {
  if (TLiveWindow* window = WindowById(windowId)) return window->WindowToScreen(x, y);
  int gx = 0, gy = 0;
  SDL_GetGlobalMouseState(&gx, &gy);
  double scale = ControlMetrics().Scale;
  return {static_cast<int>(gx / scale), static_cast<int>(gy / scale)};
}

void TLiveBackend::CloseDropDownsOutside(TPoint screen) {
  TScreen& s = Screen();
  for (int i = s.RootCount() - 1; i >= 0; --i) {
    TControl* root = s.Roots(i);
    if (!root->Visible() || Inside(*root, screen)) continue;
    if (auto* list = Is<TComboListBox>(root) ? static_cast<TComboListBox*>(root) : nullptr) {
      // A press on the box itself opens and closes its list on its own.
      TComboBox& combo = list->Combo();
      TPoint origin = BoundsOriginOnScreen(combo);
      TRect box{origin.x, origin.y, origin.x + combo.Width(), origin.y + combo.Height()};
      if (!box.Contains(screen)) combo.SetDroppedDown(false);
    } else if (auto* menu = Is<TPopupList>(root) ? static_cast<TPopupList*>(root) : nullptr) {
      menu->Dismiss();
    }
  }
}

void TLiveBackend::HandleWheel(const SDL_MouseWheelEvent& event) {
  if (event.which == SDL_TOUCH_MOUSEID || event.y == 0) return;
  // The wheel turns where the pointer is in the window that has the mouse.
  int x = 0, y = 0;
  SDL_GetMouseState(&x, &y);
  int notches = event.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.y : event.y;
  Wheel(ScreenPoint(event.windowID, x, y), notches * kWheelNotch, ShiftOf(static_cast<uint16_t>(SDL_GetModState())));
}

void TLiveBackend::HandleMouseButton(const SDL_MouseButtonEvent& event, bool down) {
  TShiftState shift = ShiftOf(static_cast<uint16_t>(SDL_GetModState()));
  // The second press of a double click, as list boxes take it.
  if (down && event.clicks >= 2) shift.Include(ssDouble);
  Button(ScreenPoint(event.windowID, event.x, event.y), ButtonOf(event.button), shift, down);
}

void TLiveBackend::Button(TPoint screen, TMouseButton button, TShiftState shift, bool down) {
  if (down) {
    ShowCaretNow();
    CloseDropDownsOutside(screen);
    Press(screen, button, shift);
  } else {
    if (button == mbLeft && FCaptured) {
      SDL_CaptureMouse(SDL_FALSE);
      FCaptured = false;
    }
    Release(screen, button, shift);
  }
}

void TLiveBackend::HandleMouseMotion(const SDL_MouseMotionEvent& event) {
  MoveTo(ScreenPoint(event.windowID, event.x, event.y), ShiftOf(static_cast<uint16_t>(SDL_GetModState())));
}

void TLiveBackend::HandleFinger(const SDL_TouchFingerEvent& event) {
  // Touch points come in parts of the window they touch.
  TLiveWindow* window = WindowById(event.windowID);
  if (window == nullptr && !FWindows.empty()) window = FWindows.back().get();
  if (window == nullptr) return;
  int w = 0, h = 0;
  SDL_GetWindowSize(window->Handle(), &w, &h);
  TPoint screen = window->WindowToScreen(static_cast<int>(event.x * static_cast<float>(w)),
                                         static_cast<int>(event.y * static_cast<float>(h)));
  Finger(event.touchId, event.fingerId, event.type, screen);
}

void TLiveBackend::Finger(SDL_TouchID touch, SDL_FingerID finger, uint32_t type, TPoint screen) {
  // Each finger is a pointer of its own; what several fingers at once mean
  // is for the controls they touch to decide.
  auto known = std::find_if(FFingers.begin(), FFingers.end(), [&](const TFinger& f) {
    return f.Touch == touch && f.Finger == finger;
  });
  switch (type) {
    case SDL_FINGERDOWN: {
      if (known != FFingers.end()) FFingers.erase(known);
      TPointerId pointer = FNextPointer++;
      FFingers.push_back({touch, finger, pointer});
      ShowCaretNow();
      CloseDropDownsOutside(screen);
      PointerDown(pointer, screen);
      break;
    }
    case SDL_FINGERMOTION:
      if (known != FFingers.end()) PointerMove(known->Pointer, screen);
      break;
    case SDL_FINGERUP:
      if (known != FFingers.end()) {
        TPointerId pointer = known->Pointer;
        FFingers.erase(known);
        PointerUp(pointer, screen);
      }
      break;
    default:
      break;
  }
}

TCustomForm* TLiveBackend::KeyboardForm(uint32_t windowId) const {
  if (TCustomForm* modal = AsForm(Screen().ModalRoot())) return modal;
  if (TLiveWindow* window = WindowById(windowId))
    if (TCustomForm* form = AsForm(window->Root())) return form;
  // No window has the keyboard (no window manager): the form in front.
  TScreen& screen = Screen();
  for (int i = screen.RootCount() - 1; i >= 0; --i)
    if (TCustomForm* form = AsForm(screen.Roots(i)); form != nullptr && form->Visible()) return form;
  return nullptr;
}

void TLiveBackend::HandleKeyDown(const SDL_KeyboardEvent& event) {
  FSwallowText = false;
  TShiftState shift = ShiftOf(event.keysym.mod);
  uint16_t key = VirtualKeyOf(event.keysym.sym);
  // Alt with a letter or digit is an accelerator.
  SDL_Keycode sym = event.keysym.sym;
  bool letter = sym >= SDLK_a && sym <= SDLK_z;
  bool accel = shift.Contains(ssAlt) && (letter || (sym >= SDLK_0 && sym <= SDLK_9));
  if (accel) key = static_cast<uint16_t>(letter ? 'A' + (sym - SDLK_a) : sym);
  // Ctrl with a letter goes down as the letter's key and types the plain
  // letter with Ctrl held, as an on-screen Ctrl gives it: edits take their
  // commands (Ctrl+C, Ctrl+V) from that.
  bool command = !accel && letter && shift.Contains(ssCtrl);
  if (command) key = static_cast<uint16_t>('A' + (sym - SDLK_a));
  if (key == 0) return;
  // An open popup menu closes with Escape.
  if (key == VK_ESCAPE)
    if (auto* menu = Is<TPopupList>(Screen().ModalRoot()) ? static_cast<TPopupList*>(Screen().ModalRoot()) : nullptr) {
      menu->Dismiss();
      return;
    }
  TCustomForm* form = KeyboardForm(event.windowID);
  if (form == nullptr) return;
  ShowCaretNow();
  bool used = form->KeyDown(key, shift);
  if (accel) {
    FSwallowText = used;
    return;
  }
  if (command) {
    FSwallowText = true;
    if (!used) form->KeyPress(static_cast<char>(sym), shift);
    return;
  }
  // Space presses a focused button or check box; elsewhere its text types
  // a space.
  if (key == VK_SPACE) {
    FSwallowText = used;
    return;
  }
  if (char ch = CharOf(key); ch != 0 && !used) form->KeyPress(ch, shift);
}

void TLiveBackend::HandleText(const SDL_TextInputEvent& event) {
  if (FSwallowText) {
    FSwallowText = false;
    return;
  }
  TCustomForm* form = KeyboardForm(event.windowID);
  if (form == nullptr) return;
  ShowCaretNow();
  for (char ch : Utf8ToAnsi(event.text)) form->KeyPress(ch);
}

void TLiveBackend::SetCaretBlinks(bool value) {
  FCaretTimer->SetEnabled(value);
  if (!value) ShowCaretNow();
}

void TLiveBackend::ShowCaretNow() {
  // The caret shows at once where the user works, and blinks from there.
  FCaretTimer->Restart();
  if (TCustomEdit::CaretBlinkShown()) return;
  TCustomEdit::SetCaretBlinkShown(true);
  InvalidateCarets();
}

void TLiveBackend::CaretBlink(TObject*) {
  TCustomEdit::SetCaretBlinkShown(!TCustomEdit::CaretBlinkShown());
  InvalidateCarets();
}

void TLiveBackend::InvalidateCarets() {
  TScreen& screen = Screen();
  for (int i = 0; i < screen.RootCount(); ++i)
    if (TCustomForm* form = AsForm(screen.Roots(i)); form != nullptr && form->Visible())
      if (Is<TCustomEdit>(form->ActiveControl())) static_cast<TCustomEdit*>(form->ActiveControl())->InvalidateCaret();
}

}  // namespace tastora
