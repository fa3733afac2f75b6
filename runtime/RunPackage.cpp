// The package information of TastoraRun, the run-time package: both
// components, the key model and the dialogs, and the palette bitmaps of
// the components (TTASTORA, TTASTORALAYOUTEDITOR) among its resources. Its
// registration publishes the type information of its classes.

#include "tastora/platform/core/Package.h"
#include "tastora/runtime/RunClasses.h"
#include "tastora/runtime/resources/RunResources.h"

TASTORA_PACKAGE(TastoraRun) {
  using namespace tastora;
  static const TPackageInfo info{"TastoraRun",
                                 "TTastora on-screen keyboard run-time package",
                                 {pfRunOnly, pfNeverBuild},
                                 {"TastoraPlatform"},
                                 {{"TastoraRun", &RegisterRunClasses},
                                  {"Key", nullptr},
                                  {"KeyCollection", nullptr},
                                  {"Tastora", nullptr},
                                  {"LayoutEditor", nullptr},
                                  {"KeyPropertiesF", nullptr}},
                                 &RunResource};
  return &info;
}
