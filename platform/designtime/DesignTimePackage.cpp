// The package information of TastoraDesignTime, the design-time interface
// that design-time packages require.

#include "tastora/platform/core/Package.h"

TASTORA_PACKAGE(TastoraDesignTime) {
  using namespace tastora;
  static const TPackageInfo info{"TastoraDesignTime",
                                 "Tastora design-time interface",
                                 {pfDesignOnly, pfNeverBuild},
                                 {"TastoraPlatform"},
                                 {{"TastoraDesignTime", nullptr}},
                                 nullptr};
  return &info;
}
