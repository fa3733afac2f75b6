// tastora demo: the keyboard on a real screen, typing into a memo. It
// needs a display; --print-text prints the memo's text when the window
// closes, --list-keys prints where every key stands whenever the keys are
// placed, --state-png draws the window's last state headless for
// comparison with a screenshot.

#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <future>
#include <string>

#include "apps/tastora/Command.h"
#include "apps/tastora/DemoForm.h"
#include "apps/tastora/KeyboardSetup.h"
#include "apps/tastora/LiveSetup.h"
#include "tastora/platform/core/CodePage.h"
#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/forms/Application.h"
#include "tastora/platform/forms/SwitchScanner.h"
#include "tastora/platform/live/LiveUser.h"
#include "tastora/platform/render/TextEngine.h"
#include "tastora/runtime/layouts/LayoutNames.h"

namespace tastora::tool {

namespace {

struct TDemoArgs {
  std::string Layout;
  std::string Folder = ShippedLayoutFolder();
  std::string Size;
  std::string StatePng;
  bool PrintText = false;
  bool ListKeys = false;
  bool SteadyCaret = false;
  bool CheckDisplay = false;
  bool NoLearning = false;
  TKeyboardLook Look;
  TKeyboardAccess Access;
  double Scale = 0;
};

void RunDemo(const TDemoArgs& args) {
  if (args.CheckDisplay) {
    // Whether the demo can open its window, and if not, why not.
    std::string why;
    if (TLiveBackend::DisplayAvailable(&why)) return;
    std::printf("%s\n", why.c_str());
    ToolOptions().ExitCode = 1;
    return;
  }
  const std::string layout = LayoutFileOrShipped(args.Layout);
  const std::string& folder = args.Folder;

  // While the display opens: the desktop's keyboard registry, which names
  // the layouts, is read on a thread of its own, and the fonts are looked
  // for on the text engine's.
  auto registry = std::async(std::launch::async, [] { DescribeLayout("us"); });
  TTextEngine::Instance();
  TLiveSession session(args.Scale);
  registry.get();
  // The registry's reading freed most of what it took, on its thread's
  // own heap: that goes back to the system rather than stay resident.
  malloc_trim(0);
  std::vector<TDemoLayout> layouts = ShippedLayouts(folder);
  int first = layout.empty() ? DefaultLayoutIndex(layouts) : StartLayoutIndex(layouts, layout);

  session.User().Backend().SetCaretBlinks(!args.SteadyCaret);
  TDemoForm form(nullptr, layouts);
  form.Suggestions().SetLearning(!args.NoLearning);
  ApplyLook(form.Keyboard(), args.Look);
  ApplyAccess(form.Keyboard(), args.Access);
  std::unique_ptr<TSpeechDispatcher> speech = StartSpeech(form.Keyboard(), args.Access);
  // The first switch scans the keyboard; its way out leads to the
  // window's other controls.
  form.Scanner().SetHome(&form.Keyboard());
  if (!args.Size.empty()) {
    int width = 0, height = 0;
    ParseSize(args.Size, width, height);
    form.SetClientWidth(width);
    form.SetClientHeight(height);
  }
  form.ChooseLayout(first);
  if (args.ListKeys) {
    form.OnKeysPlaced = TNotifyEvent::Function([&form](TObject*) { PrintKeyPlaces(form, form.Keyboard()); });
    // Where the scanning's highlight is: "scan ROW COLUMN", -1 for none;
    // "scan-bar ITEM" on the suggestion bar, -1 for the bar as a whole.
    form.Keyboard().OnScanChange = TNotifyEvent::Function([&form](TObject*) {
      const TKeyScanner& scan = form.Keyboard().Scanner();
      if (scan.BarLit()) std::printf("scan-bar %d\n", scan.BarItem());
      else std::printf("scan %d %d\n", scan.Row(), scan.Column());
      std::fflush(stdout);
    });
    // Where the typed text shows, in the window: "memo X Y WIDTH HEIGHT".
    TPoint memo = form.Memo().ClientToScreen({0, 0});
    TPoint origin = form.ClientOrigin();
    std::printf("memo %d %d %d %d\n", memo.x - origin.x, memo.y - origin.y, form.Memo().Width(),
                form.Memo().Height());
    // Where the window's scanning is: "scan-control NAME ITEM", ITEM -1 for
    // the control as a whole, NAME "-" for none; "scan-block NAME BLOCK" for
    // a block of a long list's items.
    form.Scanner().OnScanChange = TNotifyEvent::Function([&form](TObject*) {
      const TControl* lit = form.Scanner().Inside() != nullptr ? nullptr : form.Scanner().Lit();
      std::string name = lit == nullptr ? "-" : lit->Name().empty() ? lit->ClassName() : lit->Name();
      if (int block = form.Scanner().LitBlock(); block >= 0) std::printf("scan-block %s %d\n", name.c_str(), block);
      else std::printf("scan-control %s %d\n", name.c_str(), form.Scanner().LitItem());
      std::fflush(stdout);
    });
    PrintKeyPlaces(form, form.Keyboard());
  }
  Application().SetMainForm(&form);
  Application().Run();
  Application().SetMainForm(nullptr);
  if (args.PrintText) {
    std::string text = AnsiToUtf8(form.Memo().Text());
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
  }
  if (!args.StatePng.empty()) SaveClientPng(form, args.StatePng);
  // The window went with its display: what was typed is printed above all
  // the same, and the tool says why it ended.
  const std::string& lost = session.User().Backend().DisplayLost();
  if (!lost.empty()) throw Exception(lost + (args.PrintText ? "; the memo's text is printed" : ""));
}

}  // namespace

void AddDemoCommand(CLI::App& tool) {
  auto* command =
      tool.add_subcommand("demo", "The keyboard in a window, typing into a memo (needs a display)");
  auto args = std::make_shared<TDemoArgs>();
  command->add_option("--layout", args->Layout, "A layout file (.kly) or a shipped layout's name to start with");
  command->add_option("--layouts", args->Folder, "The folder of layouts to choose from (default: the shipped ones)");
  command->add_option("--size", args->Size, "The window's client size, WIDTHxHEIGHT");
  command->add_flag("--print-text", args->PrintText, "Print the memo's text when the window closes");
  command->add_flag("--list-keys", args->ListKeys, "Print where the memo stands, where every key stands whenever the keys are placed, and where scanning is (scan ROW COLUMN; scan-bar ITEM on the suggestion bar)");
  command->add_flag("--steady-caret", args->SteadyCaret, "A caret that does not blink");
  command->add_option("--state-png", args->StatePng, "Draw the window's last state into this PNG file");
  AddLookOptions(*command, args->Look, "light");
  AddKeySoundOption(*command, args->Look);
  AddAccessOptions(*command, args->Access);
  AddScaleOption(*command, args->Scale);
  command->add_flag("--no-learning", args->NoLearning,
                    "Learn no words from what is typed (the words learned before are still offered)");
  command->add_flag("--check-display", args->CheckDisplay,
                    "Only check whether a window can be opened; exit code 1 and the reason when not");
  command->callback([args] { RunDemo(*args); });
}

}  // namespace tastora::tool
