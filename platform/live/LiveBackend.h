#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "tastora/platform/core/Component.h"
#include "tastora/platform/core/Export.h"
#include "tastora/platform/forms/Application.h"
#include "tastora/platform/live/LiveWindow.h"

TASTORA_API_BEGIN

namespace tastora {

class TClipboardStore;
class TCustomForm;
class TLayerShell;
class TTimer;
struct TLayerInput;

/// The application's events from a real display, through SDL. It keeps one
/// native window per shown top-level control, brings the windows up to date
/// before every wait, and turns the display's events into the platform's
/// input: mouse and touch through the input dispatch, keys and typed text to
/// the form that has the keyboard, window moves, resizes and close boxes to
/// the form. An idle backend sleeps in the wait.
class TLiveBackend : public TEventSource {
 public:
  /// Opens the display; raises an Exception that says why when none is
  /// there.
  TLiveBackend();
  ~TLiveBackend() override;
  TLiveBackend(const TLiveBackend&) = delete;
  TLiveBackend& operator=(const TLiveBackend&) = delete;

  /// Whether a display can be opened, and if not, why.
  static bool DisplayAvailable(std::string* why = nullptr);

  void Update() override;
  void WaitAndHandle(int timeoutMs) override;
  /// Handles one event of the display.
  void Handle(const SDL_Event& event);

  /// The window that shows root, or nil.
  TLiveWindow* WindowOf(const TControl* root) const;
  /// The window of SDL's window id, or nil.
  TLiveWindow* WindowById(uint32_t id) const;
  /// The role that root's window is shown with (a panel that never takes
  /// the focus, docked or kept above); for windows opened from now on.
  void SetWindowRole(const TControl& root, const TWindowRole& role);
  /// The role set for root; a plain one when none was.
  TWindowRole WindowRoleOf(const TControl* root) const;
  /// Whether windows that never take the focus show as panels of the
  /// Wayland compositor's layer shell (above the windows, docked with the
  /// room beside them kept free) rather than as SDL's windows; why not
  /// where they do not (not on Wayland, no layer shell there).
  bool ShowsPanels(std::string* why = nullptr);
  /// Display pixels per logical pixel for the windows opened from now on
  /// (0.5 to 8; raises otherwise): the display's own (TASTORA_SCALE, or its
  /// dots per inch) unless a program sets it. The screen's logical size
  /// follows.
  void SetScale(double scale);
  /// Whether carets blink (the default), or show steadily.
  void SetCaretBlinks(bool value);
  /// Frames drawn so far (a window drawn once counts one).
  uint64_t FramesPainted() const { return FFramesPainted; }
  /// Why the display went away under the program ("the connection to the
  /// display :1 was lost"); empty while it is there. When it goes, the
  /// application is told to terminate, and the backend draws and waits no
  /// more, so that the program can end as on a close and keep its work.
  const std::string& DisplayLost() const { return FDisplayLost; }

  ///@{
  /// The scales a display may be drawn at, display pixels per logical one:
  /// a TASTORA_SCALE outside them is not taken, and SetScale raises an
  /// Exception for one.
  static constexpr double kMinScale = 0.5;
  static constexpr double kMaxScale = 8;
  ///@}

 private:
  void SyncWindows();
  // Whether the display is gone; the first time, the windows are given up
  // and the application is told to terminate.
  bool SeeLostDisplay();
  void HandleWindowEvent(const SDL_WindowEvent& event);
  void HandleMouseButton(const SDL_MouseButtonEvent& event, bool down);
  void HandleMouseMotion(const SDL_MouseMotionEvent& event);
  void HandleWheel(const SDL_MouseWheelEvent& event);
  void Button(TPoint screen, TMouseButton button, TShiftState shift, bool down);
  /// A finger of a touch device (SDL's, or the panels' own) went down,
  /// moved or lifted.
  void Finger(SDL_TouchID touch, SDL_FingerID finger, uint32_t type, TPoint screen);
  /// Waits for the panels' compositor and SDL's windows both.
  void WaitWithPanels(int timeoutMs);
  void HandlePanelInput(const TLayerInput& input);
  /// TASTORA_SCALE, or the display's dots per inch over 96 in quarter
  /// steps; 1 when neither says.
  static double DisplayScale();
  /// The framed window opened last that still shows: the owner of a
  /// dialog opened now.
  TLiveWindow* FramedOwnerWindow() const;
  void HandleFinger(const SDL_TouchFingerEvent& event);
  void HandleKeyDown(const SDL_KeyboardEvent& event);
  void HandleText(const SDL_TextInputEvent& event);
  /// The form that typing goes to: the modal one, or the one whose window
  /// has the keyboard.
  TCustomForm* KeyboardForm(uint32_t windowId) const;
  TPoint ScreenPoint(uint32_t windowId, int x, int y) const;
  // Open lists and menus close when the user presses somewhere else.
  void CloseDropDownsOutside(TPoint screen);
  void CaretBlink(TObject* sender);
  void ShowCaretNow();
  void InvalidateCarets();

  std::vector<std::unique_ptr<TLiveWindow>> FWindows;
  /// The panels on the compositor's layer shell, once a role asked for
  /// them and the compositor offers them.
  std::unique_ptr<TLayerShell> FPanels;
  bool FPanelsTried = false;
  std::string FNoPanels;
  std::vector<std::pair<TTracked<TControl>, TWindowRole>> FRoles;
  std::unique_ptr<TTimer> FCaretTimer;
  TEventSource* FPreviousSource = nullptr;
  double FPreviousScale = 1.0;
  // Edits copy to and paste from the desktop's clipboard while it is open.
  std::unique_ptr<TClipboardStore> FClipboard;
  TClipboardStore* FPreviousClipboard = nullptr;
  uint64_t FFramesPainted = 0;
  bool FWatching = false;
  std::string FDisplayLost;
  /// Whether a drag that left a window holds the mouse.
  bool FCaptured = false;
  /// The pointer of each finger that touches: the dispatch tells fingers
  /// apart by these ids, which stay unique for the program's life.
  struct TFinger {
    SDL_TouchID Touch;
    SDL_FingerID Finger;
    int64_t Pointer;
  };
  std::vector<TFinger> FFingers;
  int64_t FNextPointer = 1;
  /// A key that the form used (an accelerator) types no text after it.
  bool FSwallowText = false;
};

}  // namespace tastora

TASTORA_API_END
