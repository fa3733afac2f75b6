#pragma once
// What the tool's windowed commands share: the live user for the length of
// the command, the folder of the shipped layouts, and the headless picture
// of a window's client area.

#include <string>
#include <vector>

#include "apps/tastora/Command.h"
#include "apps/tastora/DemoForm.h"
#include "tastora/platform/forms/Form.h"
#include "tastora/platform/live/LiveUser.h"

namespace tastora::tool {

// A person at the display while the command runs, with the windows drawn
// at scale (display pixels per logical pixel), or at the display's own
// scale where it is 0. Raises with the reason when there is no display.
class TLiveSession {
 public:
  explicit TLiveSession(double scale = 0);
  ~TLiveSession();
  TLiveUser& User() { return *FUser; }

 private:
  std::unique_ptr<TLiveUser> FUser;
};

// --scale FACTOR of the windowed commands: the size of everything in
// their windows, 0 (the default) for the display's own scale.
void AddScaleOption(CLI::App& command, double& scale);

// The folder of shipped layouts: the first of the library's layout folders
// (LayoutSearchPath) that exists; empty when none does.
std::string ShippedLayoutFolder();
// The layout the demo starts with: us-qwerty where it is shipped, the
// built-in sample otherwise.
int DefaultLayoutIndex(const std::vector<TDemoLayout>& layouts);
// The layout the demo starts with when --layout names one: its entry in the
// list, by the name people read, when it is one of them; else a new first
// entry named by its file.
int StartLayoutIndex(std::vector<TDemoLayout>& layouts, const std::string& file);
// Draws the form's client area headless, as its window shows it, to a PNG.
void SaveClientPng(const TCustomForm& form, const std::string& fileName);

}  // namespace tastora::tool
