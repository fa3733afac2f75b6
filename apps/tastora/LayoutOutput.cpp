#include "apps/tastora/LayoutOutput.h"

#include "apps/tastora/Command.h"
#include "tastora/platform/core/CodePage.h"
#include "tastora/platform/streaming/SafeSave.h"
#include "tastora/runtime/keys/KeyLayoutText.h"
#include "tastora/runtime/layouts/LayoutJson.h"

namespace tastora::tool {

namespace {
bool EndsWith(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}
}  // namespace

void ApplyCodePageOption(std::vector<std::string>& args) {
  std::string codePage;
  if (TakeOption(args, "--codepage", codePage)) SetAnsiCodePage(codePage);
}

void WriteLayout(const std::string& file, const std::string& bytes) {
  if (EndsWith(file, ".json")) SaveBytesWhole(file, KeyLayoutToJson(bytes));
  else if (EndsWith(file, ".txt")) SaveBytesWhole(file, KeyLayoutToText(bytes));
  else SaveBytesWhole(file, bytes);
}

}  // namespace tastora::tool
