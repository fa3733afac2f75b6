#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/core/Export.h"
#include "tastora/platform/core/Package.h"
#include "tastora/platform/designtime/Palette.h"
#include "tastora/platform/designtime/PropertyEditors.h"

TASTORA_API_BEGIN

namespace tastora {

class TBitmap;

/// A package that cannot be loaded: no such file, no package information,
/// a package that requires itself, a run-time package asked for as a
/// design-time one, or a file that other users could have changed.
TASTORA_EXCEPTION(EPackageError, Exception);

/// What one package's registration added.
struct TRegistrationRecord {
  std::vector<const TClassInfo*> PaletteClasses;
  std::vector<const TClassInfo*> RegisteredClasses;  ///< new in the class registry
  std::vector<const TClassInfo*> PropertyEditors;
  /// Every registration call, in order, as text:
  ///   RegisterComponents("Touch Screen", [TTastora])
  ///   RegisterPropertyEditor(TKeyCollection, TTastora, "Keys", TLayoutProperty)
  std::vector<std::string> Calls;
};

/// Writes down in record what registrations add while it lives, as the
/// package manager does for each package it registers.
class TRegistrationScope {
 public:
  explicit TRegistrationScope(TRegistrationRecord& record);
  ~TRegistrationScope();
  TRegistrationScope(const TRegistrationScope&) = delete;
  TRegistrationScope& operator=(const TRegistrationScope&) = delete;

 private:
  TRegistrationRecord* FPrevious;
};

/// Takes away what a registration added (last first): its property
/// editors, its palette entries and the classes it registered.
void Unregister(const TRegistrationRecord& record);

/// One loaded package: its file, its information and what its registration
/// added.
class TPackage {
 public:
  const std::string& Name() const { return FName; }
  // The file the package was loaded from.
  const std::string& FileName() const { return FFileName; }
  const TPackageInfo& Info() const { return *FInfo; }
  const std::string& Description() const { return FDescription; }
  const TRegistrationRecord& Registered() const { return FRegistered; }

 private:
  friend class TPackageManager;
  std::string FName;
  std::string FFileName;
  std::string FDescription;
  void* FHandle = nullptr;
  const TPackageInfo* FInfo = nullptr;
  int FLoadCount = 0;  ///< loads by name plus packages that require it
  std::vector<TPackage*> FRequired;
  TRegistrationRecord FRegistered;
};

/// Loads packages into a designer host. LoadPackage opens a package's shared
/// library, loads the packages it requires first (each once), and then calls
/// the registration procedure of every unit of the package that has one.
/// Everything the registration adds (palette entries, classes, property
/// editors) is recorded with the package, and UnloadPackage takes it away
/// again before the library is closed. A closed library stays mapped, so that
/// the type information its classes published stays valid.
///
/// Loading a package runs its code. So a package comes only from where the
/// host was told: a name is looked up in the search path's folders, in
/// order, and nowhere else (not in the system's library path nor the
/// current folder); a file or folder that belongs to another user (but
/// root) or that other users may write is refused.
///
///     TPackageManager packages;
///     packages.AddSearchPath("build/release/lib");
///     packages.LoadPackage("TastoraIde");       // or a path to its file
///     for (const TPalettePage& page : Palette().Pages()) ...
///     auto bitmap = packages.PaletteBitmap(TTastora::StaticClass());
class TPackageManager {
 public:
  TPackageManager() = default;
  // Unloads every package still loaded, the last loaded first.
  ~TPackageManager();
  TPackageManager(const TPackageManager&) = delete;
  TPackageManager& operator=(const TPackageManager&) = delete;

  /// Folders where packages named without a path are looked for, in order;
  /// no other folder is.
  void AddSearchPath(const std::string& folder);

  /// Loads a design-time package by name (TastoraIde, found as
  /// libTastoraIde.so in the first search folder that holds it) or by the
  /// path of its file (one with a /). The packages it requires come from the
  /// libraries it brought in, else from its own folder, else from the search
  /// path. A package loaded already is counted once more. Raises
  /// EPackageError when no search folder holds the name, when a file cannot
  /// be loaded, holds no package information, is a run-only package
  /// (TastoraRun, TastoraPlatform) or is not safe to run (see above); then
  /// nothing of it stays loaded or registered.
  TPackage& LoadPackage(const std::string& nameOrFile);
  /// Counts one load down; at the last, takes away what the package
  /// registered, closes it and unloads the packages it required.
  void UnloadPackage(TPackage& package);
  void UnloadPackage(const std::string& name);

  // The packages loaded, in the order of loading (required ones first).
  std::vector<const TPackage*> Packages() const;
  TPackage* FindPackage(const std::string& name) const;

  /// A resource of a loaded package (the last loaded first); the name is
  /// tried as it stands and with ".bmp" added. Empty when none has it.
  std::string_view FindResource(std::string_view name) const;
  /// The palette bitmap of a class: the bitmap resource named after the
  /// class in capitals (TTASTORA). Nil when no package holds one.
  std::unique_ptr<TBitmap> PaletteBitmap(const TClassInfo& cls) const;

 private:
  TPackage& Load(const std::string& nameOrFile, const std::string& nearFolder, std::vector<std::string>& loading);
  void Release(TPackage& package);
  void Register(TPackage& package);
  std::string Locate(const std::string& name, const std::string& nearFolder) const;

  std::vector<std::string> FSearchPath;
  std::vector<std::unique_ptr<TPackage>> FPackages;
};

}  // namespace tastora

TASTORA_API_END
