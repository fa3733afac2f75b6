// tastora: draws keyboards, types on them, and converts layout and form
// files.

#include <cstdio>
#include <exception>

#include "apps/tastora/Command.h"
#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/core/LeakSuppressions.h"
#include "tastora/platform/core/SysUtils.h"

TASTORA_LEAK_SUPPRESSIONS;

namespace tastora::tool {

namespace {
std::vector<TCommand>& Registry() {
  static std::vector<TCommand> commands;
  return commands;
}

int Usage(FILE* out) {
  std::fprintf(out, "usage: tastora COMMAND [ARGS...]\n\ncommands:\n");
  for (const auto& c : Commands()) std::fprintf(out, "  %s %s\n", c.Name.c_str(), c.Usage.c_str());
  return out == stderr ? 2 : 0;
}
}  // namespace

bool RegisterCommand(TCommand command) {
  Registry().push_back(std::move(command));
  return true;
}

const std::vector<TCommand>& Commands() { return Registry(); }

bool TakeOption(TArgs& args, const std::string& name, std::string& value) {
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] != name) continue;
    if (i + 1 >= args.size()) throw Exception("option " + name + " needs a value");
    value = args[i + 1];
    args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
    return true;
  }
  return false;
}

bool TakeFlag(TArgs& args, const std::string& name) {
  for (size_t i = 0; i < args.size(); ++i)
    if (args[i] == name) {
      args.erase(args.begin() + static_cast<long>(i));
      return true;
    }
  return false;
}

void ParseSize(const std::string& text, int& width, int& height) {
  size_t x = text.find('x');
  try {
    if (x == std::string::npos) throw EConvertError("");
    width = static_cast<int>(StrToInt(text.substr(0, x)));
    height = static_cast<int>(StrToInt(text.substr(x + 1)));
  } catch (const EConvertError&) {
    throw Exception("size '" + text + "' is not WIDTHxHEIGHT, for example 1280x400");
  }
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384)
    throw Exception("size '" + text + "' is out of range (1 to 16384 pixels each way)");
}

}  // namespace tastora::tool

int main(int argc, char** argv) {
  using namespace tastora::tool;
  if (argc < 2) return Usage(stderr);
  std::string name = argv[1];
  if (name == "help" || name == "--help" || name == "-h") return Usage(stdout);
  for (const auto& command : Commands()) {
    if (command.Name != name) continue;
    try {
      return command.Run(TArgs(argv + 2, argv + argc));
    } catch (const std::exception& e) {
      std::fprintf(stderr, "tastora %s: %s\n", name.c_str(), e.what());
      return 1;
    }
  }
  std::fprintf(stderr, "tastora: unknown command '%s'\n", name.c_str());
  return Usage(stderr);
}
