#pragma once
// Package information: what a package (a shared library of components or
// of design-time code) tells the host that loads it. Each package defines
// its information once with TASTORA_PACKAGE; the host finds it by the
// package's name (platform/designtime/PackageManager.h).
//
//   TASTORA_PACKAGE(TastoraIde) {
//     static const TPackageInfo info{"TastoraIde", "...", {pfNeverBuild},
//                                    {"TastoraRun", "TastoraDesignTime", "TastoraPlatform"},
//                                    {{"TastoraIde", nullptr}, {"CompReg", &CompReg::Register}}};
//     return &info;
//   }

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tastora/platform/core/Export.h"
#include "tastora/platform/core/Set.h"

TASTORA_API_BEGIN

namespace tastora {

enum TPackageFlag : uint8_t {
  pfNeverBuild,      ///< never rebuilt implicitly
  pfDesignOnly,      ///< loaded by design hosts only
  pfRunOnly,         ///< never loaded as a design-time package
  pfIgnoreDupUnits   ///< may hold units that another package holds too
};
using TPackageFlags = TSet<TPackageFlag>;

/// A unit's registration procedure, which puts its components on the
/// palette and binds its property editors.
using TRegisterProc = void (*)();
/// The bytes of the package's resource of a name, or an empty view.
using TResourceLookup = std::string_view (*)(std::string_view name);

/// One unit of a package: its name and its registration procedure.
struct TPackageUnit {
  const char* Name;
  TRegisterProc Register;  ///< nil: the unit has no registration procedure
};

/// What a package tells the host that loads it: its name, what it requires,
/// its units and its resources.
struct TPackageInfo {
  const char* Name;
  // Shown in a host's list of installed packages.
  const char* Description;
  TPackageFlags Flags;
  /// Packages that are loaded and registered before this one, in order.
  std::vector<std::string> Requires;
  /// The package's units, in order; the host calls the registration
  /// procedure of each that has one.
  std::vector<TPackageUnit> Contains;
  /// The package's resources (bitmaps, form descriptions); nil for none.
  TResourceLookup Resources = nullptr;
};

// The exported symbol that holds a package's information.
inline std::string PackageInfoSymbol(std::string_view packageName) {
  return "TastoraPackage_" + std::string(packageName);
}

}  // namespace tastora

TASTORA_API_END

// Defines the exported function that answers the information of package
// Name; the body that follows returns a pointer to it.
#define TASTORA_PACKAGE(Name) \
  extern "C" TASTORA_EXPORT const ::tastora::TPackageInfo* TastoraPackage_##Name()
