/*
 * Sets up and tears down the display session of the windowed commands, and finds the layout that a
 * demo window begins with. A TLiveSession must outlive the forms shown in it, since its destructor
 * frees the released forms and then the live user. The layout functions work on a list owned by
 * the caller and answer with an index into it.
 */
#include "apps/tastora/LiveSetup.h"

#include <filesystem>

#include "tastora/platform/controls/ControlMetrics.h"
#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/forms/Application.h"
#include "tastora/platform/render/Image.h"
#include "tastora/platform/render/Renderer.h"
#include "tastora/runtime/layouts/ShippedLayouts.h"

namespace tastora::tool {

TLiveSession::TLiveSession(double scale) {
  try {
    FUser = std::make_unique<TLiveUser>();
  } catch (const Exception& e) {
    throw Exception(std::string(e.what()) + " (set DISPLAY or WAYLAND_DISPLAY to a running display)");
  }
  // Zero means that no scale was asked for and leaves the backend's own in place.
  if (scale != 0) FUser->Backend().SetScale(scale);
  Application().ResetTerminated();
  // The tool's windows are used with fingers: rows and scroll bars a
  // finger can hit.
  ControlMetrics().Touch = true;
}

TLiveSession::~TLiveSession() {
  // Forms that closed with caFree go before the display does.
  TCustomForm::ProcessReleasedForms();
  FUser.reset();
}

void AddScaleOption(CLI::App& command, double& scale) {
  command
      .add_option("--scale", scale,
                  "Display pixels per pixel for fonts, keys and controls, 0.5 to 8 (default: TASTORA_SCALE, or the "
                  "display's dots per inch over 96)")
      ->check(CLI::Range(TLiveBackend::kMinScale, TLiveBackend::kMaxScale));
}

std::string ShippedLayoutFolder() {
  for (const std::string& folder : LayoutSearchPath()) {
    // The error_code overload makes a folder that cannot be examined count as absent instead of
    // raising.
    std::error_code error;
    if (std::filesystem::is_directory(folder, error)) return folder;
  }
  return {};
}

// Without us-qwerty the last entry is taken; an empty list gives -1.
int DefaultLayoutIndex(const std::vector<TDemoLayout>& layouts) {
  for (size_t i = 0; i < layouts.size(); ++i)
    if (layouts[i].Id == "us-qwerty") return static_cast<int>(i);
  return static_cast<int>(layouts.size()) - 1;
}

int StartLayoutIndex(std::vector<TDemoLayout>& layouts, const std::string& file) {
  for (size_t i = 0; i < layouts.size(); ++i) {
    std::error_code error;
    // This compares the files themselves, not their spelling, so a relative path or a symbolic
    // link finds its entry. A failed comparison counts as no match, and entries without a file are
    // passed over.
    if (!layouts[i].File.empty() && std::filesystem::equivalent(layouts[i].File, file, error))
      return static_cast<int>(i);
  }
  // The new entry goes to the front, so indexes taken from the list before this call are then one
  // too low.
  layouts.insert(layouts.begin(), {std::filesystem::path(file).filename().string(), file, ""});
  return 0;
}

void SaveClientPng(const TCustomForm& form, const std::string& fileName) {
  RenderClientArea(form).SaveToPng(fileName);
}

}  // namespace tastora::tool
