#include "apps/tastora/LiveSetup.h"

#include <filesystem>

#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/forms/Application.h"
#include "tastora/platform/render/Image.h"
#include "tastora/platform/render/Renderer.h"

namespace tastora::tool {

TLiveSession::TLiveSession() {
  try {
    FUser = std::make_unique<TLiveUser>();
  } catch (const Exception& e) {
    throw Exception(std::string(e.what()) + " (set DISPLAY or WAYLAND_DISPLAY to a running display)");
  }
  Application().ResetTerminated();
}

TLiveSession::~TLiveSession() {
  // Forms that closed with caFree go before the display does.
  TCustomForm::ProcessReleasedForms();
  FUser.reset();
}

std::string ShippedLayoutFolder() {
  std::error_code error;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  std::filesystem::path folder = exe.parent_path().parent_path() / "layouts";
  return std::filesystem::is_directory(folder, error) ? folder.string() : std::string();
}

int DefaultLayoutIndex(const std::vector<TDemoLayout>& layouts) {
  for (size_t i = 0; i < layouts.size(); ++i)
    if (layouts[i].Name == "us-qwerty") return static_cast<int>(i);
  return static_cast<int>(layouts.size()) - 1;
}

void SaveClientPng(const TCustomForm& form, const std::string& fileName) {
  RenderClientArea(form).SaveToPng(fileName);
}

}  // namespace tastora::tool
