// tastora type: taps keys of a keyboard linked to a memo, through the
// mouse input, and prints what was typed.

#include <unistd.h>

#include <cstdio>
#include <string>

#include "apps/tastora/Command.h"
#include "apps/tastora/KeyboardSetup.h"
#include "tastora/platform/controls/Memo.h"
#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/forms/Form.h"
#include "tastora/platform/input/Mouse.h"
#include "tastora/platform/render/Image.h"
#include "tastora/platform/render/Renderer.h"
#include "tastora/runtime/keys/KeyText.h"

namespace tastora::tool {

namespace {

constexpr int kMemoHeight = 120;
constexpr int kMargin = 8;

// A form with a memo above a keyboard that types into it.
class TTypingForm {
 public:
  TTypingForm(int width, int height, const std::string& layoutFile) {
    FRoot.SetCaption("Tastora");
    FRoot.SetClientWidth(width);
    FRoot.SetClientHeight(kMemoHeight + height);
    FMemo = new TMemo(&FRoot);
    FMemo->SetParent(&FRoot);
    FMemo->SetBounds(kMargin, kMargin, width - 2 * kMargin, kMemoHeight - 2 * kMargin);
    FMemo->SetWantTabs(true);  // the Tab key types into the memo
    FMemo->Font().SetName("Courier New");
    FMemo->Font().SetSize(12);
    FKeyboard = new TTastora(&FRoot);
    FKeyboard->SetParent(&FRoot);
    FKeyboard->SetBounds(0, kMemoHeight, width, height);
    FillKeyboard(*FKeyboard, layoutFile);
    FKeyboard->SetLinkedControl(FMemo);
    FRoot.Show();
  }

  TTastora& Keyboard() { return *FKeyboard; }
  TMemo& Memo() { return *FMemo; }
  TForm& Root() { return FRoot; }

 private:
  TForm FRoot{nullptr};
  TMemo* FMemo;
  TTastora* FKeyboard;
};

// The key that a tap names: a caption, #kind or =value, all at klNormal.
// Taps are UTF-8, as the terminal gives them; keys hold the code page.
TKey* FindTap(const TTastora& keyboard, const std::string& utf8Tap) {
  std::string tap;
  try {
    tap = KeyTextFromUtf8(utf8Tap);
  } catch (const EConvertError& e) {
    throw Exception("tap '" + utf8Tap + "': " + e.Message());
  }
  bool byKind = tap.size() > 1 && tap[0] == '#';
  bool byValue = tap.size() > 1 && tap[0] == '=';
  TKeyType kind = ktNormal;
  if (byKind && !KeyTypeFromName(tap.substr(1), kind))
    throw Exception("tap '" + utf8Tap + "': no key kind is named '" + tap.substr(1) + "' (for example #ktShift, #KtTab)");
  for (TKey* key : *keyboard.Keys()) {
    if (byKind ? key->KeyType() == kind
               : byValue ? key->GetKeyValue(klNormal) == tap.substr(1) : key->GetKeyCaption(klNormal) == tap)
      return key;
  }
  throw Exception("tap '" + utf8Tap + "': no key " +
                  (byKind ? "of that kind" : byValue ? "has that value" : "has that caption") +
                  " (a tap is a caption, #kind or =value, as at the normal level)");
}

// Everything printed is UTF-8.
void Print(const std::string& utf8) { std::fwrite(utf8.data(), 1, utf8.size(), stdout); }

void PrintEvents(TTastora& keyboard) {
  auto flag = [](bool on) { return on ? std::string("True") : std::string("False"); };
  keyboard.OnKey = TKeyEvent::Function([](TObject*, TKey*, TKeyLevel level, std::string value) {
    Print("OnKey " + KeyLevelName(level) + " " + KeyTextToUtf8(value) + "\n");
  });
  keyboard.OnShiftStateChange =
      TShiftStateChange::Function([flag](TObject*, bool on) { Print("OnShiftStateChange " + flag(on) + "\n"); });
  keyboard.OnCapsStateChange =
      TCapsStateChange::Function([flag](TObject*, bool on) { Print("OnCapsStateChange " + flag(on) + "\n"); });
  keyboard.OnAltGrStateChange =
      TAltGrStateChange::Function([flag](TObject*, bool on) { Print("OnAltGrStateChange " + flag(on) + "\n"); });
}

struct TTypeArgs {
  std::string Layout;
  std::string Size;
  std::string StatePng;
  bool Events = false;
  bool NoNewline = false;
  TArgs Taps;
};

void RunType(const TTypeArgs& args) {
  int width = 1280, height = 400;
  if (!args.Size.empty()) ParseSize(args.Size, width, height);

  TTypingForm form(width, height, LayoutFileOrShipped(args.Layout));
  // Every tap is checked before the first one is made, up to a page key:
  // the taps after it may be keys of its page.
  for (const std::string& tap : args.Taps)
    if (FindTap(form.Keyboard(), tap)->KeyType() == ktPage) break;
  if (args.Events) PrintEvents(form.Keyboard());
  for (const std::string& tap : args.Taps) {
    TKey* key = FindTap(form.Keyboard(), tap);
    if (key->Control == nullptr || !Tap(*key->Control))
      throw Exception("tap '" + tap + "': its key cannot be pressed (hidden, disabled or covered)");
  }
  if (args.Events) Print("text: " + KeyTextToUtf8(form.Memo().Text()) + "\n");
  else Print(KeyTextToUtf8(form.Memo().Text()));
  // On a terminal the prompt starts on a line of its own; a pipe gets the
  // text exactly as typed.
  if (!args.Events && !args.NoNewline && isatty(STDOUT_FILENO)) Print("\n");
  std::fflush(stdout);
  if (!args.StatePng.empty()) WriteOutput(args.StatePng, RenderControl(form.Root()).ToPng());
}

}  // namespace

void AddTypeCommand(CLI::App& tool) {
  auto* command = tool.add_subcommand(
      "type", "Tap keys of a keyboard linked to a memo, through the mouse input, and print the memo's text");
  auto args = std::make_shared<TTypeArgs>();
  command->add_option("--layout", args->Layout, "A compiled layout file or a shipped layout's name (default: the built-in one)");
  command->add_option("--size", args->Size, "The keyboard's size, WIDTHxHEIGHT (default 1280x400)");
  command->add_flag("--events", args->Events, "Print a line for every event the keyboard raises");
  command->add_option("--state-png", args->StatePng, "Draw the form after the taps into this PNG file");
  command->add_flag("-n,--no-newline", args->NoNewline,
                    "Print no newline after the text on a terminal (piped or redirected output never gets one)");
  command->add_option("taps", args->Taps,
                      "A key's caption, #kind (#ktShift) or =value (\"= \" is the space bar), as at the normal "
                      "level; put -- before taps that start with -");
  command->callback([args] { RunType(*args); });
}

}  // namespace tastora::tool
