/*
 * Each answer builds its form on the stack, with no owner, for just one showing, and turns the
 * modal result into what the caller gets.
 */
#include "tastora/platform/forms/FormUser.h"

#include "tastora/platform/forms/Dialogs.h"
#include "tastora/platform/forms/FileChooser.h"
#include "tastora/platform/forms/FontChooser.h"
#include "tastora/platform/forms/MessageForm.h"

namespace tastora {

bool TFormUser::ChooseFont(TFontDialog& dialog) {
  TFontChooserForm form(nullptr, dialog);
  return form.ShowModal() == mrOk;
}

bool TFormUser::ChooseFile(TOpenDialog& dialog, std::string& fileName) {
  TFileChooserForm form(nullptr, dialog);
  // Any result but mrOk leaves the caller's fileName as it was.
  if (form.ShowModal() != mrOk) return false;
  fileName = form.ChosenFileName();
  return true;
}

int TFormUser::AnswerMessage(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons, int) {
  TMessageForm form(nullptr, text, type, buttons);
  return form.ShowModal();
}

}  // namespace tastora
