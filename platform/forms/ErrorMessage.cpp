/*
 * Hands the exception's what() text to MessageDlg and ignores the button pressed.
 */
#include "tastora/platform/forms/ErrorMessage.h"

#include "tastora/platform/forms/Dialogs.h"

namespace tastora {

void ShowErrorMessage(const std::exception& error) { MessageDlg(error.what(), mtError, {mbOK}, 0); }

}  // namespace tastora
