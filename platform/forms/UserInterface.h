#pragma once

#include <cstdint>
#include <string>

#include "tastora/platform/core/Export.h"
#include "tastora/platform/core/Set.h"
#include "tastora/platform/forms/ModalResult.h"

TASTORA_API_BEGIN

namespace tastora {

class TCustomForm;
class TFontDialog;
class TOpenDialog;

enum TMsgDlgType : uint8_t { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn : uint8_t { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp };
using TMsgDlgButtons = TSet<TMsgDlgBtn>;

/// The user, as the forms and dialogs see it. ShowModal, the common dialogs
/// and the message boxes all ask one replaceable user-interface object. This
/// base is nobody (headless: every modal form is closed, every dialog
/// cancelled); tests install a scripted user, and a live window installs one
/// that lets a person answer.
class TUserInterface {
 public:
  virtual ~TUserInterface() = default;

  /// Lets the user work with a form shown modally, until the form's
  /// ModalResult is set or the user leaves it. Returns whether the user is
  /// still there to go on, should the form refuse to close. The default
  /// user closes the form with its close box.
  virtual bool RunModal(TCustomForm& form);
  /// Answers a font dialog: changes dialog.Font() and returns true, or
  /// returns false for Cancel.
  virtual bool ChooseFont(TFontDialog& dialog);
  /// Answers an open or save dialog (TSaveDialog is a TOpenDialog): sets
  /// fileName and returns true, or returns false for Cancel.
  virtual bool ChooseFile(TOpenDialog& dialog, std::string& fileName);
  /// Answers a message box with the modal result of the button chosen, or
  /// mrCancel when it is closed otherwise.
  virtual int AnswerMessage(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext);
};

/// The user that is asked now.
TUserInterface& UserInterface();
/// Installs user (not owned; nil brings back the default) and returns the
/// one it replaces, nil for the default.
TUserInterface* SetUserInterface(TUserInterface* user);

/// Installs a user for one scope: { TUserScope scope(user); ... }.
class TUserScope {
 public:
  explicit TUserScope(TUserInterface& user) : FPrevious(SetUserInterface(&user)) {}
  ~TUserScope() { SetUserInterface(FPrevious); }
  TUserScope(const TUserScope&) = delete;
  TUserScope& operator=(const TUserScope&) = delete;

 private:
  TUserInterface* FPrevious;
};

}  // namespace tastora

TASTORA_API_END
