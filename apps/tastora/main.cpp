// tastora: draws keyboards, types on them, and converts layout and form
// files.
//
// Exit codes: 0 success, 1 failure (a file that cannot be read, a layout
// that is no layout, ...), 2 usage error (unknown command or option, a
// missing or malformed argument).

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "apps/tastora/Command.h"
#include "tastora/Version.h"
#include "tastora/platform/core/CodePage.h"
#include "tastora/platform/core/LeakSuppressions.h"
#include "tastora/runtime/RunClasses.h"

TASTORA_LEAK_SUPPRESSIONS;

namespace tastora::tool {

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

// Every subcommand, in the order the help shows them.
constexpr void (*kCommands[])(CLI::App&) = {
    AddRenderCommand, AddTypeCommand, AddDumpCommand, AddCompileCommand,
    AddImportCommand, AddCheckCommand, AddFormCommand, AddLayoutsCommand, AddDemoCommand, AddEditLayoutCommand,
    AddKeyboardCommand, AddSuggestCommand,
};

// `tastora help [CMD...]`: the help of the tool or of a (nested) command.
void AddHelpCommand(CLI::App& tool) {
  auto* help = tool.add_subcommand("help", "Show the help of the tool or of a command");
  auto names = std::make_shared<TArgs>();
  help->add_option("command", *names, "The command (and subcommand), for example: form new");
  help->callback([&tool, help, names] {
    CLI::App* target = &tool;
    std::string path = tool.get_name();
    for (const std::string& name : *names) {
      CLI::App* sub = nullptr;
      try {
        sub = target->get_subcommand(name);
      } catch (const CLI::OptionNotFound&) {
      }
      if (sub == nullptr || sub == help)
        throw EUsageError("no command '" + name + "' (tastora --help lists them)");
      target = sub;
      path += " " + sub->get_name();
    }
    // The formatter itself, since App::help shows the chosen command's
    // help, which here is the help command's own.
    std::fputs(target->get_formatter()->make_help(target, path, CLI::AppFormatMode::Normal).c_str(), stdout);
  });
}

// The innermost command that the arguments chose.
CLI::App& ChosenApp(CLI::App& tool) {
  CLI::App* app = &tool;
  while (!app->get_subcommands().empty()) app = app->get_subcommands().front();
  return *app;
}

// Its name as typed, for messages.
std::string ChosenCommand(CLI::App& tool) {
  std::string name;
  for (CLI::App* app = &tool; !app->get_subcommands().empty();) {
    app = app->get_subcommands().front();
    name += " " + app->get_name();
  }
  return "tastora" + name;
}

// A word where a command of the chosen one was due (tastora bogus, tastora
// form bogus) is an unknown command, not a missing one.
std::string UnknownCommand(CLI::App& tool) {
  CLI::App& app = ChosenApp(tool);
  if (app.get_require_subcommand_min() == 0) return "";
  std::vector<std::string> rest = app.remaining();
  if (rest.empty() || rest.front().empty() || rest.front()[0] == '-') return "";
  return "unknown command '" + rest.front() + "'";
}

// --quiet is accepted after a command's name as well.
void AddQuietFlags(CLI::App& app) {
  for (CLI::App* sub : app.get_subcommands({})) {
    sub->add_flag("-q,--quiet", ToolOptions().Quiet, "Print no status lines, only results and errors");
    AddQuietFlags(*sub);
  }
}

int UsageError(CLI::App& tool, const char* message) {
  std::string command = ChosenCommand(tool);
  const char* lists = ChosenApp(tool).get_subcommands({}).empty() ? "arguments" : "commands";
  std::fprintf(stderr, "%s: %s\nRun '%s --help' for its %s.\n", command.c_str(), message, command.c_str(), lists);
  return kExitUsage;
}

}  // namespace

int Run(int argc, char** argv) {
  CLI::App tool("Draws on-screen keyboards, types on them, and converts layout and form files.", "tastora");
  tool.set_version_flag("--version", std::string("tastora ") + ::tastora::kTastoraVersion);
  tool.add_flag("-q,--quiet", ToolOptions().Quiet, "Print no status lines, only results and errors");
  tool.require_subcommand(1);
  tool.footer(
      "A FILE argument of - reads standard input; an output of - writes standard output.\n"
      "Where a layout FILE is read (--layout, dump, check), a shipped layout's name is taken when there is no\n"
      "such file; tastora layouts lists the names.\n"
      "Exit codes: 0 success, 1 failure, 2 usage error.\n"
      "tastora help CMD or tastora CMD --help shows a command's arguments.");
  for (auto add : kCommands) add(tool);
  AddHelpCommand(tool);
  AddQuietFlags(tool);

  try {
    // An unknown TASTORA_CODEPAGE fails every command before it reads or
    // writes a text.
    AnsiCodePage();
    tool.parse(argc, argv);
    return ToolOptions().ExitCode;
  } catch (const CLI::ParseError& e) {
    // --help and --version end the parse too, with exit code 0.
    if (e.get_exit_code() == 0) return tool.exit(e);
    std::string unknown = UnknownCommand(tool);
    return UsageError(tool, unknown.empty() ? e.what() : unknown.c_str());
  } catch (const EUsageError& e) {
    return UsageError(tool, e.what());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", ChosenCommand(tool).c_str(), e.what());
    return kExitFailure;
  }
}

}  // namespace tastora::tool

int main(int argc, char** argv) {
  tastora::RegisterRunClasses();
  return tastora::tool::Run(argc, argv);
}
