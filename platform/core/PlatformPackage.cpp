// The package information of TastoraPlatform, the platform's run-time
// library and component library in one package.

#include "tastora/platform/core/Package.h"
#include "tastora/platform/core/PlatformResources.h"

TASTORA_PACKAGE(TastoraPlatform) {
  using namespace tastora;
  static const TPackageInfo info{"TastoraPlatform",
                                 "Tastora platform run-time and component library",
                                 {pfRunOnly, pfNeverBuild},
                                 {},
                                 {{"TastoraPlatform", nullptr}},
                                 &PlatformResource};
  return &info;
}
