// tastora type: taps keys of a keyboard linked to a memo, through the
// mouse input, and prints what was typed.

#include <unistd.h>

#include <cstdio>
#include <regex>
#include <string>

#include "apps/tastora/Command.h"
#include "apps/tastora/KeyboardSetup.h"
#include "tastora/platform/controls/Memo.h"
#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/forms/Form.h"
#include "tastora/platform/forms/Timer.h"
#include "tastora/platform/input/Mouse.h"
#include "tastora/platform/render/Image.h"
#include "tastora/platform/render/Renderer.h"
#include "tastora/runtime/keyboard/AlternatesPopup.h"
#include "tastora/runtime/keys/KeyText.h"
#include "tastora/runtime/layouts/LayoutNames.h"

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
                  " (a tap is a caption, #kind or =value, as at the normal level; KEY@MS holds it, KEY@MS>ALT "
                  "lifts on an alternate, KEY+KEY2 taps KEY2 while KEY is held)");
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
  keyboard.OnCtrlStateChange =
      TCtrlStateChange::Function([flag](TObject*, bool on) { Print("OnCtrlStateChange " + flag(on) + "\n"); });
}

// One finger's part of a tap: its key, how long it is held (-1: a plain
// tap) and the alternate it lifts on (UTF-8; empty: on the key).
struct TTouch {
  std::string Key;
  int64_t Ms = -1;
  std::string Alternate;
};

bool HasKey(const TTastora& keyboard, const std::string& tap) {
  try {
    FindTap(keyboard, tap);
    return true;
  } catch (const Exception&) {
    return false;
  }
}

// KEY, or KEY@MS, or KEY@MS>ALT, where KEY names a key.
bool ParseTouch(const TTastora& keyboard, const std::string& text, TTouch& touch) {
  if (HasKey(keyboard, text)) {
    touch = {text, -1, ""};
    return true;
  }
  static const std::regex hold("(.+)@([0-9]{1,9})(>(.+))?");
  std::smatch m;
  if (!std::regex_match(text, m, hold) || !HasKey(keyboard, m[1].str())) return false;
  touch = {m[1].str(), std::stoll(m[2].str()), m[4].str()};
  return true;
}

// A tap as written: one touch, or touches joined by + (the first held
// while the others tap). A key whose caption holds + or @ is taken whole
// first.
bool ParseTap(const TTastora& keyboard, const std::string& text, std::vector<TTouch>& touches) {
  TTouch touch;
  if (ParseTouch(keyboard, text, touch)) {
    touches.push_back(touch);
    return true;
  }
  for (size_t plus = text.find('+', 1); plus != std::string::npos; plus = text.find('+', plus + 1)) {
    std::vector<TTouch> rest;
    if (ParseTouch(keyboard, text.substr(0, plus), touch) && ParseTap(keyboard, text.substr(plus + 1), rest)) {
      touches.push_back(touch);
      touches.insert(touches.end(), rest.begin(), rest.end());
      return true;
    }
  }
  return false;
}

std::vector<TTouch> TouchesOf(const TTastora& keyboard, const std::string& tap) {
  std::vector<TTouch> touches;
  if (!ParseTap(keyboard, tap, touches)) FindTap(keyboard, tap);  // raises, naming the tap
  return touches;
}

// The keyboard's clock, which the taps move on: holds take exactly the
// milliseconds they name, and the timers fire when they are due.
class TTapClock {
 public:
  TTapClock() : FOld(TTimer::SetClock([this] { return FNow; })) {}
  ~TTapClock() { TTimer::SetClock(FOld); }
  TTapClock(const TTapClock&) = delete;
  TTapClock& operator=(const TTapClock&) = delete;

  void Advance(int64_t ms) {
    int64_t end = FNow + ms;
    for (int64_t wait = TTimer::TimeToNext(FNow); wait >= 0 && FNow + wait <= end; wait = TTimer::TimeToNext(FNow)) {
      FNow += wait;
      TTimer::FireDue(FNow);
    }
    FNow = end;
  }

 private:
  int64_t FNow = 0;
  TTimer::TClock FOld;
};

TControl& PressableControl(const TTastora& keyboard, const std::string& tap) {
  TKey* key = FindTap(keyboard, tap);
  if (key->Control == nullptr || !key->Control->Showing() || !key->Control->Enabled())
    throw Exception("tap '" + tap + "': its key cannot be pressed (hidden, disabled or covered)");
  return *key->Control;
}

// Puts a finger down on the touch's key and holds it for its time.
void TouchDown(TTastora& keyboard, TTapClock& clock, TPointerId finger, const TTouch& touch) {
  TControl& control = PressableControl(keyboard, touch.Key);
  if (PointerDown(finger, CentreOnScreen(control)) != &control) {
    PointerUp(finger, CentreOnScreen(control));
    throw Exception("tap '" + touch.Key + "': its key cannot be pressed (hidden, disabled or covered)");
  }
  if (touch.Ms > 0) clock.Advance(touch.Ms);
}

// Lifts the finger: on the touch's alternate, or where it pressed.
void TouchUp(TTastora& keyboard, TPointerId finger, const TTouch& touch, TPoint pressed) {
  if (touch.Alternate.empty()) {
    PointerUp(finger, pressed);
    return;
  }
  TAlternatesPopup* popup = keyboard.Presses().Popup();
  std::string where = touch.Key + "@" + std::to_string(touch.Ms) + ">" + touch.Alternate;
  if (popup == nullptr) {
    PointerUp(finger, pressed);
    throw Exception("tap '" + where + "': no alternates opened (the key has none, or " + std::to_string(touch.Ms) +
                    " ms is less than LongPressDelay, " + std::to_string(keyboard.LongPressDelay()) + " ms)");
  }
  std::string wanted = KeyTextFromUtf8(touch.Alternate);
  std::string offered;
  for (int i = 0; i < popup->Count(); ++i) {
    if (popup->Alternate(i) == wanted) {
      TPoint cell = CentreOnScreen(popup->Cell(i));
      PointerMove(finger, cell);
      PointerUp(finger, cell);
      return;
    }
    offered += (i > 0 ? " " : "") + KeyTextToUtf8(popup->Alternate(i));
  }
  PointerUp(finger, pressed);
  throw Exception("tap '" + where + "': " + touch.Alternate + " is not among the alternates (" + offered + ")");
}

void RunTap(TTastora& keyboard, TTapClock& clock, const std::string& tap) {
  std::vector<TTouch> touches = TouchesOf(keyboard, tap);
  if (touches.size() == 1 && touches[0].Ms < 0) {
    // A plain tap is the mouse's click, as it always was.
    if (!Tap(PressableControl(keyboard, tap)))
      throw Exception("tap '" + tap + "': its key cannot be pressed (hidden, disabled or covered)");
    return;
  }
  // The first finger holds its key while the others tap theirs in turn.
  TPoint held = CentreOnScreen(PressableControl(keyboard, touches[0].Key));
  TouchDown(keyboard, clock, 1, touches[0]);
  for (size_t i = 1; i < touches.size(); ++i) {
    auto finger = static_cast<TPointerId>(i + 1);
    TPoint at = CentreOnScreen(PressableControl(keyboard, touches[i].Key));
    TouchDown(keyboard, clock, finger, touches[i]);
    TouchUp(keyboard, finger, touches[i], at);
  }
  TouchUp(keyboard, 1, touches[0], held);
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
  // The alternates of a layout's letters come in its language's order.
  form.Keyboard().SetLanguage(LayoutLanguage(args.Layout));
  // Every tap is checked before the first one is made, up to a page key:
  // the taps after it may be keys of its page.
  bool page = false;
  for (const std::string& tap : args.Taps) {
    for (const TTouch& touch : TouchesOf(form.Keyboard(), tap))
      page = page || FindTap(form.Keyboard(), touch.Key)->KeyType() == ktPage;
    if (page) break;
  }
  if (args.Events) PrintEvents(form.Keyboard());
  TTapClock clock;
  for (const std::string& tap : args.Taps) RunTap(form.Keyboard(), clock, tap);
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
                      "level, tapped; KEY@MS holds the key for MS milliseconds of the keyboard's clock (Backspace@1000 "
                      "repeats), KEY@MS>ALT holds it until its alternates open and lifts on ALT (a@500>\u00e1), "
                      "KEY+KEY2 taps KEY2 with a second finger while KEY is held (Shift+a); put -- before taps that "
                      "start with -");
  command->callback([args] { RunType(*args); });
}

}  // namespace tastora::tool
