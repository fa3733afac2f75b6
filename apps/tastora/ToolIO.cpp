/*
 * Moves whole byte strings between the commands and files or the standard streams, and parses
 * arguments that commands take apart by hand. Once WriteOutput starts sending a result to stdout,
 * Note stays silent for the rest of the run, so no status line follows the result. Malformed
 * arguments raise EUsageError, while stream failures raise read or write errors.
 */
#include <cstdio>
#include <iostream>
#include <iterator>

#include "apps/tastora/Command.h"
#include "tastora/platform/core/SysUtils.h"
#include "tastora/platform/streaming/SafeSave.h"

namespace tastora::tool {

namespace {
bool gStdoutCarriesResult = false;
}

// One object serves the whole run. The --quiet flags bind to its Quiet field, so it must stay at
// the same address.
TToolOptions& ToolOptions() {
  static TToolOptions options;
  return options;
}

std::string ReadInput(const std::string& name) {
  if (name != kStdStream) return LoadBytes(name);
  std::string bytes{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
  // Reaching the end of input is normal, so only bad(), a real read error, raises.
  if (std::cin.bad()) throw EReadError("cannot read standard input");
  return bytes;
}

void WriteOutput(const std::string& name, const std::string& bytes) {
  if (name != kStdStream) {
    SaveBytesWhole(name, bytes);
    return;
  }
  gStdoutCarriesResult = true;
  // fwrite may only fill the buffer, so an error such as a full disk can first show in the flush.
  if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() || std::fflush(stdout) != 0)
    throw EWriteError("cannot write standard output");
}

void Note(const std::string& line) {
  if (ToolOptions().Quiet) return;
  if (gStdoutCarriesResult) return;
  std::fprintf(stdout, "%s\n", line.c_str());
}

bool TakeOption(TArgs& args, const std::string& name, std::string& value) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto at = args.begin() + static_cast<long>(i);
    // Comparing the = as well keeps --sizes=1 from matching --size, while --size= gives an empty
    // value.
    if (a.size() > name.size() && a.compare(0, name.size() + 1, name + "=") == 0) {
      value = a.substr(name.size() + 1);
      args.erase(at);
      return true;
    }
    if (a != name) continue;
    if (i + 1 >= args.size()) throw EUsageError("option " + name + " needs a value");
    value = args[i + 1];
    args.erase(at, at + 2);
    return true;
  }
  return false;
}

void ParseSize(const std::string& text, int& width, int& height) {
  size_t x = text.find('x');
  try {
    // Joins the path of a failed number, so both get the same message.
    if (x == std::string::npos) throw EConvertError("");
    width = static_cast<int>(StrToInt(text.substr(0, x)));
    height = static_cast<int>(StrToInt(text.substr(x + 1)));
  } catch (const EConvertError&) {
    throw EUsageError("size '" + text + "' is not WIDTHxHEIGHT, for example 1280x400");
  }
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384)
    throw EUsageError("size '" + text + "' is out of range (1 to 16384 pixels each way)");
}

}  // namespace tastora::tool
