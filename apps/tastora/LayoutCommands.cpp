// tastora dump and tastora compile: layout files to their text or JSON form
// and back.

#include "apps/tastora/Command.h"
#include "apps/tastora/KeyboardSetup.h"
#include "apps/tastora/LayoutHints.h"
#include "apps/tastora/LayoutOutput.h"
#include "tastora/runtime/keys/KeyLayoutText.h"
#include "tastora/runtime/layouts/LayoutForms.h"
#include "tastora/runtime/layouts/LayoutJson.h"

namespace tastora::tool {

namespace {

// Filled by the option parser and read when the command runs. Compile has no flag for Json, so it
// stays false there, and its Out is a required argument, so the default output serves dump alone.
struct TLayoutArgs {
  std::string In;
  std::string Out = kStdStream;
  bool Json = false;
};

// The conversion ends before the output is opened, so input that cannot be converted raises with
// nothing written to args.Out.
void Dump(const TLayoutArgs& args) {
  std::string bytes = ReadInput(LayoutFileOrShipped(args.In));
  std::string text;
  try {
    // Runs before the form is looked at, so bytes that are no layout raise their own reason
    // instead of being named as one of the forms.
    if (std::string why = NotALayout(bytes); !why.empty()) throw EReadError(why);
    // What is neither a stream nor JSON is called the text form in the message.
    if (LayoutFormOf(bytes) != lfStream)
      throw EReadError("this is the " + std::string(LayoutFormOf(bytes) == lfJson ? "JSON" : "text") +
                       " form of a layout, not a layout file; tastora compile makes the layout file");
    text = args.Json ? KeyLayoutToJson(bytes) : KeyLayoutToText(bytes);
  } catch (const Exception& e) {
    // Puts the name as the user gave it, not the resolved path, before the message; the two raises
    // above pass through here as well.
    throw EReadError(args.In + ": " + e.Message());
  }
  WriteOutput(args.Out, text);
}

void Compile(const TLayoutArgs& args) {
  std::string content = ReadInput(args.In);
  std::string bytes;
  try {
    // A layout file would be the result itself, so it is turned away with a hint to the opposite
    // command.
    if (LayoutFormOf(content) == lfStream)
      throw EParserError("this is a layout file already; compile reads a layout's text or JSON form (tastora dump " +
                         args.In + " prints it)");
    bytes = LayoutStreamOf(content);
  } catch (const EParserError& e) {
    // Two handlers keep the exception's type while adding the input's name; exceptions of other
    // types pass on unchanged.
    throw EParserError(args.In + ": " + e.Message());
  } catch (const EConvertError& e) {
    throw EConvertError(args.In + ": " + e.Message());
  }
  WriteLayout(args.Out, bytes);
  Note("wrote " + args.Out + " (" + std::to_string(bytes.size()) + " bytes of layout)");
}

}  // namespace

void AddDumpCommand(CLI::App& tool) {
  auto* command = tool.add_subcommand(
      "dump", "Print a layout file (.kly) as the Keys.Items text of a form file, or as JSON, in UTF-8");
  // CLI11 stores into these fields while parsing, after this function has returned. The callback's
  // copy of the shared pointer keeps them alive until then.
  auto args = std::make_shared<TLayoutArgs>();
  command->add_option("layout", args->In,
                      "The layout file (- for standard input) or, when there is no such file, a shipped layout's name")->required();
  command->add_option("-o,--output", args->Out, "Where the text goes (default -, standard output)");
  command->add_flag("--json", args->Json, "Print the JSON form instead of the text form");
  AddCodePageOption(*command);
  command->callback([args] { Dump(*args); });
}

void AddCompileCommand(CLI::App& tool) {
  auto* command = tool.add_subcommand(
      "compile", "Write the layout file of a layout's text or JSON form, its texts in the code page");
  auto args = std::make_shared<TLayoutArgs>();
  command->add_option("in", args->In, "The layout's text or JSON form, IN.txt or IN.json (- for standard input)")
      ->required();
  command->add_option("out", args->Out, "The layout file OUT.kly (OUT.txt and OUT.json write that form; - for "
                                        "standard output)")
      ->required();
  AddCodePageOption(*command);
  command->callback([args] { Compile(*args); });
}

}  // namespace tastora::tool
