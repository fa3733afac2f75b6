// The package information of TastoraRun, the run-time package: both
// components, the key model and the dialogs, and the palette bitmaps of
// the components (TTASTORA, TTASTORALAYOUTEDITOR) among its resources.

#include "tastora/platform/core/Package.h"
#include "tastora/runtime/resources/RunResources.h"

TASTORA_PACKAGE(TastoraRun) {
  using namespace tastora;
  static const TPackageInfo info{"TastoraRun",
                                 "TTastora on-screen keyboard run-time package",
                                 {pfRunOnly, pfNeverBuild},
                                 {"TastoraPlatform"},
                                 {{"TastoraRun", nullptr},
                                  {"Key", nullptr},
                                  {"KeyCollection", nullptr},
                                  {"Tastora", nullptr},
                                  {"LayoutEditor", nullptr},
                                  {"KeyPropertiesF", nullptr}},
                                 &RunResource};
  return &info;
}
