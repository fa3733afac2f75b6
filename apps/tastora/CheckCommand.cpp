// tastora check: the faults of a layout that no reader refuses, one line
// per finding.

#include <cstdio>

#include "apps/tastora/Command.h"
#include "apps/tastora/KeyboardSetup.h"
#include "apps/tastora/LayoutHints.h"
#include "apps/tastora/LayoutOutput.h"
#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/streaming/Stream.h"
#include "tastora/runtime/keys/KeyCollection.h"
#include "tastora/runtime/layouts/LayoutCheck.h"
#include "tastora/runtime/layouts/LayoutForms.h"

namespace tastora::tool {

namespace {

// Loads the layout into a key collection of its own, then prints what CheckLayout finds in it.
// Nothing is printed and the exit code stays as it was when there are no findings.
void Check(const std::string& file) {
  TKeyCollection keys;
  const std::string path = LayoutFileOrShipped(file);
  try {
    std::string content = ReadInput(path);
    // Raised inside the try, so that this reason gets the file's name in front like a reading
    // error.
    if (std::string why = NotALayout(content); !why.empty()) throw EReadError(why);
    TMemoryStream stream(LayoutStreamOf(content));
    TReader reader(stream, TFiler::kDefaultBufferSize);
    keys.LoadKeys(reader);
  } catch (const EFOpenError&) {
    // This handler has to come before the one for Exception, which would otherwise take open
    // errors too and put the name in front of them.
    throw;
  } catch (const Exception& e) {
    // Names the file as the user gave it, not the resolved path. The new error is a plain
    // Exception, so the tool ends with 1.
    throw Exception(file + ": " + e.Message());
  }
  std::vector<TLayoutFinding> findings = CheckLayout(keys);
  for (const TLayoutFinding& f : findings) std::printf("%s: %s\n", file.c_str(), FormatFinding(f).c_str());
  if (!findings.empty()) ToolOptions().ExitCode = 1;
}

}  // namespace

void AddCheckCommand(CLI::App& tool) {
  auto* command = tool.add_subcommand(
      "check",
      "Find keys that overlap, have no size, stand at negative positions, type nothing or look alike, and "
      "levels no key reaches; exit code 1 when it finds any");
  // Shared because the parser writes the argument and runs the callback only after this function
  // has returned; the callback's copy of the pointer keeps the string alive until then.
  auto file = std::make_shared<std::string>();
  command->add_option("layout", *file, "FILE.kly, FILE.json or FILE.txt (- for standard input) or, when there is no such file, a shipped "
                      "layout's name")->required();
  AddCodePageOption(*command);
  command->callback([file] { Check(*file); });
}

}  // namespace tastora::tool
