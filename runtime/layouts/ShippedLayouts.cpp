#include "tastora/runtime/layouts/ShippedLayouts.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "tastora/platform/core/CodePage.h"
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
  // Where the install put the layouts, relative to this library's folder
  // (whatever the library folder is: lib, lib64, lib/x86_64-linux-gnu),
  // wherever the package was installed; then where it was meant to be
  // installed.
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&LayoutSearchPath), &info) != 0 && info.dli_fname != nullptr) {
    std::filesystem::path lib = std::filesystem::path(info.dli_fname).parent_path();
    folders.push_back((lib / TASTORA_LIB_TO_LAYOUTS).lexically_normal().string());
  }
  if (folders.empty() || folders.back() != TASTORA_INSTALLED_LAYOUT_DIR) folders.push_back(TASTORA_INSTALLED_LAYOUT_DIR);
  return folders;
}

std::string ShippedLayoutFolder() {
  for (const std::string& folder : LayoutSearchPath()) {
    std::error_code error;
    if (std::filesystem::is_directory(folder, error)) return folder;
  }
  return "";
}

bool IsShippedLayoutName(const std::string& name) {
  return !name.empty() && name.find_first_of("/\\") == std::string::npos && name.find("..") == std::string::npos;
}

std::vector<std::string> ShippedLayoutNames() {
  const bool utf8 = IsUtf8CodePage();
  std::set<std::string> names;
  for (const std::string& folder : LayoutSearchPath()) {
    for (const std::filesystem::path& dir : {std::filesystem::path(folder) / "utf-8", std::filesystem::path(folder)}) {
      if (!utf8 && dir.filename() == "utf-8") continue;
      std::error_code error;
      for (std::filesystem::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
        if (it->path().extension() == ".kly" && it->is_regular_file(error)) names.insert(it->path().stem().string());
      }
    }
  }
  return {names.begin(), names.end()};
}

std::string FindShippedLayout(const std::string& name) {
  // A name is looked up in the layout folders and nowhere else: an
  // application may pass on a user's choice.
  if (!IsShippedLayoutName(name))
    throw EFOpenError("\"" + name + "\" is no shipped layout's name: a name holds no /, \\ or .. and is not empty");
  std::string file = name.size() > 4 && name.compare(name.size() - 4, 4, ".kly") == 0 ? name : name + ".kly";
  // A layout built for the UTF-8 code page lies in the utf-8 sub-folder of
  // its folder. Under that code page it comes before the folder's own file
  // of the same name (made for the default code page); under any other it
  // is never taken, as its bytes would show as other letters.
  const bool utf8 = IsUtf8CodePage();
  std::string searched;
  for (const std::string& folder : LayoutSearchPath()) {
    std::vector<std::filesystem::path> candidates;
    if (utf8) candidates.push_back(std::filesystem::path(folder) / "utf-8" / file);
    candidates.push_back(std::filesystem::path(folder) / file);
    for (const std::filesystem::path& candidate : candidates) {
      std::error_code error;
      if (std::filesystem::is_regular_file(candidate, error)) return candidate.string();
      searched += (searched.empty() ? "" : ", ") + candidate.parent_path().string();
    }
  }
  throw EFOpenError("No shipped layout \"" + name + "\" in " + searched);
}

void LoadShippedLayout(TTastora& keyboard, const std::string& name) {
  keyboard.LoadKeyLayout(FindShippedLayout(name));
  keyboard.ResizeKeyboard();
}

}  // namespace tastora
