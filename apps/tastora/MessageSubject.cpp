// The message subject of tastora render: a message box as MessageDlg shows
// it, of each type with the buttons that such a box usually has.

#include "apps/tastora/RenderSubjects.h"
#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/forms/MessageForm.h"
#include "tastora/platform/render/Renderer.h"

namespace tastora::tool {

namespace {

struct TSample {
  const char* Name;
  TMsgDlgType Type;
  const char* Text;
  TMsgDlgButtons Buttons;
};

const TSample kSamples[] = {
    {"confirm", mtConfirmation, "All keys will be deleted! Proceed?", {mbYes, mbNo}},
    {"warning", mtWarning, "german.kly already exists.\nDo you want to replace it?", {mbYes, mbNo}},
    {"error", mtError, "File german.kly not found!", {mbOK}},
    {"information", mtInformation, "The layout was saved.", {mbOK}},
    {"long", mtWarning,
     "/home/somebody/Documents/Keyboards/Touch screens/Point of sale/Second floor/german.kly\nFile not found.\n"
     "Please verify the correct file name was given.",
     {mbOK}},
    {"all", mtConfirmation, "Replace the fonts of every key?", {mbYes, mbNo, mbCancel, mbYesToAll, mbNoToAll, mbHelp}},
};

}  // namespace

TImage RenderMessageSubject(const TRenderRequest& request) {
  std::string which = "confirm";
  TakeOption(*request.Options, "--type", which);
  for (const TSample& sample : kSamples) {
    if (which != sample.Name) continue;
    TMessageForm form(nullptr, sample.Text, sample.Type, sample.Buttons);
    // Shown, so that the focus stands on the default button.
    form.Show();
    TImage image = RenderControl(form);
    form.Hide();
    return image;
  }
  throw EUsageError("unknown message type '" + which + "' for --type (known: confirm, warning, error, information, long, all)");
}

}  // namespace tastora::tool
