#pragma once
// Designer scripts: the designer host driven by a text of commands, one a
// line, as a person would drive it. The whole script is checked before the
// first command runs; every error, of the text or of a command, names its
// line. The commands are described in Usage().

#include <cstdio>
#include <string>
#include <vector>

#include "apps/tastora-designer/AnswerQueue.h"
#include "apps/tastora-designer/DesignerHost.h"

namespace tastora::designer {

// The description of the commands, as --help prints it.
const char* ScriptUsage();

class TScript {
 public:
  struct TLine {
    int Number = 0;
    std::string Text;
    std::vector<std::string> Words;  // the command and its arguments, quotes taken off
    std::string Rest;                // the text after the command's fixed arguments
  };

  // Checks the whole text; raises EScriptError for the first bad line.
  explicit TScript(const std::string& text);
  const std::vector<TLine>& Lines() const { return FLines; }

  // Runs the commands on host, telling what each did on out. The first
  // command that fails stops the script with an EScriptError of its line.
  void Run(TDesignerHost& host, FILE* out) const;

 private:
  std::vector<TLine> FLines;
};

}  // namespace tastora::designer
