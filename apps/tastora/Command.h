#pragma once
// The subcommands of the tastora tool. Each lives in a file of its own with
// one Add...Command function that declares its arguments on the tool's
// parser and sets what it runs; main.cpp lists these functions, in the
// order `tastora --help` shows them. A new subcommand is a new file, its
// function here and one line in that list.
//
// A command reports failure by raising: an EUsageError ends the tool with
// exit code 2 (as the parser's own errors do), any other exception with 1.

#include <CLI/CLI.hpp>

#include <string>
#include <vector>

#include "tastora/platform/core/Exceptions.h"

namespace tastora::tool {

using TArgs = std::vector<std::string>;

void AddRenderCommand(CLI::App& tool);
void AddTypeCommand(CLI::App& tool);
void AddDumpCommand(CLI::App& tool);
void AddCompileCommand(CLI::App& tool);
void AddFormCommand(CLI::App& tool);
void AddImportCommand(CLI::App& tool);
void AddCheckCommand(CLI::App& tool);
void AddDemoCommand(CLI::App& tool);
void AddEditLayoutCommand(CLI::App& tool);
void AddKeyboardCommand(CLI::App& tool);
void AddLayoutsCommand(CLI::App& tool);
void AddSuggestCommand(CLI::App& tool);

// Wrong arguments that the parser cannot see: the tool prints the message
// and a pointer to the command's --help, and exits with 2.
class EUsageError : public Exception {
 public:
  using Exception::Exception;
};

// Options of the whole tool, given before or after the command's name.
struct TToolOptions {
  bool Quiet = false;  // --quiet: no status lines, only results and errors
  // The exit code when the command ends without raising: a command whose
  // answer is "no" (check finds faults) sets 1.
  int ExitCode = 0;
};
TToolOptions& ToolOptions();

// The name "-" stands for standard input or output wherever a file is
// read or written.
constexpr const char* kStdStream = "-";
// The whole content of a file, or of standard input for "-".
std::string ReadInput(const std::string& name);
// Writes bytes as the whole file (the old content stays when that fails),
// or to standard output for "-".
void WriteOutput(const std::string& name, const std::string& bytes);
// A status line ("wrote x.png ..."), on standard output; nothing with
// --quiet or once standard output carries a result.
void Note(const std::string& line);

// Takes "--name VALUE" or "--name=VALUE" out of args; false when absent.
// For the options of render subjects, which the parser passes through.
bool TakeOption(TArgs& args, const std::string& name, std::string& value);
// Parses "WxH"; raises EUsageError with a clear message otherwise.
void ParseSize(const std::string& text, int& width, int& height);

}  // namespace tastora::tool
