#pragma once
// The sub-commands of the tastora tool. Each lives in a file of its own and
// registers itself with TASTORA_COMMAND.

#include <functional>
#include <string>
#include <vector>

namespace tastora::tool {

using TArgs = std::vector<std::string>;
// Runs the command with the arguments after its name; returns the exit code.
using TCommandFn = std::function<int(const TArgs& args)>;

struct TCommand {
  std::string Name;
  std::string Usage;  // one line: arguments and what it does
  TCommandFn Run;
};

bool RegisterCommand(TCommand command);
const std::vector<TCommand>& Commands();

// Small helpers for parsing options.
// Takes "--name VALUE" out of args; false when absent.
bool TakeOption(TArgs& args, const std::string& name, std::string& value);
// Takes a flag "--name"; true when present.
bool TakeFlag(TArgs& args, const std::string& name);
// Parses "WxH"; raises an error with a clear message otherwise.
void ParseSize(const std::string& text, int& width, int& height);

}  // namespace tastora::tool

#define TASTORA_COMMAND_CONCAT2(a, b) a##b
#define TASTORA_COMMAND_CONCAT(a, b) TASTORA_COMMAND_CONCAT2(a, b)
#define TASTORA_COMMAND(name, usage, fn)                                                      \
  static const bool TASTORA_COMMAND_CONCAT(kRegistered_, __LINE__) = ::tastora::tool::RegisterCommand( \
      {name, usage, fn})
