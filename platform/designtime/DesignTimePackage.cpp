// The package information of TastoraDesignTime, the design-time interface
// that design-time packages require. Its one registering unit puts the
// platform's own controls on the palette.

#include "tastora/platform/core/Package.h"
#include "tastora/platform/designtime/StdReg.h"

TASTORA_PACKAGE(TastoraDesignTime) {
  using namespace tastora;
  static const TPackageInfo info{"TastoraDesignTime",
                                 "Tastora design-time interface",
                                 {pfDesignOnly, pfNeverBuild},
                                 {"TastoraPlatform"},
                                 {{"TastoraDesignTime", nullptr}, {"StdReg", &StdReg::Register}},
                                 nullptr};
  return &info;
}
