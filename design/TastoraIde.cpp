// The package unit of TastoraIde, the design-time package: its package
// information is the one symbol the library exports.

#include "tastora/design/CompReg.h"
#include "tastora/design/IdeResources.h"
#include "tastora/design/TouchScreenReg.h"
#include "tastora/platform/core/Package.h"

TASTORA_PACKAGE(TastoraIde) {
  using namespace tastora;
  static const TPackageInfo info{
      "TastoraIde",
      "TTastora component design time package",
      {pfNeverBuild},
      {"TastoraRun", "TastoraDesignTime", "TastoraPlatform"},
      {{"TastoraIde", nullptr},
       {"LayoutF", nullptr},
       {"SysInit", nullptr},
       {"CompReg", &CompReg::Register},
       {"LayoutProperty", nullptr},
       {"TouchScreenReg", &TouchScreenReg::Register}},
      &IdeResource};
  return &info;
}
