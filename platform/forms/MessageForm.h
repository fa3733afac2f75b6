#pragma once

#include <string>
#include <vector>

#include "tastora/platform/core/Export.h"
#include "tastora/platform/forms/Form.h"
#include "tastora/platform/forms/UserInterface.h"

TASTORA_API_BEGIN

namespace tastora {

class TButton;
class TDialogIcon;
class TLabel;

/// The message box that MessageDlg shows: an icon and a caption by the
/// message's type, the text line by line (a line wider than half the screen
/// wraps), and a row of buttons, the form sized to fit them. Enter presses
/// the default button (OK, else Yes), Escape the cancel button (Cancel, else
/// No, else OK); the box ends with the modal result of the button pressed,
/// mrCancel when it is closed.
class TMessageForm : public TForm {
  TASTORA_CLASS(TMessageForm, TForm)
 public:
  TMessageForm(TComponent* owner, const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons);

  TDialogIcon* Icon = nullptr;
  /// The text's lines, top to bottom.
  std::vector<TLabel*> Lines;
  /// The buttons, left to right, named after their kind ("Yes", "NoToAll").
  std::vector<TButton*> Buttons;

 private:
  void BuildText(const std::string& text);
  void BuildButtons(TMsgDlgButtons buttons);
  void Arrange();
};

/// The caption of a message box of a type: "Warning", "Error",
/// "Information", "Confirm"; a custom box is captioned with the program's
/// name.
std::string MessageCaption(TMsgDlgType type);
// A button's caption and component name: "&Yes" and "Yes".
const char* MessageButtonCaption(TMsgDlgBtn button);
const char* MessageButtonName(TMsgDlgBtn button);

}  // namespace tastora

TASTORA_API_END
