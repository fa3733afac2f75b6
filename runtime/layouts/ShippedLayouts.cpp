#include "tastora/runtime/layouts/ShippedLayouts.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>

#include "tastora/platform/core/Exceptions.h"

namespace tastora {

std::vector<std::string> LayoutSearchPath() {
  std::vector<std::string> folders;
  if (const char* path = std::getenv("TASTORA_LAYOUT_PATH")) {
    std::string rest = path;
    for (size_t colon; !rest.empty(); rest = colon == std::string::npos ? "" : rest.substr(colon + 1)) {
      colon = rest.find(':');
      std::string folder = rest.substr(0, colon);
      if (!folder.empty()) folders.push_back(folder);
    }
  }
  // Beside the installed library (LIB/../share/tastora/layouts), wherever
  // the package was installed; then where it was meant to be installed.
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&LayoutSearchPath), &info) != 0 && info.dli_fname != nullptr) {
    std::filesystem::path lib = std::filesystem::path(info.dli_fname).parent_path();
    folders.push_back((lib.parent_path() / "share" / "tastora" / "layouts").string());
  }
  if (folders.empty() || folders.back() != TASTORA_INSTALLED_LAYOUT_DIR) folders.push_back(TASTORA_INSTALLED_LAYOUT_DIR);
  return folders;
}

std::string FindShippedLayout(const std::string& name) {
  std::string file = name.size() > 4 && name.compare(name.size() - 4, 4, ".kly") == 0 ? name : name + ".kly";
  std::string searched;
  for (const std::string& folder : LayoutSearchPath()) {
    std::filesystem::path candidate = std::filesystem::path(folder) / file;
    std::error_code error;
    if (std::filesystem::is_regular_file(candidate, error)) return candidate.string();
    searched += (searched.empty() ? "" : ", ") + folder;
  }
  throw EFOpenError("No shipped layout \"" + name + "\" in " + searched);
}

}  // namespace tastora
