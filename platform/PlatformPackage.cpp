// The package information of TastoraPlatform, the platform's run-time
// library and component library in one package. Its registration makes
// its classes known to form files and its painters to the renderer.

#include "tastora/platform/PlatformClasses.h"
#include "tastora/platform/core/Package.h"
#include "tastora/platform/core/PlatformResources.h"

TASTORA_PACKAGE(TastoraPlatform) {
  using namespace tastora;
  static const TPackageInfo info{"TastoraPlatform",
                                 "Tastora platform run-time and component library",
                                 {pfRunOnly, pfNeverBuild},
                                 {},
                                 {{"TastoraPlatform", &RegisterPlatformClasses}},
                                 &PlatformResource};
  return &info;
}
