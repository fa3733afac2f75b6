// tastora check: the faults of a layout that no reader refuses, one line
// per finding.

#include <cstdio>

#include "apps/tastora/Command.h"
#include "apps/tastora/LayoutOutput.h"
#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/streaming/SafeSave.h"
#include "tastora/platform/streaming/Stream.h"
#include "tastora/runtime/keys/KeyCollection.h"
#include "tastora/runtime/layouts/LayoutCheck.h"
#include "tastora/runtime/layouts/LayoutForms.h"

namespace tastora::tool {

namespace {

int Check(const TArgs& arguments) {
  TArgs args = arguments;
  ApplyCodePageOption(args);
  if (args.size() != 1) throw Exception("usage: tastora check [--codepage NAME] FILE.kly|FILE.json|FILE.txt");
  TKeyCollection keys;
  try {
    TMemoryStream stream(LayoutStreamOf(LoadBytes(args[0])));
    TReader reader(stream, TFiler::kDefaultBufferSize);
    keys.LoadKeys(reader);
  } catch (const EFOpenError&) {
    throw;
  } catch (const Exception& e) {
    throw Exception(args[0] + ": " + e.Message());
  }
  std::vector<TLayoutFinding> findings = CheckLayout(keys);
  for (const TLayoutFinding& f : findings) std::printf("%s: %s\n", args[0].c_str(), FormatFinding(f).c_str());
  return findings.empty() ? 0 : 1;
}

}  // namespace

TASTORA_COMMAND("check",
                "[--codepage NAME] FILE  finds keys that overlap, have no size, stand at negative positions, type "
                "nothing or look alike, and levels no key reaches; exit code 1 when it finds any",
                Check);

}  // namespace tastora::tool
