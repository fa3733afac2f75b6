// tastora edit-layout: the run-time layout editor in a window. The file
// given is loaded when it exists and is what Save offers first.

#include <cstdio>
#include <string>

#include "apps/tastora/Command.h"
#include "apps/tastora/LayoutEditorForm.h"
#include "apps/tastora/LiveSetup.h"
#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/forms/Application.h"

namespace tastora::tool {

namespace {

struct TEditLayoutArgs {
  std::string File;
  std::string StatePng;
};

void RunEditLayout(const TEditLayoutArgs& args) {
  TLiveSession session;
  TLayoutEditorForm form(nullptr, args.File);
  Application().SetMainForm(&form);
  Application().Run();
  Application().SetMainForm(nullptr);
  if (!args.StatePng.empty()) SaveClientPng(form, args.StatePng);
}

}  // namespace

void AddEditLayoutCommand(CLI::App& tool) {
  auto* command = tool.add_subcommand(
      "edit-layout", "The layout editor in a window, with the key properties dialog (needs a display)");
  auto args = std::make_shared<TEditLayoutArgs>();
  command->add_option("layout", args->File, "The layout file (.kly): loaded when it exists, offered first by Save");
  command->add_option("--state-png", args->StatePng, "Draw the window's last state into this PNG file");
  command->callback([args] { RunEditLayout(*args); });
}

}  // namespace tastora::tool
