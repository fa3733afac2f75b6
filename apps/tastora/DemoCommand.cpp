// tastora demo: the keyboard on a real screen, typing into a memo. It
// needs a display; --print-text prints the memo's text when the window
// closes, --list-keys prints where every key stands whenever the keys are
// placed, --state-png draws the window's last state headless for
// comparison with a screenshot.

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "apps/tastora/Command.h"
#include "apps/tastora/DemoForm.h"
#include "apps/tastora/LiveSetup.h"
#include "tastora/platform/core/CodePage.h"
#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/forms/Application.h"
#include "tastora/platform/live/LiveUser.h"

namespace tastora::tool {

namespace {

// Every key as "key INDEX X Y WIDTH HEIGHT CAPTION", in the coordinates of
// the window's client area.
void PrintKeys(TDemoForm& form) {
  TPoint origin = form.ClientOrigin();
  TTastora& keyboard = form.Keyboard();
  std::printf("keys %d %d\n", form.ClientWidth(), form.ClientHeight());
  int index = 0;
  for (TKey* key : *keyboard.Keys()) {
    if (key->Control != nullptr) {
      TPoint at = key->Control->ClientToScreen({0, 0});
      std::printf("key %d %d %d %d %d %s\n", index, at.x - origin.x, at.y - origin.y, key->Control->Width(),
                  key->Control->Height(), AnsiToUtf8(key->GetKeyCaption(klNormal)).c_str());
    }
    ++index;
  }
  std::printf("end\n");
  std::fflush(stdout);
}

int RunDemo(const TArgs& arguments) {
  TArgs args = arguments;
  std::string layout, size, png, folder = ShippedLayoutFolder();
  TakeOption(args, "--layout", layout);
  TakeOption(args, "--layouts", folder);
  bool sizeGiven = TakeOption(args, "--size", size);
  TakeOption(args, "--state-png", png);
  bool printText = TakeFlag(args, "--print-text");
  bool listKeys = TakeFlag(args, "--list-keys");
  bool steadyCaret = TakeFlag(args, "--steady-caret");
  if (TakeFlag(args, "--check-display")) {
    // Whether the demo can open its window, and if not, why not.
    std::string why;
    if (TLiveBackend::DisplayAvailable(&why)) return 0;
    std::printf("%s\n", why.c_str());
    return 1;
  }
  if (!args.empty()) throw Exception("unknown argument '" + args.front() + "'");
  if (!layout.empty() && !std::filesystem::exists(layout)) throw Exception("layout file '" + layout + "' not found");

  std::vector<TDemoLayout> layouts = ShippedLayouts(folder);
  int first = DefaultLayoutIndex(layouts);
  if (!layout.empty()) {
    layouts.insert(layouts.begin(), {std::filesystem::path(layout).filename().string(), layout});
    first = 0;
  }

  TLiveSession session;
  session.User().Backend().SetCaretBlinks(!steadyCaret);
  TDemoForm form(nullptr, layouts);
  if (sizeGiven) {
    int width = 0, height = 0;
    ParseSize(size, width, height);
    form.SetClientWidth(width);
    form.SetClientHeight(height);
  }
  form.ChooseLayout(first);
  if (listKeys) {
    form.OnKeysPlaced = TNotifyEvent::Function([&form](TObject*) { PrintKeys(form); });
    PrintKeys(form);
  }
  Application().SetMainForm(&form);
  Application().Run();
  Application().SetMainForm(nullptr);
  if (printText) {
    std::string text = AnsiToUtf8(form.Memo().Text());
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
  }
  if (!png.empty()) SaveClientPng(form, png);
  return 0;
}

}  // namespace

TASTORA_COMMAND("demo",
                "[--layout FILE.kly] [--layouts DIR] [--size WxH] [--print-text] [--list-keys] [--steady-caret] "
                "[--state-png OUT.png] [--check-display]: the keyboard in a window, typing into a memo (needs a "
                "display)",
                RunDemo);

}  // namespace tastora::tool
