/*
 * Adds the code page option to a command and writes layout bytes in the form chosen by the output
 * name's ending.
 */
#include "apps/tastora/LayoutOutput.h"

#include "apps/tastora/Command.h"
#include "tastora/platform/core/CodePage.h"
#include "tastora/runtime/keys/KeyLayoutText.h"
#include "tastora/runtime/layouts/LayoutJson.h"

namespace tastora::tool {

namespace {
// The size is compared first because the unsigned subtraction would wrap for an s shorter than
// end.
bool EndsWith(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}
}  // namespace

void AddCodePageOption(CLI::App& command) {
  command.add_option_function<std::string>(
      "--codepage", [](const std::string& name) { SetAnsiCodePage(name); },
      "The code page of the layout's texts (default Windows-1252, or TASTORA_CODEPAGE)");
}

void WriteLayout(const std::string& file, const std::string& bytes) {
  // The endings are matched with case, so "a.JSON" gets the plain stream bytes, as does "-", which
  // has neither ending.
  if (EndsWith(file, ".json")) WriteOutput(file, KeyLayoutToJson(bytes));
  else if (EndsWith(file, ".txt")) WriteOutput(file, KeyLayoutToText(bytes));
  else WriteOutput(file, bytes);
}

}  // namespace tastora::tool
