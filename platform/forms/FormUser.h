#pragma once

#include "tastora/platform/core/Export.h"
#include "tastora/platform/forms/UserInterface.h"

TASTORA_API_BEGIN

namespace tastora {

/// A user who answers the common dialogs and message boxes in forms of the
/// platform's own controls: a message box, a file chooser and a font chooser,
/// each shown modally through ShowModal, so that whoever runs modal forms
/// (RunModal) runs these too. RunModal stays the base's: a live backend
/// derives from this class and runs a nested event loop there; tests derive
/// and act on the shown forms.
class TFormUser : public TUserInterface {
 public:
  bool ChooseFont(TFontDialog& dialog) override;
  bool ChooseFile(TOpenDialog& dialog, std::string& fileName) override;
  int AnswerMessage(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext) override;
};

}  // namespace tastora

TASTORA_API_END
