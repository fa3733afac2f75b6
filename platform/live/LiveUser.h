#pragma once

#include <memory>

#include "tastora/platform/core/Export.h"
#include "tastora/platform/forms/FormUser.h"
#include "tastora/platform/live/LiveBackend.h"

TASTORA_API_BEGIN

namespace tastora {

class TLiveTone;

/// A person at a real display. While it lives, the application's events
/// come from the display (TLiveBackend), modal forms run in nested loops of
/// the application until their ModalResult is set or their window is closed
/// (the message boxes and common dialogs, being such forms, too), popup menus
/// open as windows of their own, and Beep sounds.
///
///     TLiveUser user;            // opens the display or raises
///     Application().SetMainForm(&form);
///     Application().Run();
class TLiveUser : public TFormUser {
 public:
  /// Opens the display and makes it the application's source of events
  /// and its user; raises an Exception that says why when there is no
  /// display to open.
  TLiveUser();
  /// Closes the windows and the display; the user and events of before
  /// come back.
  ~TLiveUser() override;
  TLiveUser(const TLiveUser&) = delete;
  TLiveUser& operator=(const TLiveUser&) = delete;

  /// The display's backend: window roles, frames drawn, a lost display.
  TLiveBackend& Backend() { return *FBackend; }

  bool RunModal(TCustomForm& form) override;

 private:
  std::unique_ptr<TLiveBackend> FBackend;
  std::unique_ptr<TLiveTone> FTone;
  TUserInterface* FPreviousUser = nullptr;
};

}  // namespace tastora

TASTORA_API_END
