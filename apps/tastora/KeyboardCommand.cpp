// tastora keyboard: the desktop's on-screen keyboard. A window that never
// takes the focus, docked at an edge of the screen or floating above the
// other windows, that types into whatever application has the focus (X11,
// Wayland or a uinput device, as the session allows), with word suggestions
// above the keys. --toggle, --show and --hide reach the keyboard that runs
// through its control socket.

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "apps/tastora/Command.h"
#include "apps/tastora/KeyboardSetup.h"
#include "apps/tastora/KeyboardSuggestions.h"
#include "apps/tastora/LiveSetup.h"
#include "tastora/platform/controls/NewControl.h"
#include "tastora/platform/core/CodePage.h"
#include "tastora/platform/forms/Application.h"
#include "tastora/platform/forms/Form.h"
#include "tastora/platform/forms/Timer.h"
#include "tastora/runtime/desktop/ControlSocket.h"
#include "tastora/runtime/desktop/DesktopOutput.h"
#include "tastora/runtime/desktop/OutputChoice.h"
#include "tastora/runtime/desktop/TextFocusWatcher.h"
#include "tastora/runtime/layouts/ShippedLayouts.h"

namespace tastora::tool {

namespace {

// How often the keyboard looks for commands on its control socket.
constexpr uint32_t kControlPollMs = 100;
// The keyboard's share of the screen's height when no size is given.
constexpr int kDefaultHeightDivisor = 3;
constexpr int kFloatingWidthPercent = 60;

struct TKeyboardArgs {
  std::string Layout;
  std::string Size;
  std::string Dock = "bottom";
  std::string Output = "auto";
  bool Toggle = false;
  bool Show = false;
  bool Hide = false;
  bool ListKeys = false;
  bool AutoShow = false;
  TKeyboardLook Look;
  TKeyboardAccess Access;
  double Scale = 0;
  TSuggestionOptions Suggestions;
};

TWindowDock DockOf(const std::string& name) {
  if (name == "bottom") return wdBottom;
  if (name == "top") return wdTop;
  if (name == "none") return wdNone;
  throw EUsageError("--dock takes top, bottom or none, not '" + name + "'");
}

// Where the window stands: across the screen at its edge, or floating
// near the bottom.
TRect PlaceOf(TWindowDock dock, const std::string& size) {
  TPoint screen = ScreenSize();
  int width = dock == wdNone ? screen.x * kFloatingWidthPercent / 100 : screen.x;
  int height = screen.y / kDefaultHeightDivisor;
  if (!size.empty()) ParseSize(size, width, height);
  int left = dock == wdNone ? (screen.x - width) / 2 : 0;
  int top = dock == wdTop ? 0 : screen.y - height;
  if (dock == wdNone) top -= height / 4;
  return {left, top, left + width, top + height};
}

// The answer of the keyboard to a control command.
std::string Obey(TCustomForm& form, const std::string& command) {
  if (command == "toggle") form.SetVisible(!form.Visible());
  else if (command == "show") form.Show();
  else if (command == "hide") form.Hide();
  else if (command != "state") return "unknown command '" + command + "'";
  return form.Visible() ? "shown" : "hidden";
}

// us-qwerty where it is shipped, the built-in layout otherwise.
std::string DefaultLayout() {
  try {
    return FindShippedLayout("us-qwerty");
  } catch (const EFOpenError&) {
    return {};
  }
}

// Whether a keyboard of this user answers on the control socket.
bool KeyboardRuns() {
  std::string answer;
  try {
    return TControlSocket::Send("state", answer);
  } catch (const EDesktopOutput&) {
    return false;
  }
}

// The watcher of the desktop's focus, for showing when a text takes it
// (autoShow) and for the suggestions, which forget what was typed when it
// moves and offer nothing in a password text; without an accessibility bus
// the keyboard runs without.
std::unique_ptr<TTextFocusWatcher> WatchTextFocus(bool autoShow) {
  try {
    auto focus = std::make_unique<TTextFocusWatcher>();
    if (autoShow) Note("showing when a text takes the focus");
    return focus;
  } catch (const EDesktopOutput& e) {
    std::fprintf(stderr, "tastora keyboard: %s; %s\n", e.what(),
                 autoShow ? "the keyboard will not show by itself"
                          : "the word suggestions cannot tell when the focus moves or a password is typed");
    return nullptr;
  }
}

void RunKeyboard(const TKeyboardArgs& args) {
  const char* command = args.Toggle ? "toggle" : args.Show ? "show" : args.Hide ? "hide" : nullptr;
  if (command != nullptr) {
    std::string answer;
    if (TControlSocket::Send(command, answer)) {
      Note("keyboard " + answer);
      return;
    }
    if (args.Hide) {
      Note("no keyboard runs");
      return;
    }
    // --toggle and --show start the keyboard when none runs.
  }
  const TWindowDock dock = DockOf(args.Dock);
  const std::string layout = args.Layout.empty() ? DefaultLayout() : LayoutFileOrShipped(args.Layout);
  // One keyboard per session; without a private run-time folder it runs
  // unreachable by --toggle.
  if (KeyboardRuns()) throw Exception("a keyboard runs already (tastora keyboard --toggle shows or hides it)");
  std::unique_ptr<TControlSocket> control;
  try {
    control = std::make_unique<TControlSocket>();
  } catch (const EDesktopOutput& e) {
    std::fprintf(stderr, "tastora keyboard: %s; --toggle, --show and --hide will not reach this keyboard\n", e.what());
  }

  TLiveSession session(args.Scale);
  TChosenOutput output = ChooseDesktopOutput(args.Output);
  Note("typing through " + output.Name + ": into " + output.Why);

  TForm form(nullptr);
  form.SetCaption("Tastora keyboard");
  form.SetBorderStyle(dock == wdNone ? bsSizeToolWin : bsNone);
  TRect place = PlaceOf(dock, args.Size);
  form.SetClientWidth(place.Width());
  form.SetClientHeight(place.Height());
  TPoint client = form.ClientOrigin();
  form.SetBounds(place.Left - (client.x - form.Left()), place.Top - (client.y - form.Top()), form.Width(),
                 form.Height());
  auto* keyboard = NewControl<TTastora>(form, alClient);
  FillKeyboard(*keyboard, layout);
  ApplyLook(*keyboard, args.Look);
  ApplyAccess(*keyboard, args.Access);
  std::unique_ptr<TSpeechDispatcher> speech = StartSpeech(*keyboard, args.Access);
  TKeyboardSuggestions suggestions(form, *keyboard, *output.Output, args.Suggestions,
                                   args.Layout.empty() ? layout : args.Layout);
  if (args.ListKeys) {
    // The keyboard fits its keys after its own resize event: they are
    // fitted first, so that the places printed are where they stand.
    keyboard->OnResize = TNotifyEvent::Function([&](TObject*) {
      keyboard->ResizeKeyboard();
      PrintKeyPlaces(form, *keyboard);
    });
    suggestions.ListWords();
  }

  TWindowRole role;
  role.NoFocus = true;
  role.KeepAbove = dock == wdNone;
  role.Dock = dock;
  session.User().Backend().SetWindowRole(form, role);
  // On Wayland the role holds only on the compositor's layer shell.
  std::string noPanels;
  if (session.User().Backend().ShowsPanels(&noPanels))
    Note("showing as a panel of the compositor's layer shell: never focused");
  else if (const char* wayland = std::getenv("WAYLAND_DISPLAY"); wayland != nullptr && *wayland != '\0')
    Note("showing as a normal window (" + noPanels + "): it takes the focus when clicked");

  std::unique_ptr<TTextFocusWatcher> focus;
  if (args.AutoShow || suggestions.Bar() != nullptr) focus = WatchTextFocus(args.AutoShow);
  uint64_t focusMoves = 0;

  TTimer poll(nullptr);
  poll.SetInterval(kControlPollMs);
  poll.OnTimer = TNotifyEvent::Function([&](TObject*) {
    if (control) control->Poll([&](const std::string& line) { return Obey(form, line); });
    if (!focus) return;
    focus->Poll([&](bool text) {
      if (args.AutoShow) text ? form.Show() : form.Hide();
    });
    if (focus->Moves() != focusMoves) suggestions.FocusMoved(focus->Password());
    focusMoves = focus->Moves();
  });
  // Closing the floating window ends the keyboard; hiding it does not.
  form.OnClose = TCloseEvent::Function([](TObject*, TCloseAction&) { Application().Terminate(); });
  // Shown by itself, it waits for a text to take the focus.
  if (!args.AutoShow || !focus) form.Show();
  if (args.ListKeys) PrintKeyPlaces(form, *keyboard);
  Application().RunUntil([] { return false; });
}

}  // namespace

void AddKeyboardCommand(CLI::App& tool) {
  auto* command = tool.add_subcommand(
      "keyboard", "The desktop's on-screen keyboard: types into the focused application, never takes the focus");
  auto args = std::make_shared<TKeyboardArgs>();
  command->add_option("--layout", args->Layout, "A layout file (.kly) or a shipped layout's name (default: us-qwerty)");
  command->add_option("--size", args->Size, "The keyboard's size, WIDTHxHEIGHT (default: the screen's width, a third of its height)");
  command->add_option("--dock", args->Dock, "Dock at the screen's top or bottom edge, or none to float")
      ->check(CLI::IsMember({"top", "bottom", "none"}));
  command->add_option("--output", args->Output, "Type through x11, wayland or uinput (default: auto, the first that works)");
  auto* toggle = command->add_flag("--toggle", args->Toggle, "Show or hide the keyboard that runs (start one when none runs)");
  auto* show = command->add_flag("--show", args->Show, "Show the keyboard that runs (start one when none runs)");
  auto* hide = command->add_flag("--hide", args->Hide, "Hide the keyboard that runs");
  toggle->excludes(show, hide);
  show->excludes(hide);
  AddLookOptions(*command, args->Look, "light");
  AddKeySoundOption(*command, args->Look);
  AddAccessOptions(*command, args->Access);
  AddScaleOption(*command, args->Scale);
  command->add_flag("--auto-show", args->AutoShow,
                    "Show when a text field of an application takes the focus and hide when something else does "
                    "(through the accessibility bus, AT-SPI)");
  AddSuggestionOptions(*command, args->Suggestions);
  command->add_flag("--list-keys", args->ListKeys,
                    "Print where every key stands whenever the keys are placed, and every suggested word whenever "
                    "the words change");
  command->callback([args] { RunKeyboard(*args); });
}

}  // namespace tastora::tool
