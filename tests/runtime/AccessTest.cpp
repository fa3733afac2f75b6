// Typing without a precise tap, on a clock of the test's own: switch
// scanning with one switch and with two, dwell clicking, slow keys and
// bounce keys.

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "tastora/platform/controls/Memo.h"
#include "tastora/platform/forms/Form.h"
#include "tastora/platform/forms/SwitchScanner.h"
#include "tastora/platform/forms/Timer.h"
#include "tastora/platform/input/Mouse.h"
#include "tastora/runtime/keyboard/SpeechDispatcher.h"
#include "tastora/runtime/keyboard/Tastora.h"
#include "support/TestClock.h"
#include "tastora/runtime/layouts/ShippedLayouts.h"

using namespace tastora;

namespace {

class Access : public ::testing::Test {
 protected:
  // Two rows: a b c over Shift d, and a Backspace one row lower.
  void SetUp() override {
    form.SetBounds(0, 0, 800, 400);
    memo = new TMemo(&form);
    memo->SetParent(&form);
    memo->SetBounds(0, 0, 800, 100);
    kb = new TTastora(&form);
    kb->SetParent(&form);
    kb->SetBounds(0, 100, 800, 300);
    a = AddKey(ktNormal, "a", 0, 0);
    b = AddKey(ktNormal, "b", 8, 0);
    c = AddKey(ktNormal, "c", 16, 0);
    shift = AddKey(ktShift, "Shift", 0, 8);
    d = AddKey(ktNormal, "d", 8, 8);
    backspace = AddKey(ktBackspace, "<-", 4, 16);
    kb->ReCreateKeys();
    kb->ResizeKeyboard();
    kb->SetLinkedControl(memo);
    form.Show();
  }

  TKey* AddKey(TKeyType kind, const std::string& caption, int left, int top) {
    auto* key = new TKey(kind);
    key->SetKeyCaption(klNormal, caption);
    key->SetKeyCaption(klShift, caption == "a" ? "A" : caption);
    key->SetKeyValue(klNormal, caption);
    key->SetKeyValue(klShift, caption == "a" ? "A" : caption);
    key->SetLeft(left);
    key->SetTop(top);
    kb->Keys()->AddKey(key);
    return key;
  }

  void Advance(int64_t ms) { clock.Advance(ms); }
  // The captions of the keys that scanning lights.
  std::string Lit() const {
    std::string lit;
    for (TKey* key : *kb->Keys())
      if (kb->Scanner().Highlights(key)) lit += (lit.empty() ? "" : " ") + key->GetKeyCaption(klNormal);
    return lit;
  }
  static TPoint At(TKey* key) { return CentreOnScreen(*key->Control); }

  TTestClock clock;
  TForm form{nullptr};
  TMemo* memo = nullptr;
  TTastora* kb = nullptr;
  TKey *a, *b, *c, *shift, *d, *backspace;
};

TEST_F(Access, RowsFollowTheKeysPositionsWhateverTheirOrder) {
  // A key a little lower than its row's first still belongs to it; hidden
  // and disabled keys are not scanned.
  TKeyCollection keys;
  auto add = [&](const char* caption, int left, int top, bool shown = true) {
    auto* key = new TKey(ktNormal);
    key->SetKeyCaption(klNormal, caption);
    key->SetLeft(left);
    key->SetTop(top);
    key->SetVisible(shown);
    keys.AddKey(key);
  };
  add("z", 8, 9);
  add("w", 8, 2);
  add("q", 0, 0);
  add("hidden", 16, 0, false);
  add("x", 0, 8);
  add("space", 0, 16);
  std::vector<std::string> rows;
  for (const auto& row : ScanRows(keys)) {
    std::string names;
    for (TKey* key : row) names += (names.empty() ? "" : " ") + key->GetKeyCaption(klNormal);
    rows.push_back(names);
  }
  EXPECT_EQ(rows, (std::vector<std::string>{"q w", "x z", "space"}));
}

TEST_F(Access, EveryShippedLayoutScansEachKeyOnceTopToBottomLeftToRight) {
  for (const char* name : {"us-qwerty", "de-qwertz", "fr-azerty", "numeric-keypad"}) {
    SCOPED_TRACE(name);
    TTastora keyboard(nullptr);
    LoadShippedLayout(keyboard, name);
    std::set<TKey*> seen;
    int lastTop = -1;
    for (const auto& row : ScanRows(*keyboard.Keys())) {
      ASSERT_FALSE(row.empty());
      EXPECT_GT(row.front()->Top(), lastTop);
      lastTop = row.front()->Top();
      for (size_t i = 0; i < row.size(); ++i) {
        EXPECT_TRUE(seen.insert(row[i]).second);
        if (i > 0) {
          EXPECT_GT(row[i]->Left(), row[i - 1]->Left());
        }
      }
    }
    size_t shown = 0;
    for (TKey* key : *keyboard.Keys()) shown += key->Visible() && key->Enabled();
    EXPECT_EQ(seen.size(), shown);
  }
}

TEST_F(Access, OneSwitchPicksARowThenAKeyAsTheHighlightMovesOnTime) {
  kb->SetScanMode(smRowColumn);
  EXPECT_EQ(Lit(), "");
  EXPECT_TRUE(kb->ScanKeyDown(VK_SPACE));
  EXPECT_EQ(Lit(), "a b c");
  Advance(999);
  EXPECT_EQ(Lit(), "a b c");
  Advance(1);
  EXPECT_EQ(Lit(), "Shift d");
  kb->ScanKeyDown(VK_RETURN);
  EXPECT_EQ(Lit(), "Shift");
  Advance(1000);
  EXPECT_EQ(Lit(), "d");
  kb->ScanKeyDown(VK_SPACE);
  EXPECT_EQ(memo->Text(), "d");
  // The key stays lit through the pause, and a switch then does nothing.
  EXPECT_EQ(Lit(), "d");
  kb->ScanKeyDown(VK_SPACE);
  Advance(499);
  EXPECT_EQ(memo->Text(), "d");
  Advance(1);
  EXPECT_EQ(Lit(), "a b c");
  // Shift latches through the scanning as through a tap.
  Advance(1000);
  kb->ScanKeyDown(VK_SPACE);
  kb->ScanKeyDown(VK_SPACE);
  Advance(500);
  kb->ScanKeyDown(VK_SPACE);
  kb->ScanKeyDown(VK_SPACE);
  EXPECT_EQ(memo->Text(), "dA");
  EXPECT_FALSE(kb->ShiftState());
  // Other keys are no switches: they go on to the form.
  EXPECT_FALSE(kb->ScanKeyDown('A'));
}

TEST_F(Access, AfterARowsLastKeyTheRowItselfIsTheWayBackOut) {
  kb->SetScanMode(smRowColumn);
  kb->ScanKeyDown(VK_RETURN);
  kb->ScanKeyDown(VK_RETURN);
  EXPECT_EQ(Lit(), "a");
  Advance(3000);
  EXPECT_EQ(Lit(), "a b c");
  EXPECT_EQ(kb->Scanner().Column(), 3);
  kb->ScanKeyDown(VK_RETURN);
  EXPECT_EQ(kb->Scanner().Column(), -1);
  Advance(1000);
  EXPECT_EQ(Lit(), "Shift d");
  EXPECT_EQ(memo->Text(), "");
}

TEST_F(Access, ScanningStopsAfterItsCyclesWithoutAChoice) {
  kb->SetScanMode(smRowColumn);
  kb->SetScanCycles(2);
  kb->ScanKeyDown(VK_RETURN);
  // Three rows a round, two rounds.
  Advance(5999);
  EXPECT_TRUE(kb->Scanner().Scanning());
  Advance(1);
  EXPECT_FALSE(kb->Scanner().Scanning());
  EXPECT_EQ(Lit(), "");
  // Inside a row the rounds lead back out to the rows instead.
  kb->ScanKeyDown(VK_RETURN);
  kb->ScanKeyDown(VK_RETURN);
  Advance(8000);
  EXPECT_EQ(kb->Scanner().Column(), -1);
  EXPECT_EQ(kb->Scanner().Row(), 0);
}

TEST_F(Access, TwoSwitchesStepAndPickWithNothingMovingByItself) {
  kb->SetScanMode(smStep);
  kb->ScanKeyDown(VK_SPACE);
  Advance(10000);
  EXPECT_EQ(Lit(), "a b c");
  kb->ScanKeyDown(VK_SPACE);
  kb->ScanKeyDown(VK_SPACE);
  EXPECT_EQ(Lit(), "<-");
  kb->ScanKeyDown(VK_SPACE);
  EXPECT_EQ(Lit(), "a b c");
  kb->ScanKeyDown(VK_RETURN);
  kb->ScanKeyDown(VK_SPACE);
  kb->ScanKeyDown(VK_RETURN);
  EXPECT_EQ(memo->Text(), "b");
  // Straight back at the first row: no pause between two switches.
  EXPECT_EQ(Lit(), "a b c");
}

TEST_F(Access, WhileScanningAPressAnywhereIsTheSwitchAndTypesNoKeyOfItsOwn) {
  memo->SetText("xy");
  memo->SetSelStart(2);
  kb->SetScanMode(smRowColumn);
  ::tastora::Tap(*c->Control);
  EXPECT_EQ(Lit(), "a b c");
  Advance(2000);
  EXPECT_EQ(Lit(), "<-");
  // A press between the keys is the switch too.
  TPoint gap{At(c).x, At(backspace).y};
  EXPECT_EQ(Press(gap), kb);
  Release(gap);
  EXPECT_EQ(kb->Scanner().Column(), 0);
  ::tastora::Tap(*a->Control);
  EXPECT_EQ(memo->Text(), "x");
  kb->SetScanMode(smNone);
  EXPECT_FALSE(kb->Scanner().Scanning());
  ::tastora::Tap(*c->Control);
  EXPECT_EQ(memo->Text(), "xc");
}

TEST_F(Access, APointerRestingOnAKeyTypesItOnceAfterTheDwellTime) {
  kb->SetDwellClicking(true);
  MoveTo(At(a));
  Advance(400);
  EXPECT_DOUBLE_EQ(kb->Dwell().Progress(a), 0.5);
  EXPECT_EQ(kb->Dwell().Progress(b), 0);
  Advance(400);
  EXPECT_EQ(memo->Text(), "a");
  // Resting on: no second click until the pointer has left the key.
  MoveTo({At(a).x + 1, At(a).y});
  Advance(2000);
  EXPECT_EQ(memo->Text(), "a");
  MoveTo(At(b));
  Advance(300);
  // Moving off before the time is up types nothing.
  MoveTo(At(a));
  Advance(799);
  EXPECT_EQ(memo->Text(), "a");
  Advance(1);
  EXPECT_EQ(memo->Text(), "aa");
  // A pointer that leaves the keyboard for the memo clicks nothing.
  MoveTo(At(c));
  Advance(100);
  MoveTo(CentreOnScreen(*memo));
  Advance(2000);
  EXPECT_EQ(memo->Text(), "aa");
}

TEST_F(Access, SlowKeysTypeOnlyKeysHeldLongEnoughAndRepeatFromThen) {
  kb->SetSlowKeysDelay(300);
  ::tastora::Tap(*a->Control);
  EXPECT_EQ(memo->Text(), "");
  Press(At(a));
  Advance(300);
  Release(At(a));
  EXPECT_EQ(memo->Text(), "a");
  Press(At(backspace));
  Advance(300 + 499);
  EXPECT_EQ(memo->Text(), "a");
  Advance(1);
  EXPECT_EQ(memo->Text(), "");
  Release(At(backspace));
}

TEST_F(Access, BounceKeysIgnoreTheSameKeyStruckAgainTooSoon) {
  kb->SetBounceKeysDelay(200);
  ::tastora::Tap(*a->Control);
  Advance(150);
  ::tastora::Tap(*a->Control);
  EXPECT_EQ(memo->Text(), "a");
  Advance(50);
  ::tastora::Tap(*a->Control);
  // Another key is no bounce.
  ::tastora::Tap(*b->Control);
  EXPECT_EQ(memo->Text(), "aab");
}

}  // namespace

namespace {

// The keyboard as one control of a window that is scanned as a whole.
class WindowAccess : public Access {
 protected:
  void SetUp() override {
    Access::SetUp();
    TScanSettings settings;
    settings.Mode = smRowColumn;
    SetScanSettings(settings);
    kb->SetScanMode(smRowColumn);
    form.Scanner().SetHome(kb);
  }
  void TearDown() override { SetScanSettings({}); }
};

TEST_F(WindowAccess, TheFirstSwitchEntersTheKeyboardWhoseWayOutLeadsToTheWindow) {
  EXPECT_TRUE(form.KeyDown(VK_SPACE));
  EXPECT_EQ(form.Scanner().Inside(), kb);
  EXPECT_EQ(Lit(), "a b c");
  form.KeyDown(VK_SPACE);
  form.KeyDown(VK_SPACE);
  EXPECT_EQ(memo->Text(), "a");
  // After the pause the rows start again, and after the last row the whole
  // keyboard is lit: the way out.
  Advance(500 + 3000);
  EXPECT_EQ(kb->Scanner().Row(), 3);
  EXPECT_EQ(Lit(), "a b c Shift d <-");
  form.KeyDown(VK_SPACE);
  EXPECT_FALSE(kb->Scanner().Scanning());
  EXPECT_EQ(form.Scanner().Inside(), nullptr);
  EXPECT_EQ(form.Scanner().Lit(), kb);
  Advance(1000);
  EXPECT_EQ(form.Scanner().Lit(), memo);
  // A press on the keyboard is a switch of the window's scanning too: it
  // holds the memo.
  Press(At(d));
  Release(At(d));
  EXPECT_EQ(form.Scanner().Inside(), memo);
  EXPECT_EQ(memo->Text(), "a");
}

TEST_F(WindowAccess, RoundsWithoutAChoiceInTheKeyboardGoBackOutToTheWindow) {
  kb->SetScanCycles(2);
  form.KeyDown(VK_RETURN);
  // Three rows and the way out a round, two rounds.
  Advance(7999);
  EXPECT_EQ(form.Scanner().Inside(), kb);
  Advance(1);
  EXPECT_FALSE(kb->Scanner().Scanning());
  EXPECT_EQ(form.Scanner().Lit(), kb);
  EXPECT_TRUE(form.Scanner().Scanning());
  // Picking the keyboard again enters it at its first row.
  form.KeyDown(VK_RETURN);
  EXPECT_EQ(Lit(), "a b c");
}

}  // namespace

namespace {

// Writes down what the keyboard says: "char X" or "text WORDS".
class TNotedSpeaker : public TKeySpeaker {
 public:
  void SpeakCharacter(const std::string& character) override { Said.push_back("char " + character); }
  void SpeakText(const std::string& text) override { Said.push_back("text " + text); }
  std::vector<std::string> Said;
};

TEST_F(Access, SpokenFeedbackSaysEachTypedKeyAndEachModifierATapSwitches) {
  TNotedSpeaker speaker;
  kb->SetSpeaker(&speaker);
  for (TKey* key : {a, shift, a, backspace, shift, shift}) kb->KeyClick(key->Control);
  // The Shift that a typed key releases is not announced: the letter says
  // it.
  EXPECT_EQ(speaker.Said, (std::vector<std::string>{"char a", "text Shift on", "char A", "text Backspace",
                                                    "text Shift on", "text Shift off"}));
  EXPECT_EQ(memo->Text(), "a");
  // A value of several characters is said as words; a speaker freed
  // leaves the keyboard silent.
  d->SetKeyValue(klNormal, "dd");
  kb->KeyClick(d->Control);
  EXPECT_EQ(speaker.Said.back(), "text dd");
  {
    TNotedSpeaker gone;
    kb->SetSpeaker(&gone);
  }
  kb->KeyClick(a->Control);
  EXPECT_EQ(kb->Speaker(), nullptr);
  EXPECT_EQ(memo->Text(), "adda");
}

TEST(SpeechDispatcher, WithoutASpeechServerItSaysWhyAndSpeaksNothing) {
  // No server listens on this address.
  const char* old = std::getenv("SPEECHD_ADDRESS");
  std::string saved = old != nullptr ? old : "";
  setenv("SPEECHD_ADDRESS", "unix_socket:/nonexistent/tastora-test/speechd.sock", 1);
  {
    // Nor is one started.
    TSpeechDispatcher speech(false);
    EXPECT_FALSE(speech.Connected());
    EXPECT_NE(speech.Failure().find("/nonexistent/tastora-test/speechd.sock"), std::string::npos) << speech.Failure();
    speech.SpeakCharacter("a");
    speech.SpeakText("Backspace");
  }
  if (old != nullptr) setenv("SPEECHD_ADDRESS", saved.c_str(), 1);
  else unsetenv("SPEECHD_ADDRESS");
}

}  // namespace
