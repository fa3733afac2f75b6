// tastora import: layouts from the desktop's keyboard maps and from web
// keyboards.

#include <cstdio>

#include "apps/tastora/Command.h"
#include "apps/tastora/LayoutOutput.h"
#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/streaming/SafeSave.h"
#include "tastora/platform/streaming/Stream.h"
#include "tastora/runtime/keys/KeyCollection.h"
#include "tastora/runtime/layouts/SimpleKeyboardImport.h"
#include "tastora/runtime/layouts/XkbImport.h"

namespace tastora::tool {

namespace {

// "de(nodeadkeys)" -> "de-nodeadkeys", "path/german.js" -> "german".
std::string DefaultName(std::string name) {
  size_t slash = name.find_last_of('/');
  if (slash != std::string::npos) name = name.substr(slash + 1);
  size_t dot = name.find_last_of('.');
  if (dot != std::string::npos && dot > 0) name = name.substr(0, dot);
  std::string out;
  for (char c : name)
    if (c == '(') out += '-';
    else if (c != ')') out += c;
  return out + ".kly";
}

std::string StreamOf(const TKeyCollection& keys) {
  TMemoryStream stream;
  {
    TWriter writer(stream, TFiler::kDefaultBufferSize);
    keys.WriteKeys(writer);
  }
  return stream.Bytes();
}

int Import(const TArgs& arguments) {
  TArgs args = arguments;
  ApplyCodePageOption(args);
  std::string out, geometry = "pc105";
  TakeOption(args, "-o", out);
  bool hasGeometry = TakeOption(args, "--geometry", geometry);
  bool strict = TakeFlag(args, "--strict");
  if (args.size() != 2 || (args[0] != "xkb" && args[0] != "simple-keyboard"))
    throw Exception(
        "usage: tastora import xkb LAYOUT[(VARIANT)] [--geometry pc105|touch] [--codepage NAME] [--strict] [-o OUT]\n"
        "       tastora import simple-keyboard FILE [--codepage NAME] [--strict] [-o OUT]");
  if (out.empty()) out = DefaultName(args[1]);
  TKeyCollection keys;
  std::vector<std::string> skipped, leftOut;
  std::vector<std::string>* lenient = strict ? nullptr : &leftOut;
  if (args[0] == "xkb") {
    ImportXkbLayout(args[1], geometry, keys, lenient);
  } else {
    if (hasGeometry) throw Exception("--geometry is for xkb: a web keyboard brings its own rows");
    try {
      ImportSimpleKeyboardLayout(LoadBytes(args[1]), keys, &skipped, lenient);
    } catch (const EParserError& e) {
      throw EParserError(args[1] + ": " + e.Message());
    }
  }
  for (const std::string& s : skipped) std::fprintf(stderr, "tastora import: left out %s\n", s.c_str());
  for (const std::string& s : leftOut) std::fprintf(stderr, "tastora import: left out of %s\n", s.c_str());
  WriteLayout(out, StreamOf(keys));
  std::printf("%s: %d keys\n", out.c_str(), keys.Count());
  return 0;
}

}  // namespace

TASTORA_COMMAND("import",
                "xkb LAYOUT[(VARIANT)] | simple-keyboard FILE  [--geometry pc105|touch] [--codepage NAME] [--strict] "
                "[-o OUT]  makes a layout from the desktop's keyboard map or a web keyboard's layout file (OUT.kly, "
                ".json or .txt; by default NAME.kly); Shift and Alt Gr characters that the code page cannot hold "
                "are left out and named (with --strict they are an error)",
                Import);

}  // namespace tastora::tool
