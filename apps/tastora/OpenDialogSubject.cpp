// The open-dialog subject of tastora render: the file chooser of the
// layout editor's Load command, in a folder of sample layouts (or in the
// folder that --dir names), with the first layout chosen.

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "apps/tastora/RenderSubjects.h"
#include "tastora/platform/controls/ListBox.h"
#include "tastora/platform/forms/Dialogs.h"
#include "tastora/platform/forms/FileChooser.h"
#include "tastora/platform/render/Renderer.h"

namespace tastora::tool {

namespace {

namespace fs = std::filesystem;

// A folder of sample layouts that goes away with the picture.
struct TSampleFolder {
  fs::path Root;
  TSampleFolder() {
    char pattern[] = "/tmp/tastora-render-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) return;
    Root = pattern;
    fs::create_directories(Root / "Layouts" / "Backup");
    fs::create_directories(Root / "Layouts" / "Shared");
    for (const char* name : {"English.kly", "German.kly", "French.kly", "Numeric pad.kly", "Notes.txt"})
      std::ofstream(Root / "Layouts" / name) << "x";
  }
  ~TSampleFolder() {
    std::error_code ec;
    if (!Root.empty()) fs::remove_all(Root, ec);
  }
  std::string Folder() const { return (Root / "Layouts").string(); }
};

}  // namespace

TImage RenderOpenDialogSubject(const TRenderRequest& request) {
  std::string dir;
  TakeOption(*request.Options, "--dir", dir);
  TSampleFolder sample;
  TOpenDialog dialog(nullptr);
  dialog.SetTitle("Load Keyboard Layout");
  dialog.SetDefaultExt("kly");
  dialog.SetFilter("Keyboard Layout (*.kly)|*.kly|All files (*.*)|*.*");
  dialog.SetInitialDir(dir.empty() ? sample.Folder() : dir);
  TFileChooserForm form(nullptr, dialog);
  form.Show();
  if (form.FileListBox->Items().Count() > 0) {
    form.FileListBox->SetItemIndex(0);
    form.FileListBoxClick(form.FileListBox);
  }
  TImage image = RenderControl(form);
  form.Hide();
  return image;
}

}  // namespace tastora::tool
