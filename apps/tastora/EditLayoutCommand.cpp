// tastora edit-layout: the run-time layout editor in a window. The file
// given is loaded when it exists and is what Save offers first.

#include <cstdio>
#include <filesystem>
#include <string>

#include "apps/tastora/Command.h"
#include "apps/tastora/KeyboardSetup.h"
#include "apps/tastora/LayoutEditorForm.h"
#include "apps/tastora/LiveSetup.h"
#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/forms/Application.h"
#include "tastora/platform/streaming/Filer.h"
#include "tastora/platform/streaming/Stream.h"

namespace tastora::tool {

namespace {

// The layout's stream, as a layout file holds it.
std::string LayoutBytes(const TKeyCollection& keys) {
  TMemoryStream stream;
  {
    TWriter writer(stream);
    keys.WriteKeys(writer);
  }
  return stream.Bytes();
}

// Writes keys beside fileName as NAME.recovered.kly (untitled.recovered.kly
// in the current folder for a layout never saved) when they differ from the
// file's content, or from an empty layout where there is no file; returns
// the name written, empty when nothing was unsaved.
std::string RecoverUnsavedLayout(const TKeyCollection& keys, const std::string& fileName) {
  std::string saved = "\x01";
  saved.push_back('\0');
  std::error_code error;
  if (!fileName.empty() && std::filesystem::is_regular_file(fileName, error)) {
    TMemoryStream file;
    file.LoadFromFile(fileName);
    saved = file.Bytes();
  }
  if (LayoutBytes(keys) == saved) return {};
  std::filesystem::path path(fileName.empty() ? std::string("untitled.kly") : fileName);
  std::filesystem::path recovery = path.parent_path() / (path.stem().string() + ".recovered.kly");
  keys.SaveToFile(recovery.string());
  return recovery.string();
}

struct TEditLayoutArgs {
  std::string File;
  std::string StatePng;
  double Scale = 0;
  TKeyboardLook Look;
  TKeyboardAccess Access;
};

void RunEditLayout(const TEditLayoutArgs& args) {
  // The keys as a keyboard in that theme shows them; the editor itself,
  // its grid and its dialogs keep the platform's look. A theme that is not
  // there is told before the window opens.
  if (!args.Look.Theme.empty()) ToolKeyTheme(args.Look.Theme);
  TLiveSession session(args.Scale);
  ApplyWindowScanning(args.Access);
  TLayoutEditorForm form(nullptr, args.File);
  ApplyEditorLook(form.LayoutPanel(), args.Look);
  Application().SetMainForm(&form);
  Application().Run();
  Application().SetMainForm(nullptr);
  if (!args.StatePng.empty()) SaveClientPng(form, args.StatePng);
  // The window went with its display: a layout that differs from its file
  // is kept in a file of its own beside it, and the tool names it.
  const std::string& lost = session.User().Backend().DisplayLost();
  if (lost.empty()) return;
  std::string recovery = RecoverUnsavedLayout(form.LayoutPanel().Keys(), form.FileName());
  throw Exception(lost + (recovery.empty() ? "; the layout had no unsaved changes"
                                           : "; the unsaved layout is written to " + recovery));
}

}  // namespace

void AddEditLayoutCommand(CLI::App& tool) {
  auto* command = tool.add_subcommand(
      "edit-layout", "The layout editor in a window, with the key properties dialog (needs a display)");
  auto args = std::make_shared<TEditLayoutArgs>();
  command->add_option("layout", args->File, "The layout file (.kly): loaded when it exists, offered first by Save");
  command->add_option("--state-png", args->StatePng, "Draw the window's last state into this PNG file");
  AddScaleOption(*command, args->Scale);
  AddLookOptions(*command, args->Look, "");
  AddScanOptions(*command, args->Access);
  command->callback([args] { RunEditLayout(*args); });
}

}  // namespace tastora::tool
