/*
 * Loads shared-library packages with the packages they require, records what their registration
 * adds, and takes it back on unloading. A load goes from name to file, through the ownership and
 * permission check, dlopen and the package information, then on to the required packages and last
 * to registration. While a package registers, a global pointer names its record, and
 * RegisterComponents writes there. Load counts tie the packages together: a package leaves when
 * its count reaches zero, and then gives back one count on each package it required.
 */
#include "tastora/platform/designtime/PackageManager.h"

#include <dlfcn.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "tastora/platform/core/SysUtils.h"
#include "tastora/platform/designtime/Registration.h"
#include "tastora/platform/graphics/Bitmap.h"

namespace tastora {

namespace detail {
namespace {
// Null outside a registration. It is a plain global, so registrations must run one at a time.
TRegistrationRecord* gRecording = nullptr;
}
TRegistrationRecord* Recording() { return gRecording; }
void SetRecording(TRegistrationRecord* record) { gRecording = record; }
}  // namespace detail

// Scopes nest: the inner one saves the outer record and its destructor restores it, also when a
// registration throws, so no later call writes into a finished package's record.
TRegistrationScope::TRegistrationScope(TRegistrationRecord& record) : FPrevious(detail::Recording()) {
  detail::SetRecording(&record);
}

TRegistrationScope::~TRegistrationScope() { detail::SetRecording(FPrevious); }

namespace {

namespace fs = std::filesystem;

// A path names its file; anything else is a package's name, looked up in
// the package folders only (libTastoraIde.so is the name TastoraIde).
bool IsPath(const std::string& name) { return name.find('/') != std::string::npos; }

std::string LibraryFile(const std::string& name) { return "lib" + name + ".so"; }

// The package name of a file: libTastoraIde.so is TastoraIde.
std::string PackageNameOf(const std::string& file) {
  std::string base = fs::path(file).filename().string();
  if (base.starts_with("lib")) base = base.substr(3);
  // Cutting at the first .so drops a version as well: /opt/libDemo.so.2 becomes Demo.
  size_t so = base.find(".so");
  if (so != std::string::npos) base = base.substr(0, so);
  return base;
}

}  // namespace

void Unregister(const TRegistrationRecord& record) {
  for (auto it = record.PropertyEditors.rbegin(); it != record.PropertyEditors.rend(); ++it)
    UnRegisterPropertyEditor(**it);
  for (auto it = record.PaletteClasses.rbegin(); it != record.PaletteClasses.rend(); ++it) Palette().Remove(**it);
  // This list holds just the classes that were new to the registry, so a class that another
  // registration brought first stays.
  for (auto it = record.RegisteredClasses.rbegin(); it != record.RegisteredClasses.rend(); ++it)
    UnRegisterClass(**it);
}

TPackageManager::~TPackageManager() {
  while (!FPackages.empty()) {
    TPackage& last = *FPackages.back();
    // Required packages join the list before those that need them, so nothing left requires the
    // last one. A count of one makes this single Release remove it, however often it was loaded.
    last.FLoadCount = 1;
    Release(last);
  }
}

namespace {

// The file of a library that the process has mapped already as
// libNAME.so or libNAME.so.VERSION (a required package that the loader
// brought in with the package that requires it); empty when none is.
std::string MappedLibrary(const std::string& name) {
  struct TSearch {
    std::string Prefix;
    std::string Found;
  } search{LibraryFile(name), {}};
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* data) {
        auto* s = static_cast<TSearch*>(data);
        std::string base = fs::path(info->dlpi_name != nullptr ? info->dlpi_name : "").filename().string();
        // For TastoraPlatform this takes /usr/lib/libTastoraPlatform.so.2 but not
        // libTastoraPlatformExtra.so: the dot after the prefix keeps longer names out.
        if (base == s->Prefix || (base.starts_with(s->Prefix + ".") && info->dlpi_name[0] == '/')) {
          s->Found = info->dlpi_name;
          return 1;
        }
        return 0;
      },
      &search);
  return search.Found;
}

// Code that another user could have put there is not run: the file and its
// folder must belong to this user or to root, and no one else may write
// to them.
void RefuseUnsafe(const std::string& file) {
  std::error_code error;
  // Symbolic links are resolved first, so the checks look at the real file and the folder that
  // really holds it. A missing file ends here too, as an EPackageError.
  fs::path real = fs::canonical(file, error);
  if (error) throw EPackageError("Cannot load package " + file + ": " + error.message());
  for (const fs::path& path : {real, real.parent_path()}) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0)
      throw EPackageError("Cannot load package " + file + ": " + path.string() + ": " + std::strerror(errno));
    const char* what = path == real ? "the file" : "its folder";
    if (info.st_uid != geteuid() && info.st_uid != 0)
      throw EPackageError("Refusing package " + file + ": " + what + " " + path.string() +
                          " belongs to another user (user id " + std::to_string(info.st_uid) + ")");
    // Mode 0664 has the group write bit and is refused, 0644 passes; a group-writable folder is
    // refused even when the file in it is not.
    if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0)
      throw EPackageError("Refusing package " + file + ": " + what + " " + path.string() +
                          " can be written by other users");
  }
}

std::string Joined(const std::vector<std::string>& folders) {
  std::string list;
  for (const std::string& folder : folders) list += (list.empty() ? "" : ", ") + folder;
  return list.empty() ? "no package folder" : list;
}

}  // namespace

void TPackageManager::AddSearchPath(const std::string& folder) { FSearchPath.push_back(folder); }

std::string TPackageManager::Locate(const std::string& nameOrFile, const std::string& nearFolder) const {
  if (IsPath(nameOrFile)) return nameOrFile;
  const std::string name = PackageNameOf(nameOrFile);
  // A required package: the library that the loader mapped with the
  // package that requires it, so that it is the very copy in use.
  if (!nearFolder.empty()) {
    if (std::string mapped = MappedLibrary(name); !mapped.empty()) return mapped;
  }
  std::vector<std::string> folders;
  if (!nearFolder.empty()) folders.push_back(nearFolder);
  folders.insert(folders.end(), FSearchPath.begin(), FSearchPath.end());
  for (const std::string& folder : folders) {
    fs::path candidate = fs::path(folder) / LibraryFile(name);
    std::error_code error;
    // The overload with an error code does not throw, so a missing or unreadable folder is passed
    // over and the next one is tried.
    if (fs::is_regular_file(candidate, error)) return candidate.string();
  }
  throw EPackageError("Cannot load package " + name + ": no " + LibraryFile(name) + " in " + Joined(folders));
}

TPackage& TPackageManager::LoadPackage(const std::string& nameOrFile) {
  std::vector<std::string> loading;
  return Load(nameOrFile, {}, loading);
}

TPackage& TPackageManager::Load(const std::string& nameOrFile, const std::string& nearFolder,
                                std::vector<std::string>& loading) {
  std::string name = PackageNameOf(nameOrFile);
  if (TPackage* loaded = FindPackage(name)) {
    // A package loaded by name once and required by two others stands at 3.
    ++loaded->FLoadCount;
    return *loaded;
  }
  // The chain of packages now being loaded. A package enters FPackages only after its
  // requirements, so when A requires B and B requires A, the lookup above finds nothing and this
  // test stops the recursion.
  if (std::find(loading.begin(), loading.end(), name) != loading.end())
    throw EPackageError("Package " + name + " requires itself");
  loading.push_back(name);

  std::string file = Locate(nameOrFile, nearFolder);
  const bool designPackage = loading.size() == 1;  // asked for, not required by another
  // Must come before dlopen, which already runs the library's static initialisers.
  RefuseUnsafe(file);
  // A package stays mapped once loaded: the type information and class
  // registry entries that its registration made point into it, and a
  // package loaded again finds them in place.
  void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
  if (handle == nullptr) {
    const char* reason = dlerror();
    throw EPackageError("Cannot load package " + name + ": " + (reason != nullptr ? reason : "unknown error"));
  }
  using TInfoFunction = const TPackageInfo* (*)();
  auto infoFunction = reinterpret_cast<TInfoFunction>(dlsym(handle, PackageInfoSymbol(name).c_str()));
  const TPackageInfo* info = infoFunction != nullptr ? infoFunction() : nullptr;
  if (info == nullptr) {
    dlclose(handle);
    throw EPackageError(file + " is not a package: it holds no package information for " + name);
  }
  // Just the package asked for is held to this; a run-only package is accepted as a requirement,
  // where loading holds two or more names.
  if (designPackage && info->Flags.Contains(pfRunOnly)) {
    dlclose(handle);
    throw EPackageError(file + " is the run-time package " + name +
                        ", not a design-time package: design-time packages require it and load it themselves");
  }

  auto package = std::make_unique<TPackage>();
  package->FName = name;
  package->FFileName = file;
  package->FDescription = info->Description != nullptr ? info->Description : "";
  package->FHandle = handle;
  package->FInfo = info;
  package->FLoadCount = 1;
  std::string folder = IsPath(file) ? fs::path(file).parent_path().string() : std::string();
  try {
    for (const std::string& required : info->Requires)
      package->FRequired.push_back(&Load(required, folder, loading));
  } catch (...) {
    // The package is not in FPackages yet, so Release cannot undo it: the requirements loaded so
    // far are given back here, last first.
    for (auto it = package->FRequired.rbegin(); it != package->FRequired.rend(); ++it) Release(**it);
    dlclose(handle);
    throw;
  }
  // Joins the list before it registers, since Release, which undoes a failed registration below,
  // removes it from there. The record then holds what was added before the failure, so that is
  // taken back too.
  FPackages.push_back(std::move(package));
  TPackage& added = *FPackages.back();
  try {
    Register(added);
  } catch (...) {
    added.FLoadCount = 1;
    Release(added);
    throw;
  }
  loading.pop_back();
  return added;
}

void TPackageManager::Register(TPackage& package) {
  TRegistrationScope scope(package.FRegistered);
  for (const TPackageUnit& unit : package.FInfo->Contains)
    if (unit.Register != nullptr) unit.Register();
}

void TPackageManager::UnloadPackage(TPackage& package) { Release(package); }

void TPackageManager::UnloadPackage(const std::string& name) {
  TPackage* package = FindPackage(name);
  if (package == nullptr) throw EPackageError("Package " + name + " is not loaded");
  Release(*package);
}

// Only counts down until the last load goes, then works backwards: registrations, the package
// itself, its library, its requirements.
void TPackageManager::Release(TPackage& package) {
  if (--package.FLoadCount > 0) return;
  Unregister(package.FRegistered);
  // Copied out first, because erasing the package from the list destroys it and leaves the
  // reference dangling.
  std::vector<TPackage*> required = package.FRequired;
  void* handle = package.FHandle;
  std::erase_if(FPackages, [&](const std::unique_ptr<TPackage>& p) { return p.get() == &package; });
  dlclose(handle);
  for (auto it = required.rbegin(); it != required.rend(); ++it) Release(**it);
}

std::vector<const TPackage*> TPackageManager::Packages() const {
  std::vector<const TPackage*> list;
  for (const auto& p : FPackages) list.push_back(p.get());
  return list;
}

TPackage* TPackageManager::FindPackage(const std::string& name) const {
  for (const auto& p : FPackages)
    if (SameText(p->FName, name)) return p.get();
  return nullptr;
}

std::string_view TPackageManager::FindResource(std::string_view name) const {
  // Going backwards lets a later package's resource hide one of the same name in an earlier
  // package.
  for (auto it = FPackages.rbegin(); it != FPackages.rend(); ++it) {
    TResourceLookup lookup = (*it)->FInfo->Resources;
    if (lookup == nullptr) continue;
    std::string_view data = lookup(name);
    if (data.empty()) data = lookup(std::string(name) + ".bmp");
    if (!data.empty()) return data;
  }
  return {};
}

std::unique_ptr<TBitmap> TPackageManager::PaletteBitmap(const TClassInfo& cls) const {
  // For TTastora the names tried are TTASTORA and then TTASTORA.bmp, with the suffix in small
  // letters.
  std::string_view data = FindResource(UpperCase(cls.Name()));
  if (data.empty()) return nullptr;
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->LoadFromBytes(data);
  return bitmap;
}

}  // namespace tastora
