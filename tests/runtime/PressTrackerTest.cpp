// Presses on a shown keyboard through the input dispatch, one pointer per
// finger, on a clock of the test's own: taps, slides, holds that repeat,
// chords and quick typing with two thumbs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tastora/platform/controls/Memo.h"
#include "tastora/platform/forms/Form.h"
#include "tastora/platform/forms/Timer.h"
#include "tastora/platform/input/Mouse.h"
#include "tastora/runtime/keyboard/Alternates.h"
#include "tastora/runtime/keyboard/AlternatesPopup.h"
#include "tastora/runtime/keyboard/Tastora.h"
#include "support/TestClock.h"

using namespace tastora;

namespace {

// Drives a real form with a memo and a keyboard through pointer calls. One log takes the press
// phases, the modifier changes and OnKey, so a test can check their order, while the memo shows
// what was typed.
class PressTracker : public ::testing::Test {
 protected:
  void SetUp() override {
    form.SetBounds(0, 0, 800, 300);
    memo = new TMemo(&form);
    memo->SetParent(&form);
    memo->SetBounds(0, 0, 800, 100);
    // The form owns both the memo and the keyboard, so the fixture deletes neither of them.
    kb = new TTastora(&form);
    kb->SetParent(&form);
    kb->SetBounds(0, 100, 800, 100);
    a = AddKey(ktNormal, "a", "A", "\xE6");
    b = AddKey(ktNormal, "b", "B", "b");
    space = AddKey(ktNormal, " ", " ", " ");
    backspace = AddKey(ktBackspace, "<-", "<-", "");
    shift = AddKey(ktShift, "Shift", "Shift", "");
    altGr = AddKey(ktAltGr, "AltGr", "AltGr", "");
    enter = AddKey(ktEnter, "Enter", "Enter", "");
    left = AddKey(ktLeft, "Left", "Left", "");
    ctrl = AddKey(ktCtrl, "Ctrl", "Ctrl", "");
    // The controls exist only from here on, and At needs them, so all keys must be added before.
    // Resizing then spreads them over the keyboard's bounds, which decides where the pointers
    // land.
    kb->ReCreateKeys();
    kb->ResizeKeyboard();
    kb->SetLinkedControl(memo);
    kb->OnKey = [this](TObject*, TKey*, TKeyLevel level, std::string value) {
      log.push_back("OnKey " + KeyLevelName(level) + " " + value);
    };
    kb->OnShiftStateChange = [this](TObject*, bool on) { log.push_back(on ? "Shift on" : "Shift off"); };
    kb->OnAltGrStateChange = [this](TObject*, bool on) { log.push_back(on ? "AltGr on" : "AltGr off"); };
    kb->OnCtrlStateChange = [this](TObject*, bool on) { log.push_back(on ? "Ctrl on" : "Ctrl off"); };
    kb->OnKeyPhase = [this](TObject*, TKey* key, TPressPhase phase) {
      log.push_back(std::string(PressPhaseName(phase)) + " " + key->GetKeyCaption(klNormal));
    };
    form.Show();
  }

  // Caption and value are the same at each level, so what the memo shows can be read off the key.
  TKey* AddKey(TKeyType kind, const std::string& normal, const std::string& shifted, const std::string& altGr) {
    auto* key = new TKey(kind);
    key->SetKeyCaption(klNormal, normal);
    key->SetKeyValue(klNormal, normal);
    key->SetKeyCaption(klShift, shifted);
    key->SetKeyValue(klShift, shifted);
    key->SetKeyCaption(klAltGr, altGr);
    key->SetKeyValue(klAltGr, altGr);
    // The count is taken before the key joins the collection, so keys start at 0, 8, 16 and so on
    // in the order they are added.
    key->SetLeft(kb->Keys()->GetCount() * 8);
    kb->Keys()->AddKey(key);
    return key;
  }

  static TPoint At(TKey* key) { return CentreOnScreen(*key->Control); }
  void Down(TPointerId finger, TKey* key) { PointerDown(finger, At(key)); }
  void Up(TPointerId finger, TKey* key) { PointerUp(finger, At(key)); }
  // No time passes between down and up, so a tap can never turn into a hold.
  void Tap(TPointerId finger, TKey* key) {
    Down(finger, key);
    Up(finger, key);
  }
  void Advance(int64_t ms) { clock.Advance(ms); }
  // The log from its entry from on, which leaves it.
  std::vector<std::string> Take() {
    std::vector<std::string> taken;
    // Swapping with an empty list hands over the entries and clears the log in one step, so each
    // check covers only what happened since the previous one.
    taken.swap(log);
    return taken;
  }

  // Declared before the form, so it outlives the keyboard and whatever that still has running on
  // the clock.
  TTestClock clock;
  TForm form{nullptr};
  TMemo* memo = nullptr;
  TTastora* kb = nullptr;
  TKey *a, *b, *space, *backspace, *shift, *altGr, *enter, *left, *ctrl;
  std::vector<std::string> log;
};

TEST_F(PressTracker, ATapGoesThroughPressAndReleaseAndTypesOnce) {
  Tap(1, a);
  EXPECT_EQ(memo->Text(), "a");
  // A letter is typed on its lift: OnKey follows ppRelease and not ppPress.
  EXPECT_EQ(Take(), (std::vector<std::string>{"ppPress a", "ppRelease a", "OnKey klNormal a"}));
  // The mouse is a pointer as well, and a click from code types as ever.
  ::tastora::Tap(*b->Control);
  kb->KeyClick(a->Control);
  EXPECT_EQ(memo->Text(), "aba");
  EXPECT_EQ(kb->Presses().PressCount(), 0);
}

TEST_F(PressTracker, AFingerThatSlidesOffItsKeyTypesNothing) {
  Down(1, a);
  EXPECT_EQ(a->Control->State(), bsDown);
  PointerMove(1, At(b));
  EXPECT_EQ(a->Control->State(), bsUp) << "shown up as soon as it is cancelled";
  // Back on the key, and lifted there: the press stays cancelled.
  PointerMove(1, At(a));
  Up(1, a);
  Down(2, b);
  // This finger lifts without moving first, at a height of 5, which is over the memo and not the
  // keyboard. The place of the lift alone must be enough to cancel the press.
  PointerUp(2, {At(b).x, 5});
  EXPECT_EQ(memo->Text(), "");
  EXPECT_EQ(Take(), (std::vector<std::string>{"ppPress a", "ppCancel a", "ppPress b", "ppCancel b"}));
  Tap(3, a);
  EXPECT_EQ(memo->Text(), "a");
}

TEST_F(PressTracker, AHeldBackspaceRepeatsAfterTheDelayAtTheInterval) {
  memo->SetText("0123456789");
  // The caret goes to the end, so each Backspace takes off the last digit and the length of the
  // text counts the repeats.
  memo->SetSelStart(10);
  Down(1, backspace);
  // One millisecond short of the delay of 500, so the next step of one millisecond pins the limit
  // exactly.
  Advance(499);
  EXPECT_EQ(memo->Text(), "0123456789");
  Advance(1);
  EXPECT_EQ(memo->Text(), "012345678");
  Advance(49);
  EXPECT_EQ(memo->Text(), "012345678");
  // This completes 550 and then passes 600 and 650. With the output at 500 that makes four, which
  // leaves six of the ten digits.
  Advance(1 + 50 * 2);
  EXPECT_EQ(memo->Text(), "012345");
  // Each repeat is an output of its own, and the lift types nothing more.
  Up(1, backspace);
  Advance(500);
  EXPECT_EQ(memo->Text(), "012345");
  std::vector<std::string> expected{"ppPress <-", "ppHold <-"};
  for (int i = 0; i < 4; ++i) expected.push_back("OnKey klNormal <-");
  expected.push_back("ppRelease <-");
  EXPECT_EQ(Take(), expected);
}

TEST_F(PressTracker, WhichKeysRepeat) {
  kb->SetLongPressDelay(0);  // no alternates: a held letter is a plain press
  // Holds a key for a second and returns how often OnKey was called. Counting outputs instead of
  // comparing text lets one helper serve Left and Enter as well as the letters.
  auto typedAfterHold = [&](TKey* key, uint32_t delay, bool characters) {
    kb->SetRepeatDelay(delay);
    kb->SetRepeatCharacters(characters);
    memo->SetText("xxxxxxxxxx");
    // The caret stands in the middle, so keys that delete or move have text on both sides.
    memo->SetSelStart(5);
    // Drops the entries of the previous round, which would otherwise be counted again.
    Take();
    Down(7, key);
    Advance(1000);
    Up(7, key);
    int outputs = 0;
    for (const std::string& line : Take())
      if (line.rfind("OnKey", 0) == 0) ++outputs;
    return outputs;
  };
  // Held for a second: the delay, then ten repeats at 50 ms.
  EXPECT_EQ(typedAfterHold(backspace, 500, false), 11);
  EXPECT_EQ(typedAfterHold(left, 500, false), 11);
  EXPECT_EQ(typedAfterHold(space, 500, false), 11);
  EXPECT_EQ(typedAfterHold(a, 500, false), 1) << "a character key types once on its lift";
  EXPECT_EQ(typedAfterHold(a, 500, true), 11);
  EXPECT_EQ(typedAfterHold(enter, 500, true), 1);
  EXPECT_EQ(typedAfterHold(backspace, 0, false), 1) << "RepeatDelay 0 turns repeat off";
  // A modifier has no output of its own, so nothing is counted even with a repeat delay set.
  EXPECT_EQ(typedAfterHold(shift, 500, true), 0);
  EXPECT_TRUE(kb->ShiftState()) << "a held Shift latches once on its lift";
}

// Outputs come at 500, 550 and 600 milliseconds. The first uses up the latched Shift and types the
// capital, the next two are back at the normal level. With repeating characters switched on, the
// held letter repeats and opens no alternates.
TEST_F(PressTracker, ARepeatAfterALatchedShiftTypesTheShiftedValueOnce) {
  kb->SetRepeatCharacters(true);
  Tap(1, shift);
  Down(2, a);
  Advance(600);
  Up(2, a);
  EXPECT_EQ(memo->Text(), "Aaa");
  EXPECT_FALSE(kb->ShiftState());
}

// A modifier under a finger waits: "Shift on" is logged only when the second finger comes down,
// just before that key's ppPress. The taps do not use it up, so both give a capital, and it ends
// with its own finger.
TEST_F(PressTracker, AHeldShiftAppliesToTheKeysAnotherFingerTaps) {
  Down(1, shift);
  Tap(2, a);
  Tap(3, a);
  EXPECT_TRUE(kb->ShiftState()) << "shown while the finger holds it";
  Up(1, shift);
  EXPECT_FALSE(kb->ShiftState());
  Tap(4, a);
  EXPECT_EQ(memo->Text(), "AAa");
  // Shift stays on while it is held, and goes off with its finger.
  EXPECT_EQ(Take(), (std::vector<std::string>{"ppPress Shift", "Shift on", "ppPress a", "ppRelease a",
                                              "OnKey klShift A", "ppPress a", "ppRelease a", "OnKey klShift A",
                                              "ppRelease Shift", "Shift off", "ppPress a", "ppRelease a",
                                              "OnKey klNormal a"}));
}

TEST_F(PressTracker, AShiftTappedAloneLatchesAndAHeldAltGrChordsToo) {
  Tap(1, shift);
  EXPECT_TRUE(kb->ShiftState());
  Tap(2, a);
  Down(3, altGr);
  Tap(4, a);
  Up(3, altGr);
  EXPECT_FALSE(kb->AltGrState());
  // A Shift latched before the finger holds it goes off after the key.
  Tap(5, shift);
  // Putting a finger on a Shift that is already latched does not switch it off, because another
  // key is tapped before the lift. Two taps in a row would.
  Down(6, shift);
  Tap(7, b);
  Up(6, shift);
  Tap(8, b);
  // The literal is split because B and b are hexadecimal digits and would be read as part of the
  // escape before them.
  EXPECT_EQ(memo->Text(), "A\xE6" "Bb");
  EXPECT_FALSE(kb->ShiftState());
}

// Each press overlaps the next, as with fast thumbs. The order of the presses decides the text, so
// the b held by finger 4 comes before the A although it is lifted after it.
TEST_F(PressTracker, QuickTypingWithTwoThumbsKeepsEveryTapInTheOrderOfThePresses) {
  Down(1, a);
  Down(2, b);
  Up(1, a);
  Down(3, a);
  Up(2, b);
  Up(3, a);
  EXPECT_EQ(memo->Text(), "aba");
  // A key held under the first thumb while Shift comes down is typed
  // before it, at its own level.
  Down(4, b);
  Down(5, shift);
  Tap(6, a);
  Up(4, b);
  Up(5, shift);
  EXPECT_EQ(memo->Text(), "abab" "A");
  EXPECT_EQ(kb->Presses().PressCount(), 0);
}

// Rebuilding replaces the control that the finger rests on. The press must end at once, or the
// running repeat would work on a control that is gone.
TEST_F(PressTracker, KeysRebuiltUnderAHeldKeyEndItsPress) {
  Down(1, backspace);
  kb->ReCreateKeys();
  EXPECT_EQ(kb->Presses().PressCount(), 0);
  Advance(1000);
  // The late lift belongs to no press any more and has to be ignored. It is given by coordinates
  // within the keyboard.
  PointerUp(1, {10, 150});
  EXPECT_EQ(memo->Text(), "");
}

TEST_F(PressTracker, AHandlerThatFreesTheKeyboardInARepeatEndsTheHold) {
  // The first repeat, at 500 milliseconds, deletes the keyboard from inside its own call. Setting
  // the pointer to null lets the test see that the handler ran.
  kb->OnKey = [this](TObject*, TKey*, TKeyLevel, std::string) {
    delete kb;
    kb = nullptr;
  };
  Down(1, backspace);
  // Goes on for another 500 milliseconds after the deletion, so a repeat left running would be
  // noticed.
  Advance(1000);
  EXPECT_EQ(kb, nullptr);
  PointerUp(1, {10, 150});
}

// The captions of the open alternates, joined by spaces.
std::string Shown(const TTastora& keyboard) {
  TAlternatesPopup* popup = const_cast<TTastora&>(keyboard).Presses().Popup();
  // A word of its own for a closed popup, since an open one without cells would give an empty
  // string.
  if (popup == nullptr) return "(none)";
  std::string shown;
  for (int i = 0; i < popup->Count(); ++i) shown += (i > 0 ? " " : "") + popup->Cell(i).Caption();
  return shown;
}

TEST_F(PressTracker, ALongPressOpensTheAlternatesAndALiftOnOneTypesIt) {
  Down(1, a);
  // The alternates open at 400 milliseconds, before the repeat delay of 500 would be reached.
  Advance(399);
  EXPECT_EQ(Shown(*kb), "(none)");
  Advance(1);
  // The letters of a that Windows-1252 holds.
  EXPECT_EQ(Shown(*kb), "\xE0 \xE1 \xE2 \xE3 \xE4 \xE5 \xE6");
  TAlternatesPopup* popup = kb->Presses().Popup();
  EXPECT_LT(popup->Top() + popup->Height(), CentreOnScreen(*a->Control).y) << "above the key";
  // The finger passes over one cell to another, and the choice follows it instead of staying with
  // the first cell touched.
  PointerMove(1, CentreOnScreen(popup->Cell(3)));
  PointerMove(1, CentreOnScreen(popup->Cell(1)));
  EXPECT_EQ(popup->Selected(), 1);
  PointerUp(1, CentreOnScreen(popup->Cell(1)));
  EXPECT_EQ(Shown(*kb), "(none)");
  EXPECT_EQ(memo->Text(), "\xE1");
  // The press of the key is cancelled and the alternate goes out through OnKey in its place, so
  // the plain a is not typed as well.
  EXPECT_EQ(Take(), (std::vector<std::string>{"ppPress a", "ppHold a", "ppCancel a", "OnKey klNormal \xE1"}));
  // Lifted on the key itself, or with nothing chosen: nothing more.
  Down(2, a);
  Advance(400);
  Up(2, a);
  Down(3, a);
  Advance(400);
  PointerMove(3, CentreOnScreen(kb->Presses().Popup()->Cell(0)));
  // Below the keyboard and away from the popup: leaving the cells takes back the choice made on
  // the first of them.
  PointerMove(3, {5, 290});
  PointerUp(3, {5, 290});
  EXPECT_EQ(memo->Text(), "\xE1");
  EXPECT_EQ(kb->Presses().PressCount(), 0);
}

TEST_F(PressTracker, TheAlternatesFollowTheLevelTheLanguageAndTheKeysOwnList) {
  Tap(1, shift);
  Down(2, a);
  Advance(400);
  EXPECT_EQ(Shown(*kb), "\xC0 \xC1 \xC2 \xC3 \xC4 \xC5 \xC6");
  PointerUp(2, CentreOnScreen(kb->Presses().Popup()->Cell(0)));
  EXPECT_EQ(memo->Text(), "\xC0");
  EXPECT_FALSE(kb->ShiftState()) << "a latched Shift goes after the alternate, as after the key";
  // French letters first.
  kb->SetLanguage("fr");
  Down(3, a);
  Advance(400);
  // The three French letters move to the front and the others keep their earlier order behind
  // them.
  EXPECT_EQ(Shown(*kb), "\xE0 \xE2 \xE6 \xE1 \xE3 \xE4 \xE5");
  // Another finger closes them and types as ever.
  Tap(4, b);
  EXPECT_EQ(Shown(*kb), "(none)");
  Up(3, a);
  EXPECT_EQ(memo->Text(), "\xC0" "b");
  // A list on the key itself replaces the table, and an entry may be longer than one character, as
  // the second shows when it is typed.
  b->SetAlternates({"\xDF", "bb"});
  Down(5, b);
  Advance(400);
  EXPECT_EQ(Shown(*kb), "\xDF bb");
  PointerUp(5, CentreOnScreen(kb->Presses().Popup()->Cell(1)));
  EXPECT_EQ(memo->Text(), "\xC0" "bbb");
  // No alternates (the space bar repeats; a key without any): a plain press.
  kb->SetLongPressDelay(0);
  Down(6, a);
  Advance(1000);
  Up(6, a);
  // With the long press switched off, a whole second on the letter still types it once, on the
  // lift.
  EXPECT_EQ(memo->Text(), "\xC0" "bbba");
}

// The table is UTF-8 and knows no code page: it holds a letter such as U+0101 that Windows-1252
// lacks, and the popup tests above show only what the code page can hold.
TEST(Alternates, TheTableHoldsTheLettersMadeOfALetterAndTheLanguagesOwnFirst) {
  std::vector<std::string> a = LetterAlternates("a", "");
  // An assertion that ends the test, because the comparison after it reaches eight entries into
  // the list.
  ASSERT_GE(a.size(), 8u);
  EXPECT_EQ(std::vector<std::string>(a.begin(), a.begin() + 8),
            (std::vector<std::string>{"\u00E0", "\u00E1", "\u00E2", "\u00E3", "\u00E4", "\u00E5", "\u00E6",
                                      "\u0101"}));
  EXPECT_EQ(LetterAlternates("s", "de").front(), "\u00DF");
  EXPECT_EQ(LetterAlternates("l", "pl").front(), "\u0142");
  std::vector<std::string> o = LetterAlternates("o", "da");
  EXPECT_EQ(o.front(), "\u00F8");
  EXPECT_TRUE(LetterAlternates("\u0438", "").size() >= 1) << "Cyrillic i: short i";
  EXPECT_TRUE(LetterAlternates("1", "").empty());
  EXPECT_TRUE(IsAlternatesLanguage("fr"));
  EXPECT_FALSE(IsAlternatesLanguage("xx"));
}

// Writes down the strokes a keyboard sends, with their modifiers.
class TStrokeLog : public TKeyOutput {
 public:
  // Writes the text, or the virtual key's number when there is none, so Backspace appears as 8.
  // Ctrl is put in front first and Shift before that, which gives "Shift+Ctrl+B".
  void Send(TTastora&, const TKeyStroke& stroke) override {
    std::string line = stroke.Text.empty() ? std::to_string(stroke.VirtualKey) : stroke.Text;
    if (stroke.Modifiers.Contains(ssCtrl)) line = "Ctrl+" + line;
    if (stroke.Modifiers.Contains(ssShift)) line = "Shift+" + line;
    Lines.push_back(line);
  }
  std::vector<std::string> Lines;
};

TEST_F(PressTracker, ATappedCtrlLatchesForOneKeyLitAndAHeldOneForEveryTap) {
  TStrokeLog strokes;
  kb->SetOutput(&strokes);
  kb->SetHighlightColor(clFuchsia);
  Tap(1, ctrl);
  EXPECT_TRUE(kb->CtrlState());
  // The control's own font carries the highlight. The key's font keeps its colour, and the control
  // goes back to that once the latch is used up.
  EXPECT_EQ(ctrl->Control->Font().Color(), clFuchsia);
  Tap(2, a);
  EXPECT_FALSE(kb->CtrlState());
  EXPECT_EQ(ctrl->Control->Font().Color(), ctrl->Font().Color());
  Tap(3, a);
  // Tapped twice, Ctrl goes off again; held, it stays for every tap.
  Tap(4, ctrl);
  // The second tap switches the latch off again, so the next finger starts from a Ctrl that is
  // off.
  Tap(5, ctrl);
  Down(6, ctrl);
  Tap(7, a);
  Tap(8, backspace);
  Up(6, ctrl);
  // With Shift as well: both go with the key.
  Tap(9, ctrl);
  Tap(10, shift);
  Tap(11, b);
  // Five strokes for the five keys that are no modifiers. The second a comes without Ctrl, since
  // the first one used up the latch, while the held Ctrl covers both taps made under it.
  EXPECT_EQ(strokes.Lines, (std::vector<std::string>{"Ctrl+a", "a", "Ctrl+a", "Ctrl+8", "Shift+Ctrl+B"}));
  EXPECT_FALSE(kb->CtrlState());
  EXPECT_FALSE(kb->ShiftState());
  // A tapped Ctrl goes on after its ppRelease, a held one before the next key's ppPress. Ctrl
  // leaves the level alone, so OnKey still says klNormal, and when both are latched Shift goes off
  // before Ctrl.
  EXPECT_EQ(Take(), (std::vector<std::string>{
                        "ppPress Ctrl", "ppRelease Ctrl", "Ctrl on", "ppPress a", "ppRelease a", "OnKey klNormal a",
                        "Ctrl off", "ppPress a", "ppRelease a", "OnKey klNormal a", "ppPress Ctrl", "ppRelease Ctrl",
                        "Ctrl on", "ppPress Ctrl", "ppRelease Ctrl", "Ctrl off", "ppPress Ctrl", "Ctrl on",
                        "ppPress a", "ppRelease a", "OnKey klNormal a", "ppPress <-", "ppRelease <-",
                        "OnKey klNormal <-", "ppRelease Ctrl", "Ctrl off", "ppPress Ctrl", "ppRelease Ctrl",
                        "Ctrl on", "ppPress Shift", "ppRelease Shift", "Shift on", "ppPress b", "ppRelease b",
                        "OnKey klShift B", "Shift off", "Ctrl off"}));
  // The stroke log is a local and is destroyed before the fixture's keyboard, so it is taken out
  // first.
  kb->SetOutput(nullptr);
}

}  // namespace
