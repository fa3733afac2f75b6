// tastora dump and tastora compile: layout files to their text or JSON form
// and back.

#include <cstdio>

#include "apps/tastora/Command.h"
#include "apps/tastora/LayoutOutput.h"
#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/streaming/SafeSave.h"
#include "tastora/runtime/keys/KeyLayoutText.h"
#include "tastora/runtime/layouts/LayoutForms.h"
#include "tastora/runtime/layouts/LayoutJson.h"

namespace tastora::tool {

namespace {

int Dump(const TArgs& arguments) {
  TArgs args = arguments;
  ApplyCodePageOption(args);
  bool asJson = TakeFlag(args, "--json");
  if (args.size() != 1) throw Exception("usage: tastora dump [--json] [--codepage NAME] FILE.kly");
  std::string bytes = LoadBytes(args[0]);
  std::string text;
  try {
    if (LayoutFormOf(bytes) != lfStream)
      throw EReadError("this is the " + std::string(LayoutFormOf(bytes) == lfJson ? "JSON" : "text") +
                       " form of a layout, not a layout file; tastora compile makes the layout file");
    text = asJson ? KeyLayoutToJson(bytes) : KeyLayoutToText(bytes);
  } catch (const Exception& e) {
    throw EReadError(args[0] + ": " + e.Message());
  }
  std::fwrite(text.data(), 1, text.size(), stdout);
  return 0;
}

int Compile(const TArgs& arguments) {
  TArgs args = arguments;
  ApplyCodePageOption(args);
  if (args.size() != 2) throw Exception("usage: tastora compile [--codepage NAME] IN.txt|IN.json OUT.kly");
  std::string bytes;
  try {
    bytes = LayoutStreamOf(LoadBytes(args[0]));
  } catch (const EParserError& e) {
    throw EParserError(args[0] + ": " + e.Message());
  } catch (const EConvertError& e) {
    throw EConvertError(args[0] + ": " + e.Message());
  }
  WriteLayout(args[1], bytes);
  return 0;
}

}  // namespace

TASTORA_COMMAND("dump",
                "[--json] [--codepage NAME] FILE.kly  prints the layout as the Keys.Items text of a form file, or "
                "as JSON, in UTF-8",
                Dump);
TASTORA_COMMAND("compile",
                "[--codepage NAME] IN.txt|IN.json OUT.kly  writes the layout file of a layout's text or JSON form, "
                "its texts in the code page",
                Compile);

}  // namespace tastora::tool
