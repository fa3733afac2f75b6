// tastora edit-layout: the run-time layout editor in a window. The file
// given is loaded when it exists and is what Save offers first.

#include <cstdio>
#include <string>

#include "apps/tastora/Command.h"
#include "apps/tastora/LayoutEditorForm.h"
#include "apps/tastora/LiveSetup.h"
#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/forms/Application.h"

namespace tastora::tool {

namespace {

int RunEditLayout(const TArgs& arguments) {
  TArgs args = arguments;
  std::string png;
  TakeOption(args, "--state-png", png);
  std::string file;
  for (const std::string& a : args) {
    if (a.size() > 2 && a.compare(0, 2, "--") == 0) throw Exception("unknown option '" + a + "'");
    if (!file.empty()) throw Exception("one layout file at most, not '" + a + "' too");
    file = a;
  }
  TLiveSession session;
  TLayoutEditorForm form(nullptr, file);
  Application().SetMainForm(&form);
  Application().Run();
  Application().SetMainForm(nullptr);
  if (!png.empty()) SaveClientPng(form, png);
  return 0;
}

}  // namespace

TASTORA_COMMAND("edit-layout",
                "[FILE.kly] [--state-png OUT.png]: the layout editor in a window, with the key properties dialog "
                "(needs a display)",
                RunEditLayout);

}  // namespace tastora::tool
