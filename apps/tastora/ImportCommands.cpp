// tastora import: layouts from the desktop's keyboard maps and from web
// keyboards.

#include <cstdio>

#include "apps/tastora/Command.h"
#include "apps/tastora/LayoutOutput.h"
#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/streaming/Stream.h"
#include "tastora/runtime/keys/KeyCollection.h"
#include "tastora/runtime/layouts/SimpleKeyboardImport.h"
#include "tastora/runtime/layouts/XkbImport.h"

namespace tastora::tool {

namespace {

// "de(nodeadkeys)" -> "de-nodeadkeys", "path/german.js" -> "german".
std::string DefaultName(std::string name) {
  // The folders go first, so a dot in a folder's name is not taken for an ending ("my.maps/german"
  // gives "german.kly") and the default output lands in the current folder.
  size_t slash = name.find_last_of('/');
  if (slash != std::string::npos) name = name.substr(slash + 1);
  size_t dot = name.find_last_of('.');
  // Only the last ending is cut, and a name that begins with its only dot keeps it, as cutting
  // there would leave nothing.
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
    // The writer buffers what it is given, so it lives in a scope of its own and is gone before
    // the stream's bytes are taken.
    TWriter writer(stream, TFiler::kDefaultBufferSize);
    keys.WriteKeys(writer);
  }
  return stream.Bytes();
}

// Source is limited to its two values when the command line is parsed, so Import can treat
// anything but xkb as simple-keyboard.
struct TImportArgs {
  std::string Source;  // xkb or simple-keyboard
  std::string Name;
  std::string Out;
  std::string Geometry = "pc105";
  bool Strict = false;
};

// Fills one key collection from either source, names on standard error what was left out, then
// writes the layout. A failed import throws before anything is written.
void Import(const CLI::App& command, const TImportArgs& args) {
  std::string out = args.Out.empty() ? DefaultName(args.Name) : args.Out;
  TKeyCollection keys;
  std::vector<std::string> skipped, leftOut;
  // A null list is what tells the importers to be strict; with a list they add to it what they
  // leave out. skipped is separate and is collected for a web keyboard in both modes.
  std::vector<std::string>* lenient = args.Strict ? nullptr : &leftOut;
  if (args.Source == "xkb") {
    ImportXkbLayout(args.Name, args.Geometry, keys, lenient);
  } else {
    // Geometry has a default, so its value cannot show whether the user gave the option; the count
    // can.
    if (command.count("--geometry") > 0)
      throw EUsageError("--geometry is for xkb: a web keyboard brings its own rows");
    try {
      ImportSimpleKeyboardLayout(ReadInput(args.Name), keys, &skipped, lenient);
    } catch (const EParserError& e) {
      // Thrown again as the same type, with the file's name in front, so that handlers for parser
      // errors still match.
      throw EParserError(args.Name + ": " + e.Message());
    }
  }
  for (const std::string& s : skipped) std::fprintf(stderr, "tastora import: left out %s\n", s.c_str());
  for (const std::string& s : leftOut) std::fprintf(stderr, "tastora import: left out of %s\n", s.c_str());
  WriteLayout(out, StreamOf(keys));
  Note(out + ": " + std::to_string(keys.Count()) + " keys");
}

}  // namespace

void AddImportCommand(CLI::App& tool) {
  auto* command = tool.add_subcommand(
      "import",
      "Make a layout from the desktop's keyboard map (xkb LAYOUT[(VARIANT)]) or a web keyboard's layout file "
      "(simple-keyboard FILE)");
  // Shared with the callback, because the options fill these fields only after this function has
  // returned.
  auto args = std::make_shared<TImportArgs>();
  command->add_option("source", args->Source, "xkb or simple-keyboard")
      ->required()
      ->check(CLI::IsMember({"xkb", "simple-keyboard"}));
  command->add_option("name", args->Name, "The xkb layout, as de or de(nodeadkeys); or the web keyboard's file")
      ->required();
  command->add_option("-o,--output", args->Out, "OUT.kly, .json or .txt (by default NAME.kly)");
  command->add_option("--geometry", args->Geometry, "For xkb: pc105 (the default) or touch");
  command->add_flag("--strict", args->Strict,
                    "Fail on Shift and Alt Gr characters that the code page cannot hold, instead of leaving "
                    "them out and naming them");
  AddCodePageOption(*command);
  // The command itself is captured too, since Import asks it whether --geometry was given.
  command->callback([command, args] { Import(*command, *args); });
}

}  // namespace tastora::tool
