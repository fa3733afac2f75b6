#include "tastora/platform/live/LiveUser.h"

#include "tastora/platform/core/SysUtils.h"
#include "tastora/platform/forms/Form.h"
#include "tastora/platform/forms/PopupList.h"
#include "tastora/platform/live/LiveTone.h"

namespace tastora {

namespace {
// The popup chooser and the beep that were there before the live user.
struct TPreviousHooks {
  TPopupChooser Chooser;
  TBeepHook Beep;
};
TPreviousHooks& Previous() {
  static TPreviousHooks hooks;
  return hooks;
}
}  // namespace

TLiveUser::TLiveUser() : FBackend(std::make_unique<TLiveBackend>()), FTone(std::make_unique<TLiveTone>()) {
  FPreviousUser = SetUserInterface(this);
  Previous().Chooser = SetPopupChooser([](TPopupMenu& menu) { return ChooseFromPopupList(menu); });
  TLiveTone* tone = FTone.get();
  Previous().Beep = SetBeepHook([tone] { tone->Play(); });
}

TLiveUser::~TLiveUser() {
  SetBeepHook(std::move(Previous().Beep));
  SetPopupChooser(std::move(Previous().Chooser));
  SetUserInterface(FPreviousUser);
  FTone.reset();
  FBackend.reset();
}

bool TLiveUser::RunModal(TCustomForm& form) {
  // The form's own window comes up in the nested loop; the windows behind
  // it stay and are drawn, but take no input while it is modal.
  Application().RunUntil([&form] { return form.ModalResult() != mrNone || !form.Visible(); });
  return !Application().Terminated();
}

}  // namespace tastora
