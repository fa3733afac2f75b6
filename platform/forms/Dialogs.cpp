/*
 * Runs the font and file dialogs and message boxes by handing them to UserInterface(), which does
 * the asking. Execute fires OnShow, lets the interface choose, takes over an accepted result and
 * then fires OnClose, so that handler sees the final state. File dialogs repeat the choice until a
 * name passes Acceptable or the user gives up.
 */
#include "tastora/platform/forms/Dialogs.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "tastora/platform/core/SysUtils.h"
#include "tastora/platform/forms/Form.h"

namespace tastora {

void TCommonDialog::DoShow() {
  // A copy is called, so the handler may assign OnShow anew while it runs.
  TNotifyEvent handler = OnShow;
  handler(this);
}

void TCommonDialog::DoClose() {
  TNotifyEvent handler = OnClose;
  handler(this);
}

TFontDialog::TFontDialog(TComponent* owner) : TCommonDialog(owner), FFont(std::make_unique<TFont>()) {}

bool TFontDialog::Execute() {
  DoShow();
  // The user edits a copy, so that a cancelled dialog keeps its font.
  TFontDialog working(nullptr);
  // Copied after DoShow, so what an OnShow handler sets still counts.
  working.SetFont(*FFont);
  working.SetOptions(FOptions);
  working.SetMinFontSize(FMinFontSize);
  working.SetMaxFontSize(FMaxFontSize);
  working.SetHelpContext(HelpContext());
  working.SetName(Name());
  bool chosen = UserInterface().ChooseFont(working);
  if (chosen) FFont->Assign(working.Font());
  DoClose();
  return chosen;
}

namespace {

// Why name is no file to open or save, or "" when nothing speaks against
// it: a name the system cannot look up (a loop of links, a folder that may
// not be searched), a pipe or a socket, and for opening a device.
std::string UnusableReason(const std::string& name, bool saving) {
  struct stat info {};
  // A name that does not exist yet is no obstacle here; Acceptable decides whether the file must
  // exist. Links are followed, so the target is judged.
  if (::stat(name.c_str(), &info) != 0) return errno == ENOENT || errno == ENOTDIR ? "" : std::strerror(errno);
  if (S_ISFIFO(info.st_mode)) return "it is a named pipe (FIFO), not a regular file";
  if (S_ISSOCK(info.st_mode)) return "it is a socket, not a regular file";
  if (!saving && (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode))) return "it is a device, not a regular file";
  return "";
}

}  // namespace

TOpenDialog::TOpenDialog(TComponent* owner) : TCommonDialog(owner) {}

std::string TOpenDialog::WithDefaultExt(const std::string& name) const {
  if (FDefaultExt.empty() || name.empty()) return name;
  std::filesystem::path p(name);
  // With the extension txt, "notes" becomes "notes.txt", while "notes.md", "notes." and "folder/"
  // stay. A second pass changes nothing more.
  if (p.has_extension() || !p.has_filename()) return name;
  return name + "." + FDefaultExt;
}

bool TOpenDialog::Acceptable(const std::string& name) const {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path dir = fs::path(name).parent_path();
  // A bare file name has no folder to check. With ec, a failed lookup counts as no folder instead
  // of throwing.
  if (FOptions.Contains(ofPathMustExist) && !dir.empty() && !fs::is_directory(dir, ec)) {
    UserInterface().AnswerMessage(Format(dialogstrings::SPathNotFound, name), mtWarning, {mbOK}, 0);
    return false;
  }
  if (std::string reason = UnusableReason(name, Saving()); !reason.empty()) {
    UserInterface().AnswerMessage(Format(dialogstrings::SCannotUseFile, name, reason), mtWarning, {mbOK}, 0);
    return false;
  }
  bool exists = FileExists(name);
  if (!Saving() && FOptions.Contains(ofFileMustExist) && !exists) {
    UserInterface().AnswerMessage(Format(dialogstrings::SFileNotFound, name), mtWarning, {mbOK}, 0);
    return false;
  }
  if (Saving() && FOptions.Contains(ofOverwritePrompt) && exists)
    return UserInterface().AnswerMessage(Format(dialogstrings::SReplaceFile, name), mtWarning, {mbYes, mbNo}, 0) ==
           mrYes;
  return true;
}

bool TOpenDialog::CheckFileName(std::string& name) {
  // The caller's name gets its extension even when it is then refused. An accepted one is
  // remembered, so Execute does not ask about overwriting twice.
  name = WithDefaultExt(name);
  if (!Acceptable(name)) return false;
  FCheckedName = name;
  return true;
}

bool TOpenDialog::Execute() {
  DoShow();
  bool chosen = false;
  // A local copy keeps FFileName unchanged until a name is accepted; a refused name is offered
  // again in the next turn.
  std::string name = FFileName;
  FCheckedName.clear();
  while (UserInterface().ChooseFile(*this, name)) {
    // An empty name is no choice: the dialog ends as cancelled.
    if (name.empty()) break;
    std::string full = WithDefaultExt(name);
    if ((!FCheckedName.empty() && full == FCheckedName) || Acceptable(full)) {
      FFileName = full;
      chosen = true;
      break;
    }
  }
  // The approval holds for this run alone, since the file may change before the next.
  FCheckedName.clear();
  DoClose();
  return chosen;
}

int ModalResultOf(TMsgDlgBtn button) {
  switch (button) {
    case mbYes: return mrYes;
    case mbNo: return mrNo;
    case mbOK: return mrOk;
    case mbCancel: return mrCancel;
    case mbAbort: return mrAbort;
    case mbRetry: return mrRetry;
    case mbIgnore: return mrIgnore;
    case mbAll: return mrAll;
    case mbNoToAll: return mrNoToAll;
    case mbYesToAll: return mrYesToAll;
    // Help has no result of its own and shares mrNone with values outside the list.
    case mbHelp: return mrNone;
  }
  return mrNone;
}

int MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext) {
  return UserInterface().AnswerMessage(text, type, buttons, helpContext);
}

}  // namespace tastora
