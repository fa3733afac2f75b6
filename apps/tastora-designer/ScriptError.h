#pragma once
// An error of a designer script, named with the line that caused it.

#include <string>

#include "tastora/platform/core/Exceptions.h"

namespace tastora::designer {

class EScriptError : public Exception {
 public:
  EScriptError(int line, const std::string& message) : Exception(message), FLine(line) {}
  int Line() const { return FLine; }

 private:
  int FLine;
};

}  // namespace tastora::designer
