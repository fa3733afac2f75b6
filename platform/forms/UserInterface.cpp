#include "tastora/platform/forms/UserInterface.h"

#include "tastora/platform/forms/Form.h"

namespace tastora {

namespace {
TUserInterface& Nobody() {
  static TUserInterface nobody;
  return nobody;
}
// A function-local static, so the slot exists even if another static's constructor installs a user
// before main.
TUserInterface*& Current() {
  static TUserInterface* current = nullptr;
  return current;
}
}  // namespace

bool TUserInterface::RunModal(TCustomForm& form) {
  form.Close();
  return false;
}

bool TUserInterface::ChooseFont(TFontDialog&) { return false; }

bool TUserInterface::ChooseFile(TOpenDialog&, std::string&) { return false; }

int TUserInterface::AnswerMessage(const std::string&, TMsgDlgType, TMsgDlgButtons, int) { return mrCancel; }

TUserInterface& UserInterface() { return Current() != nullptr ? *Current() : Nobody(); }

TUserInterface* SetUserInterface(TUserInterface* user) {
  TUserInterface* old = Current();
  Current() = user;
  return old;
}

}  // namespace tastora
