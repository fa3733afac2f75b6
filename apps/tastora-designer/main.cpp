// tastora-designer: the designer host. It loads the design-time packages,
// shows their components on its palette, and designs host forms: new or
// read from form files, components dropped and selected, properties and
// events set in the object inspector or edited in their dialogs, and the
// form saved. Headless, a script drives it; with --live a person does, in a
// window on the display (after the script, if one is given).

#include <CLI/CLI.hpp>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <cstdio>
#include <string>
#include <vector>

#include "apps/tastora-designer/DesignerHost.h"
#include "apps/tastora-designer/HostPainters.h"
#include "apps/tastora-designer/Script.h"
#include "apps/tastora-designer/ScriptError.h"
#include "tastora/platform/PlatformClasses.h"
#include "tastora/platform/core/LeakSuppressions.h"
#include "tastora/platform/forms/Application.h"
#include "tastora/platform/live/LiveUser.h"
#include "tastora/platform/streaming/SafeSave.h"

TASTORA_LEAK_SUPPRESSIONS;

namespace {

// The program's own package folder: LIBDIR/tastora, found from the
// program's own place as the install laid them out.
std::string PackageFolder() {
  char path[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", path, sizeof(path) - 1);
  if (n <= 0) return "";
  std::filesystem::path exe(std::string(path, static_cast<size_t>(n)));
  return (exe.parent_path() / TASTORA_BIN_TO_PACKAGES).lexically_normal().string();
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tastora;
  using namespace tastora::designer;
  CLI::App app{"tastora-designer: designs host forms with the components of design-time packages"};
  std::string scriptFile;
  std::vector<std::string> packages{"TastoraIde"};
  std::vector<std::string> folders;
  std::string formFile;
  bool live = false;
  app.add_option("FILE", formFile, "A binary or text form file to open first")->type_name("");
  app.add_option("--script", scriptFile, "Run the commands of FILE (see below), headless")->type_name("FILE");
  app.add_option("--package", packages, "Design-time packages to load, by name or file (default: TastoraIde)")
      ->type_name("PACKAGE");
  app.add_option("--package-dir", folders,
                 "Folders to look for packages in after the program's own (" + PackageFolder() +
                     "), in order; no other folder is searched. Loading a package runs its code")
      ->type_name("DIR");
  app.add_flag("--live", live,
               "Design in a window on the display, after the script if one is given: New, Open... and Save... on "
               "the tool bar (a .txt file is a text form, a .dfm file a binary one); palette buttons arm a class "
               "that a click on the form drops; clicks select, drags move, a drag of a grab handle sizes, the arrow keys "
               "move the selection and Shift with them sizes it (Ctrl: by one pixel), Delete deletes it, Ctrl+Z undoes "
               "the last change; a click on "
               "a value in the inspector edits it in place (Enter or leaving the cell sets it, Escape gives it up), "
               "and its ... buttons open the dialogs");
  app.footer(ScriptUsage());
  CLI11_PARSE(app, argc, argv);
  if (scriptFile.empty() && !live) {
    std::fprintf(stderr, "tastora-designer: nothing to do: give --script FILE or --live [FILE] (see --help)\n");
    return 2;
  }

  std::string text;
  try {
    if (!scriptFile.empty()) text = LoadBytes(scriptFile);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tastora-designer: %s\n", e.what());
    return 1;
  }
  try {
    TScript script(text);
    // The display first: without one, --live fails before anything is done.
    std::unique_ptr<TLiveUser> person;
    if (live) person = std::make_unique<TLiveUser>();
    // The window is made of the platform's classes; the packages bring the rest.
    RegisterPlatformClasses();
    RegisterHostPainters();
    TDesignerHost host;
    host.AddPackageFolder(PackageFolder());
    for (const std::string& folder : folders) host.AddPackageFolder(folder);
    for (const std::string& package : packages) {
      const TPackage& loaded = host.LoadPackage(package);
      std::printf("loaded %s from %s: %s\n", loaded.Name().c_str(), loaded.FileName().c_str(),
                  loaded.Description().c_str());
    }
    if (!formFile.empty()) {
      host.OpenFile(formFile);
      std::printf("opened %s\n", formFile.c_str());
    }
    script.Run(host, stdout);
    if (live) {
      if (host.Designer().Form() == nullptr) host.Designer().New();
      Application().ResetTerminated();
      Application().SetMainForm(&host.Window());
      Application().Run();
      Application().SetMainForm(nullptr);
      TCustomForm::ProcessReleasedForms();
    }
  } catch (const EScriptError& e) {
    std::fflush(stdout);
    std::fprintf(stderr, "%s:%d: %s\n", scriptFile.c_str(), e.Line(), e.what());
    return 1;
  } catch (const std::exception& e) {
    std::fflush(stdout);
    std::fprintf(stderr, "tastora-designer: %s\n", e.what());
    return 1;
  }
  return 0;
}
