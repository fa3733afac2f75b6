// tastora type: taps keys of a keyboard linked to a memo, through the
// mouse input, and prints what was typed.

#include <cstdio>
#include <string>

#include "apps/tastora/Command.h"
#include "apps/tastora/KeyboardSetup.h"
#include "tastora/platform/controls/Memo.h"
#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/forms/Form.h"
#include "tastora/platform/input/Mouse.h"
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

int RunType(const TArgs& arguments) {
  TArgs args = arguments;
  std::string layout, size, png;
  int width = 1280, height = 400;
  TakeOption(args, "--layout", layout);
  if (TakeOption(args, "--size", size)) ParseSize(size, width, height);
  bool events = TakeFlag(args, "--events");
  TakeOption(args, "--state-png", png);
  for (const std::string& a : args)
    if (a.size() > 2 && a.compare(0, 2, "--") == 0) throw Exception("unknown option '" + a + "'");

  TTypingForm form(width, height, layout);
  // Every tap is checked before the first one is made.
  for (const std::string& tap : args) FindTap(form.Keyboard(), tap);
  if (events) PrintEvents(form.Keyboard());
  for (const std::string& tap : args) {
    TKey* key = FindTap(form.Keyboard(), tap);
    if (key->Control == nullptr || !Tap(*key->Control))
      throw Exception("tap '" + tap + "': its key cannot be pressed (hidden, disabled or covered)");
  }
  if (events) Print("text: " + KeyTextToUtf8(form.Memo().Text()) + "\n");
  else Print(KeyTextToUtf8(form.Memo().Text()));
  std::fflush(stdout);
  if (!png.empty()) RenderToPng(form.Root(), png);
  return 0;
}

}  // namespace

TASTORA_COMMAND("type",
                "[--layout FILE] [--size WxH] [--events] [--state-png OUT.png] TAP...: taps keys of a keyboard "
                "linked to a memo and prints the memo's text; a TAP is a caption, #kind or =value",
                RunType);

}  // namespace tastora::tool
