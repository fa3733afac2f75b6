#pragma once
// Live tests run against a real X server (scripts/test.sh starts Xvfb):
// a live user, a form with a memo and a keyboard that types into it, and
// events given to SDL as the display would give them.

#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <memory>
#include <vector>

#include "tastora/platform/controls/Memo.h"
#include "tastora/platform/controls/Button.h"
#include "tastora/platform/forms/Form.h"
#include "tastora/platform/forms/Timer.h"
#include "tastora/platform/live/LiveUser.h"
#include "tastora/platform/render/Image.h"
#include "tastora/runtime/keyboard/Tastora.h"

namespace tastora::livetest {

class LiveTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs the loop until done() holds; fails after about two seconds.
  void PumpUntil(const std::function<bool()>& done, const char* what);
  // Runs the loop until nothing more comes for a moment.
  void Settle();

  TLiveWindow& WindowOf(const TControl& root);
  // The window point of a control's centre, in the window's own pixels.
  TPoint CentreInWindow(const TControl& control);

  void PushMouse(const TControl& control, bool down, uint8_t button = SDL_BUTTON_LEFT);
  // A button or a move at a point of root's window (which may lie outside
  // it, as while the mouse is captured).
  void PushMouseAt(const TControl& root, TPoint windowPoint, uint32_t type, uint8_t button = SDL_BUTTON_LEFT);
  void ClickAt(const TControl& control, uint8_t button = SDL_BUTTON_LEFT);
  void PushFinger(const TControl& root, SDL_FingerID finger, uint32_t type, TPoint windowPoint);
  void PushText(const char* utf8);
  void PushKey(SDL_Keycode key, uint16_t mod = 0);

  // Runs act once on the next modal form of class cls (or derived), as
  // soon as its window is up: a script for the person who answers it.
  void OnModalRoot(const TClassInfo& cls, std::function<void(TControl&)> act);
  void OnModalForm(const TClassInfo& cls, std::function<void(TCustomForm&)> act) {
    OnModalRoot(cls, [act](TControl& root) { act(static_cast<TCustomForm&>(root)); });
  }
  template <class T>
  void OnModal(std::function<void(T&)> act) {
    OnModalRoot(T::StaticClass(), [act](TControl& root) { act(static_cast<T&>(root)); });
  }
  // The button of a dialog that answers with modalResult.
  static TButton& ButtonOf(TCustomForm& form, int modalResult);

  std::unique_ptr<TLiveUser> FUser;
  std::vector<std::unique_ptr<TTimer>> FScripts;
};

// Counts the pixels where a window shows other than the headless drawing
// of the same control: the same renderer draws both, so none should
// differ. With TASTORA_LIVE_PICTURES set, the window's picture is kept in
// that folder as NAME.bmp.
void ExpectWindowShows(TLiveWindow& window, const TImage& expected, const char* name);

// A form with a memo above a keyboard of the built-in layout.
class TypingTest : public LiveTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The form of the test, at a place and client size of the screen, its
  // memo memoHeight high; look dresses the keyboard before its keys come.
  void ShowTypingForm(TPoint at, TPoint clientSize, int memoHeight,
                      const std::function<void(TTastora&)>& look = {});
  // The key control whose normal caption is caption.
  TControl& KeyControl(const std::string& caption);

  std::unique_ptr<TForm> FForm;
  TMemo* FMemo = nullptr;
  TTastora* FKeyboard = nullptr;
};

}  // namespace tastora::livetest
