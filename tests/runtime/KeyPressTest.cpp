/*
 * Clicks the keys of a TTastora and checks what comes out: events raised, messages reaching the
 * linked control, modifier state, and captions and colours on the key controls. The fixture's
 * handlers and its recording target write into one log, so comparing it with a list also checks
 * the order between the two sources. Enter takes the keyboard from Normal to a start state and
 * empties the log, Click sends a key through KeyClick, and Current and ExpectShown read the
 * result. Later tests let handlers throw, replace keys or delete the keyboard in the middle of a
 * click.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tastora/platform/controls/Panel.h"
#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/input/Mouse.h"
#include "tastora/runtime/keyboard/Tastora.h"
#include "support/RecordingControl.h"

using namespace tastora;
using tastora::testing::TLog;
using tastora::testing::TRecordingControl;

namespace {

// The legal combinations of the keyboard's three flags. Caps means that ShiftState and CapsState
// are both on, so it is not a flag of its own; Current does the mapping.
enum TState { Normal, Shift, Caps, AltGr };
// Indexed by TState, so the order must follow the enum.
const char* const kStateNames[] = {"Normal", "Shift", "Caps", "AltGr"};

// Each modifier has a font colour of its own, and none equals kHighlight, so a colour check can
// tell a highlighted key from a restored one and one modifier from another.
constexpr TColor kShiftFont = clBlue;
constexpr TColor kCapsFont = clGreen;
constexpr TColor kAltGrFont = clPurple;
constexpr TColor kHighlight = clFuchsia;

// A keyboard with a letter key, a digit key, the three modifiers and an
// Enter key, whose events and output go into one log.
class KeyPress : public ::testing::Test {
 protected:
  // The keys are added before ReCreateKeys, which gives them the controls that Click and
  // ExpectShown go through. Handlers and target come last, so building the layout leaves nothing
  // in the log.
  void SetUp() override {
    kb = new TTastora(nullptr);
    kb->SetHighlightColor(kHighlight);
    letter = AddKey(ktNormal, {"a", "A", "ae"}, {"a", "A", "\xE6"});
    digit = AddKey(ktNormal, {"1", "!", "1'"}, {"1", "!", "\xB9"});
    shift = AddKey(ktShift, {"Shift", "SHIFT", "s"}, {}, kShiftFont);
    caps = AddKey(ktCapsLock, {"Caps", "CAPS", "c"}, {}, kCapsFont);
    altGr = AddKey(ktAltGr, {"AltGr", "ALTGR", "g"}, {}, kAltGrFont);
    enter = AddKey(ktEnter, {"Enter", "ENTER", "e"}, {});
    kb->ReCreateKeys();
    target = new TRecordingControl(nullptr, log);
    kb->SetLinkedControl(target);
    // Logs the level and the value as the handler receives them. The target logs what is sent as
    // WM_CHAR, so a difference between the two shows up as different entries.
    kb->OnKey = TKeyEvent::Function([this](TObject* sender, TKey* key, TKeyLevel level, std::string value) {
      EXPECT_EQ(sender, kb);
      log.push_back("OnKey " + KeyLevelName(level) + " " + value);
    });
    kb->OnShiftStateChange = TShiftStateChange::Function([this](TObject* sender, bool on) {
      EXPECT_EQ(sender, kb);
      log.push_back(std::string("Shift ") + (on ? "True" : "False"));
    });
    kb->OnCapsStateChange = TCapsStateChange::Function([this](TObject* sender, bool on) {
      EXPECT_EQ(sender, kb);
      log.push_back(std::string("Caps ") + (on ? "True" : "False"));
    });
    kb->OnAltGrStateChange = TAltGrStateChange::Function([this](TObject* sender, bool on) {
      EXPECT_EQ(sender, kb);
      log.push_back(std::string("AltGr ") + (on ? "True" : "False"));
    });
  }
  // The keyboard goes first, so it is never left linked to a deleted target.
  void TearDown() override {
    delete kb;
    delete target;
  }

  // Builds a key with one caption and one value per level, in the order klNormal, klShift,
  // klAltGr. Passing {} as values leaves them empty. The fixture does not delete the key itself;
  // it hands it to the keyboard's key list.
  TKey* AddKey(TKeyType kind, TKeyLevelCaption captions, TKeyLevelValue values, TColor font = clBlack) {
    auto* key = new TKey(kind);
    for (int l = klNormal; l <= klAltGr; ++l) {
      key->SetKeyCaption(TKeyLevel(l), captions[l]);
      key->SetKeyValue(TKeyLevel(l), values[l]);
    }
    key->Font().SetColor(font);
    // The count is read before the key is added, so the six keys of SetUp get lefts 0, 8, 16, 24,
    // 32 and 40. Distinct places matter to the tests that tap on the screen.
    key->SetLeft(kb->Keys()->GetCount() * 8);
    kb->Keys()->AddKey(key);
    return key;
  }

  // Goes straight to KeyClick without the screen, so the keyboard needs no parent. The control is
  // looked up at each call, which keeps this valid after the controls are rebuilt.
  void Click(TKey* key) { kb->KeyClick(key->Control); }

  // Works only from Normal, because the modifier keys toggle: Enter(Shift) with Shift already on
  // would switch it off. The log is emptied at the end, so a test sees just what happens after the
  // start state is reached.
  void Enter(TState state) {
    if (state == Shift) Click(shift);
    if (state == Caps) Click(caps);
    if (state == AltGr) Click(altGr);
    log.clear();
  }

  // Maps the three flags to a state. Caps without Shift, or AltGr together with either of the
  // others, is reported as a failure; the Normal returned then only gives the caller a value to go
  // on with.
  TState Current() const {
    bool s = kb->ShiftState(), c = kb->CapsState(), g = kb->AltGrState();
    if (!s && !c && !g) return Normal;
    if (s && !c && !g) return Shift;
    if (s && c && !g) return Caps;
    if (!s && !c && g) return AltGr;
    ADD_FAILURE() << "impossible state " << s << c << g;
    return Normal;
  }

  // What the state shows: captions of the character keys and the font
  // colours of the modifier keys.
  void ExpectShown(TState state) {
    // Shift and Caps share the klShift level, so captions alone cannot tell them apart; the
    // highlighted key does.
    TKeyLevel level = state == AltGr ? klAltGr : state == Normal ? klNormal : klShift;
    EXPECT_EQ(kb->KeyLevel(), level);
    for (TKey* key : {letter, digit}) EXPECT_EQ(key->Control->Caption(), key->GetKeyCaption(level));
    // Modifier and Enter keys keep their normal caption at every level: the Shift key reads
    // "Shift" in the Shift state too, not "SHIFT".
    for (TKey* key : {shift, caps, altGr, enter}) EXPECT_EQ(key->Control->Caption(), key->GetKeyCaption(klNormal));
    // At most one key is highlighted. In Caps the ShiftState flag is on as well, yet the Shift key
    // must keep its own colour and only the Caps key lights up.
    EXPECT_EQ(shift->Control->Font().Color(), state == Shift ? kHighlight : kShiftFont);
    EXPECT_EQ(caps->Control->Font().Color(), state == Caps ? kHighlight : kCapsFont);
    EXPECT_EQ(altGr->Control->Font().Color(), state == AltGr ? kHighlight : kAltGrFont);
  }

  TTastora* kb = nullptr;
  TRecordingControl* target = nullptr;
  // Set by SetUp. A test whose handler deletes keys leaves some of these dangling, and must use
  // only those it has set again.
  TKey *letter, *digit, *shift, *caps, *altGr, *enter;
  // Shared by the handlers and the target, which is given it on construction.
  TLog log;
};

// One row of the state table: clicking a key of Kind in From must log exactly Events, in that
// order, and end in To.
struct TTransition {
  TState From;
  TKeyType Kind;  // ktNormal stands for "any other key"
  TState To;
  TLog Events;
};

// All sixteen pairs of four states and four kinds of key. A character key raises OnKey, then sends
// its output, then releases Shift or AltGr, while Caps stays on. Leaving Caps reports Shift before
// Caps, and a state being left is reported before the one being entered. The number after WM_CHAR
// is the byte sent: 97 for "a", 65 for "A", 230 for \xE6.
const TTransition kTransitions[] = {
    {Normal, ktShift, Shift, {"Shift True"}},
    {Normal, ktCapsLock, Caps, {"Shift True", "Caps True"}},
    {Normal, ktAltGr, AltGr, {"AltGr True"}},
    {Normal, ktNormal, Normal, {"OnKey klNormal a", "WM_CHAR 97 0"}},
    {Shift, ktShift, Normal, {"Shift False"}},
    {Shift, ktCapsLock, Normal, {"Shift False", "Caps False"}},
    {Shift, ktAltGr, AltGr, {"Shift False", "AltGr True"}},
    {Shift, ktNormal, Normal, {"OnKey klShift A", "WM_CHAR 65 0", "Shift False"}},
    {Caps, ktShift, Normal, {"Shift False", "Caps False"}},
    {Caps, ktCapsLock, Normal, {"Shift False", "Caps False"}},
    {Caps, ktAltGr, AltGr, {"Shift False", "Caps False", "AltGr True"}},
    {Caps, ktNormal, Caps, {"OnKey klShift A", "WM_CHAR 65 0"}},
    {AltGr, ktShift, Shift, {"AltGr False", "Shift True"}},
    {AltGr, ktCapsLock, Caps, {"AltGr False", "Shift True", "Caps True"}},
    {AltGr, ktAltGr, Normal, {"AltGr False"}},
    {AltGr, ktNormal, Normal, {"OnKey klAltGr \xE6", "WM_CHAR 230 0", "AltGr False"}},
};

TEST_F(KeyPress, EveryTransitionRaisesItsEventsInOrderAndShowsItsState) {
  for (const TTransition& t : kTransitions) {
    SCOPED_TRACE(std::string(kStateNames[t.From]) + " + " + KeyTypeName(t.Kind));
    Enter(t.From);
    // Stops the test when the start state is wrong, since the rows after it would then fail for a
    // reason of their own.
    ASSERT_EQ(Current(), t.From);
    TKey* key = t.Kind == ktShift ? shift : t.Kind == ktCapsLock ? caps : t.Kind == ktAltGr ? altGr : letter;
    Click(key);
    EXPECT_EQ(log, t.Events);
    EXPECT_EQ(Current(), t.To);
    ExpectShown(t.To);
    // Back to Normal for the next row, through the operations themselves.
    if (kb->AltGrState()) kb->ToggleAltGrState();
    // Clears Caps along with Shift, so this one call also leads back from Caps to Normal, as the
    // next line asserts.
    if (kb->ShiftState()) kb->ClearShiftState();
    ASSERT_EQ(Current(), Normal);
  }
}

// The handlers must have no part in the state logic: with all four unset, the same table has to
// lead to the same states and the same look. The events column is not compared here.
TEST_F(KeyPress, WithoutHandlersTheStatesChangeAlike) {
  kb->OnKey = {};
  kb->OnShiftStateChange = {};
  kb->OnCapsStateChange = {};
  kb->OnAltGrStateChange = {};
  for (const TTransition& t : kTransitions) {
    SCOPED_TRACE(std::string(kStateNames[t.From]) + " + " + KeyTypeName(t.Kind));
    Enter(t.From);
    Click(t.Kind == ktShift ? shift : t.Kind == ktCapsLock ? caps : t.Kind == ktAltGr ? altGr : letter);
    EXPECT_EQ(Current(), t.To);
    ExpectShown(t.To);
    if (kb->AltGrState()) kb->ToggleAltGrState();
    if (kb->ShiftState()) kb->ClearShiftState();
  }
}

// Caps is no one-shot like Shift: the second click still comes out shifted. Digits are shifted
// too, so "1" gives "!", which is byte 33.
TEST_F(KeyPress, CapsGivesShiftedDigitsAndStaysOn) {
  Enter(Caps);
  Click(digit);
  Click(letter);
  TLog expected = {"OnKey klShift !", "WM_CHAR 33 0", "OnKey klShift A", "WM_CHAR 65 0"};
  EXPECT_EQ(log, expected);
  EXPECT_EQ(Current(), Caps);
}

TEST_F(KeyPress, OtherKindsRaiseOnKeyAndReleaseShiftAndAltGr) {
  // This value reaches OnKey but not the output: an Enter key sends 13 whatever its values are.
  enter->SetKeyValue(klShift, "shifted");
  Enter(Shift);
  Click(enter);
  TLog expected = {"OnKey klShift shifted", "WM_CHAR 13 0", "Shift False"};
  EXPECT_EQ(log, expected);
  Enter(AltGr);
  Click(enter);
  // The trailing blank is right: the Enter key has no AltGr value, so the text after the level is
  // empty.
  expected = {"OnKey klAltGr ", "WM_CHAR 13 0", "AltGr False"};
  EXPECT_EQ(log, expected);
}

TEST_F(KeyPress, AltGrEndingCapsReportsCapsOffWithTheStateAlreadyOff) {
  Enter(Caps);
  // Reads CapsState from inside the event, to pin down that the flag is already cleared when the
  // handler is told, and not afterwards.
  kb->OnCapsStateChange = TCapsStateChange::Function([this](TObject*, bool on) {
    log.push_back(std::string("Caps ") + (on ? "True" : "False") + (kb->CapsState() ? " reads on" : " reads off"));
  });
  Click(altGr);
  TLog expected = {"Shift False", "Caps False reads off", "AltGr True"};
  EXPECT_EQ(log, expected);
}

// The method differs from a click on the Shift key. Both end Caps and lead to Normal, but the
// method raises only "Shift False", where the click also logs "Caps False".
TEST_F(KeyPress, SetShiftStateWhileCapsIsOnClearsBoth) {
  Enter(Caps);
  kb->SetShiftState();
  EXPECT_EQ(log, TLog{"Shift False"});
  EXPECT_EQ(Current(), Normal);
  ExpectShown(Normal);
}

TEST_F(KeyPress, HighlightColourChangeTakesEffectAtTheNextHighlighting) {
  Enter(Shift);
  kb->SetHighlightColor(clYellow);
  // The new colour is only stored; a key already lit keeps the old one.
  EXPECT_EQ(shift->Control->Font().Color(), kHighlight);
  // The first click ends Shift, the second starts it again and picks up the new colour.
  Click(shift);
  Click(shift);
  EXPECT_EQ(shift->Control->Font().Color(), clYellow);
}

TEST_F(KeyPress, LeavingAStateRestoresTheKeysOwnFontColour) {
  // Whatever colour the control had before, the key's font decides.
  shift->Control->Font().SetColor(clAqua);
  Enter(Shift);
  Click(shift);
  EXPECT_EQ(shift->Control->Font().Color(), kShiftFont);
}

// OnKey gets the converted text while the target gets the key's value unchanged, one WM_CHAR per
// byte. Only the letters a to z change case: in "a\xE4z" the middle byte stays \xE4 for OnKey, and
// 97, 228, 122 are sent.
TEST_F(KeyPress, CharCaseConvertsOnlyTheValueGivenToOnKey) {
  letter->SetKeyValue(klNormal, "a\xE4z");
  kb->SetCharCase(ecUpperCase);
  Click(letter);
  kb->SetCharCase(ecLowerCase);
  letter->SetKeyValue(klNormal, "Q\xC4");
  Click(letter);
  TLog expected = {"OnKey klNormal A\xE4Z", "WM_CHAR 97 0", "WM_CHAR 228 0", "WM_CHAR 122 0",
                   "OnKey klNormal q\xC4",  "WM_CHAR 81 0", "WM_CHAR 196 0"};
  EXPECT_EQ(log, expected);
}

TEST_F(KeyPress, BeepComesFirstOnEveryClickWhenEnabled) {
  int beeps = 0;
  // The hook is not part of the keyboard, so it outlives the test unless put back. It refers to
  // the local counter, which is why the old hook must return before the test ends.
  TBeepHook old = SetBeepHook([&] {
    ++beeps;
    log.push_back("beep");
  });
  kb->SetBeepOnKeyPressed(true);
  // Seven clicks, seven beeps, modifiers included. The log starts with beep, "Shift True", beep,
  // "OnKey klShift A", which is why entries 2 and 3 are looked at below.
  for (TKey* key : {shift, letter, caps, caps, altGr, digit, enter}) Click(key);
  EXPECT_EQ(beeps, 7);
  EXPECT_EQ(log.front(), "beep");
  EXPECT_EQ(log[2], "beep");  // before OnKey of the letter
  EXPECT_EQ(log[3], "OnKey klShift A");
  kb->SetBeepOnKeyPressed(false);
  Click(letter);
  EXPECT_EQ(beeps, 7);
  SetBeepHook(old);
}

// The sender is checked before anything else happens. With beeping switched on, a count of zero
// proves that the check comes even before the beep. A null sender fails in the same way as a
// panel.
TEST_F(KeyPress, SenderThatIsNoKeyControlRaisesBeforeAnything) {
  int beeps = 0;
  TBeepHook old = SetBeepHook([&] { ++beeps; });
  kb->SetBeepOnKeyPressed(true);
  TPanel panel(nullptr);
  EXPECT_THROW(kb->KeyClick(&panel), EInvalidCast);
  EXPECT_THROW(kb->KeyClick(nullptr), EInvalidCast);
  EXPECT_EQ(beeps, 0);
  EXPECT_TRUE(log.empty());
  SetBeepHook(old);
}

// An exception from OnKey passes through KeyClick and skips the two later steps, sending and
// releasing. Shift therefore stays on, and the next click is still a shifted one.
TEST_F(KeyPress, ErrorInOnKeyLeavesTheClickAtOnce) {
  Enter(Shift);
  kb->OnKey = TKeyEvent::Function([](TObject*, TKey*, TKeyLevel, std::string) { throw Exception("handler failed"); });
  EXPECT_THROW(Click(letter), Exception);
  EXPECT_TRUE(log.empty());  // nothing sent, Shift not released
  EXPECT_EQ(Current(), Shift);
  // The next click works as usual.
  kb->OnKey = {};
  Click(letter);
  TLog expected = {"WM_CHAR 65 0", "Shift False"};
  EXPECT_EQ(log, expected);
}

// Clicking Caps sets both flags before it raises the Shift event. When that handler throws, the
// state and the look are already those of Caps, and only the Caps event is lost.
TEST_F(KeyPress, ErrorInAStateHandlerLeavesTheChangeMade) {
  kb->OnShiftStateChange = TShiftStateChange::Function([](TObject*, bool) { throw Exception("handler failed"); });
  EXPECT_THROW(Click(caps), Exception);
  // Caps Lock was latched, its own event never came.
  EXPECT_EQ(Current(), Caps);
  EXPECT_TRUE(log.empty());
  ExpectShown(Caps);
}

TEST_F(KeyPress, ErrorInTheLinkedControlLeavesTheClick) {
  Enter(AltGr);
  // The target logs the message before it calls this handler, so WM_CHAR 230 is in the log
  // although the control fails. The release of AltGr comes after sending and is skipped.
  target->OnMessage = TMethod<TMessage&>::Function([](TMessage&) { throw Exception("control failed"); });
  EXPECT_THROW(Click(letter), Exception);
  TLog expected = {"OnKey klAltGr \xE6", "WM_CHAR 230 0"};
  EXPECT_EQ(log, expected);
  EXPECT_EQ(Current(), AltGr);
}

// Runs without modifier keys, handlers or a linked control, so a click must cope with the absence
// of all three.
TEST_F(KeyPress, LayoutWithoutModifiersStaysNormal) {
  TTastora plain(nullptr);
  for (int i = 0; i < 3; ++i) plain.Keys()->AddKey(new TKey(i == 0 ? ktNormal : i == 1 ? ktEnter : ktFunction));
  plain.ReCreateKeys();
  for (TKey* key : *plain.Keys()) plain.KeyClick(key->Control);
  EXPECT_EQ(plain.KeyLevel(), klNormal);
  EXPECT_FALSE(plain.ShiftState() || plain.CapsState() || plain.AltGrState());
}

TEST_F(KeyPress, TappingTheKeyControlsTypes) {
  // A root on the screen, as a form would be.
  TPanel form(nullptr);
  form.SetBounds(40, 30, 600, 200);
  Screen().AddRoot(&form);
  kb->SetParent(&form);
  kb->SetBounds(0, 0, 480, 80);
  // The clicks go through the screen here. Shift applies to the letter only, so the digit after it
  // types "1", which is byte 49.
  for (TKey* key : {shift, letter, digit}) ASSERT_TRUE(Tap(*key->Control));
  TLog expected = {"Shift True", "OnKey klShift A", "WM_CHAR 65 0", "Shift False", "OnKey klNormal 1", "WM_CHAR 49 0"};
  EXPECT_EQ(log, expected);
  // The form is a local and ends before TearDown deletes the keyboard, so the two are parted
  // first.
  kb->SetParent(nullptr);
}

// An OnKey handler may replace the whole layout; the click then goes on
// with the keyboard's own state and its new keys only.
TEST_F(KeyPress, OnKeyHandlerThatReplacesTheLayoutLeavesTheClickSafe) {
  Enter(Shift);
  // This handler deletes the very key and control being clicked. It sets letter and shift again,
  // but digit, caps, altGr and enter are dangling from here on and must not be used.
  kb->OnKey = TKeyEvent::Function([this](TObject*, TKey*, TKeyLevel, std::string value) {
    log.push_back("OnKey " + value);
    kb->FreeAllControls();
    kb->Keys()->DeleteAllKeys();
    letter = AddKey(ktNormal, {"b", "B", "b"}, {"b", "B", "b"});
    shift = AddKey(ktShift, {"Shift", "SHIFT", "s"}, {}, kShiftFont);
    kb->ReCreateKeys();
  });
  Click(letter);
  // The clicked key is gone: nothing is sent, Shift is still released.
  TLog expected = {"OnKey A", "Shift False"};
  EXPECT_EQ(log, expected);
  // The release of Shift has to act on the new controls: they show the normal caption and the
  // key's own font colour.
  EXPECT_EQ(letter->Control->Caption(), "b");
  EXPECT_EQ(shift->Control->Font().Color(), kShiftFont);
  EXPECT_EQ(kb->Keys()->GetCount(), 2);
}

// The handler logs nothing itself, so an empty log means that no WM_CHAR was sent for the freed
// key. Five of the six keys remain, and letter is dangling afterwards.
TEST_F(KeyPress, OnKeyHandlerThatFreesOnlyTheKeysLeavesTheClickSafe) {
  kb->OnKey = TKeyEvent::Function([this](TObject*, TKey* key, TKeyLevel, std::string) {
    kb->Keys()->DeleteAndFreeKey(key);
  });
  Click(letter);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(kb->Keys()->GetCount(), 5);
}

// The output is read from the key after OnKey returns, so a handler can replace it. The value
// passed to OnKey was still "a", but "xy" goes out as 120 and 121.
TEST_F(KeyPress, OnKeyHandlerMayChangeTheValueThatIsSent) {
  kb->OnKey = TKeyEvent::Function([](TObject*, TKey* key, TKeyLevel level, std::string) { key->SetKeyValue(level, "xy"); });
  Click(letter);
  TLog expected = {"WM_CHAR 120 0", "WM_CHAR 121 0"};
  EXPECT_EQ(log, expected);
}

TEST_F(KeyPress, ClickOfAKeyControlOfAnotherOwnerFreedByTheHandlerIsSafe) {
  // A key control that the keyboard does not own, pointed at the keyboard.
  auto* foreign = new TKeyControl(nullptr);
  letter->AssignControl(foreign);
  kb->OnKey = TKeyEvent::Function([&](TObject*, TKey*, TKeyLevel, std::string) { delete foreign; });
  kb->KeyClick(foreign);
  // The key lives on, so its output goes as for any click; the key forgets
  // the freed control.
  TLog expected = {"WM_CHAR 97 0"};
  EXPECT_EQ(log, expected);
  EXPECT_EQ(letter->Control, nullptr);
}

// Every click of a key that lives after OnKey sends the key's output.
TEST_F(KeyPress, OnKeyHandlerThatRebuildsTheControlsStillSendsTheOutput) {
  // Both ways of rebuilding keep the key objects while the controls may be replaced during the
  // click. Handing the keyboard its own key list must not lose the keys in it, hence the count of
  // six below.
  const std::vector<std::pair<const char*, std::function<void(TTastora&)>>> rebuilds = {
      {"ReCreateKeys", [](TTastora& k) { k.ReCreateKeys(); }},
      {"SetKeys with its own keys", [](TTastora& k) { k.SetKeys(k.Keys()); }},
  };
  for (const auto& [name, rebuild] : rebuilds) {
    SCOPED_TRACE(name);
    log.clear();
    // A lambda cannot capture a structured binding in C++17, so it gets this plain reference
    // instead.
    auto& rebuildNow = rebuild;
    kb->OnKey = TKeyEvent::Function([this, &rebuildNow](TObject*, TKey*, TKeyLevel, std::string) { rebuildNow(*kb); });
    Click(letter);
    TLog expected = {"WM_CHAR 97 0"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(kb->Keys()->GetCount(), 6);
    // The link must hold in both directions after a rebuild: the key's current control points back
    // to the key.
    EXPECT_EQ(letter->Control->Key, letter);
  }
}

// KeyClick takes the key from the clicked control and not from the keyboard's list, so a key the
// keyboard has never been given still types through it.
TEST_F(KeyPress, KeyControlOfTheApplicationsOwnWithAKeyOutsideTheKeyboardTypes) {
  TKey own(ktNormal);
  own.SetKeyValue(klNormal, "xy");
  TKeyControl control(nullptr);
  own.AssignControl(&control);
  control.OnClick = TASTORA_METHOD(kb, TTastora, KeyClick);
  control.Click();
  TLog expected = {"OnKey klNormal xy", "WM_CHAR 120 0", "WM_CHAR 121 0"};
  EXPECT_EQ(log, expected);
}

// Handlers that free what they are called for: the click must touch
// nothing of it afterwards (AddressSanitizer reports any use).
TEST_F(KeyPress, HandlerThatFreesTheKeyboardEndsTheClick) {
  enum TVictim { Keyboard, OwningForm };
  struct TCase {
    const char* Name;
    TVictim Victim;
    bool Tapped;
  };
  for (const TCase& c : {TCase{"keyboard, KeyClick", Keyboard, false}, TCase{"keyboard, tapped", Keyboard, true},
                         TCase{"form, KeyClick", OwningForm, false}, TCase{"form, tapped", OwningForm, true}}) {
    SCOPED_TRACE(c.Name);
    auto* form = new TPanel(nullptr);
    form->SetBounds(40, 30, 600, 200);
    Screen().AddRoot(form);
    // The form owns the keyboard, so deleting the form takes the keyboard with it; that is the
    // second kind of victim.
    auto* keyboard = new TTastora(form);
    keyboard->SetParent(form);
    keyboard->SetBounds(0, 0, 480, 80);
    auto* key = new TKey(ktNormal);
    key->SetKeyValue(klNormal, "abc");
    keyboard->Keys()->AddKey(key);
    keyboard->ReCreateKeys();
    keyboard->SetLinkedControl(target);
    // Follows the form's lifetime. If the handler deleted the form, Get returns null and the
    // delete at the end of the round does nothing; otherwise that delete frees it.
    TTracked<TPanel> formRef(form);
    keyboard->OnKey = TKeyEvent::Function([&](TObject*, TKey*, TKeyLevel, std::string) {
      if (c.Victim == Keyboard) delete keyboard;
      else delete form;
    });
    if (c.Tapped) Tap(*key->Control);
    else keyboard->KeyClick(key->Control);
    // OnKey comes before the output, so with the keyboard gone not one byte of "abc" may reach the
    // target.
    EXPECT_TRUE(log.empty());
    delete formRef.Get();
  }
}

TEST_F(KeyPress, ShiftStateHandlerThatFreesTheKeyboardEndsTheClick) {
  struct TCase {
    const char* Name;
    TKeyType First;  // clicked before the handler is set; ktNormal: none
    TKeyType Clicked;
    TLog Expected;
  };
  // In the first and last case the Shift event comes first and nothing may follow it. In the
  // middle case the letter has already been sent, because releasing Shift is the last step of a
  // click.
  const TCase cases[] = {
      {"Caps Lock", ktNormal, ktCapsLock, {}},
      {"a letter releasing Shift", ktShift, ktNormal, {"OnKey klShift A", "WM_CHAR 65 0"}},
      {"Alt Gr ending Caps Lock", ktCapsLock, ktAltGr, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto* keyboard = new TTastora(nullptr);
    // Indexed by kind of key. The four kinds added below are filled in; the other entries stay
    // null.
    TKey* keyOf[ktFunction + 1] = {};
    for (TKeyType kind : {ktNormal, ktShift, ktCapsLock, ktAltGr}) {
      auto* key = new TKey(kind);
      key->SetKeyValue(klNormal, "a");
      key->SetKeyValue(klShift, "A");
      keyboard->Keys()->AddKey(key);
      keyOf[kind] = key;
    }
    keyboard->ReCreateKeys();
    keyboard->SetLinkedControl(target);
    keyboard->OnKey = TKeyEvent::Function(
        [this](TObject*, TKey*, TKeyLevel level, std::string value) { log.push_back("OnKey " + KeyLevelName(level) + " " + value); });
    // Reaches the start state before the deleting handler is set, as this click raises a Shift
    // event too.
    if (c.First != ktNormal) keyboard->KeyClick(keyOf[c.First]->Control);
    log.clear();
    TTracked<TTastora> watched(keyboard);
    keyboard->OnShiftStateChange = TShiftStateChange::Function([&](TObject*, bool) { delete keyboard; });
    // An entry "Caps" would show that the click went on raising events after the Shift handler had
    // deleted the keyboard.
    keyboard->OnCapsStateChange = TCapsStateChange::Function([&](TObject*, bool) { log.push_back("Caps"); });
    keyboard->KeyClick(keyOf[c.Clicked]->Control);
    EXPECT_FALSE(watched);
    EXPECT_EQ(log, c.Expected);
  }
}

TEST_F(KeyPress, KeyFreedByOnKeyLeavesItsControlWithoutAKey) {
  // Kept apart from letter, because the key is freed during the tap while its control stays.
  TKeyControl* control = letter->Control;
  kb->OnKey = TKeyEvent::Function([this](TObject*, TKey* key, TKeyLevel, std::string value) {
    log.push_back("OnKey " + value);
    kb->Keys()->DeleteAndFreeKey(key);
  });
  TPanel form(nullptr);
  form.SetBounds(40, 30, 600, 200);
  Screen().AddRoot(&form);
  kb->SetParent(&form);
  kb->SetBounds(0, 0, 480, 80);
  ASSERT_TRUE(Tap(*control));
  EXPECT_EQ(control->Key, nullptr);
  // A second tap on the control that lost its key does nothing at all.
  kb->SetBeepOnKeyPressed(true);
  TBeepHook old = SetBeepHook([this] { log.push_back("beep"); });
  // The tap still reaches the control, but KeyClick now returns without a beep, an event or an
  // exception. A missing key is treated differently from a sender of the wrong class, which
  // throws.
  ASSERT_TRUE(Tap(*control));
  kb->KeyClick(control);
  SetBeepHook(old);
  TLog expected = {"OnKey a"};
  EXPECT_EQ(log, expected);
  // Both links to the local form are undone before it goes out of scope.
  kb->SetParent(nullptr);
  Screen().RemoveRoot(&form);
}

}  // namespace
