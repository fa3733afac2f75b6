// tastora dump and tastora compile: layout files to their text form and
// back.

#include <cstdio>

#include "apps/tastora/Command.h"
#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/streaming/SafeSave.h"
#include "tastora/runtime/keys/KeyLayoutText.h"

namespace tastora::tool {

namespace {

int Dump(const TArgs& args) {
  if (args.size() != 1) throw Exception("usage: tastora dump FILE.kly");
  std::string text;
  {
    TFileStream file(args[0], fmOpenRead);
    TReader reader(file, TFiler::kDefaultBufferSize);
    try {
      text = KeyLayoutToText(reader);
    } catch (const EReadError& e) {
      throw EReadError(args[0] + ": " + e.Message());
    }
  }
  std::fwrite(text.data(), 1, text.size(), stdout);
  return 0;
}

int Compile(const TArgs& args) {
  if (args.size() != 2) throw Exception("usage: tastora compile IN.txt OUT.kly");
  std::string bytes;
  try {
    bytes = KeyLayoutFromText(LoadBytes(args[0]));
  } catch (const EParserError& e) {
    throw EParserError(args[0] + ": " + e.Message());
  }
  SaveBytesWhole(args[1], bytes);
  return 0;
}

}  // namespace

TASTORA_COMMAND("dump", "FILE.kly  prints the layout as the Keys.Items text of a form file", Dump);
TASTORA_COMMAND("compile", "IN.txt OUT.kly  writes the layout file of that text (as dump prints it)", Compile);

}  // namespace tastora::tool
