// The font-dialog subject of tastora render: the font chooser of the key
// properties dialog's Font button, opened on a bold 12-point sans font
// (or the family that --font names).

#include "apps/tastora/RenderSubjects.h"
#include "tastora/platform/forms/Dialogs.h"
#include "tastora/platform/forms/FontChooser.h"
#include "tastora/platform/render/Renderer.h"

namespace tastora::tool {

TImage RenderFontDialogSubject(const TRenderRequest& request) {
  std::string family = "DejaVu Sans";
  TakeOption(*request.Options, "--font", family);
  TFontDialog dialog(nullptr);
  dialog.SetOptions({fdEffects, fdForceFontExist});
  dialog.Font().SetName(family);
  dialog.Font().SetSize(12);
  dialog.Font().SetStyle({fsBold});
  TFontChooserForm form(nullptr, dialog);
  form.Show();
  TImage image = RenderControl(form);
  form.Hide();
  return image;
}

}  // namespace tastora::tool
