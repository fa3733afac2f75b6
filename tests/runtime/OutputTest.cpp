/*
 * Checks what a key press sends, first as window messages to the linked control and then as
 * strokes to an output that the application puts in its place. The fixture joins a keyboard and a
 * recording control through one shared log, so the order of handler calls and messages can be
 * compared as a single list. Some tests call DoLinkedControlAction for the sending alone, others
 * go through KeyClick, which adds OnKey before it and the release of a latched modifier after it.
 * KeyClick works on a key's control, so those tests call ReCreateKeys after adding their keys.
 * Later tests change or free the control, the output or the keyboard while a press is still being
 * sent.
 */
#include <gtest/gtest.h>

#include <string>

#include "tastora/runtime/keyboard/Tastora.h"
#include "support/RecordingControl.h"

using namespace tastora;
using tastora::testing::TLog;
using tastora::testing::TRecordingControl;

namespace {

// An empty list of messages means that the kind sends nothing, whatever values its key holds.
struct TOutputCase {
  TKeyType Kind;
  TLog Messages;
};

// What every kind sends for a key whose values are "xyz" at every level.
const TOutputCase kOutput[] = {
    {ktNormal, {"WM_CHAR 120 0", "WM_CHAR 121 0", "WM_CHAR 122 0"}},
    {ktShift, {}},
    {ktCapsLock, {}},
    {ktEscape, {"WM_KEYDOWN 27 0"}},
    {ktAltGr, {}},
    {ktEnter, {"WM_CHAR 13 0"}},
    {KtTab, {"WM_CHAR 9 0"}},
    {ktBackspace, {"WM_CHAR 8 0"}},
    {ktInsert, {"WM_KEYDOWN 45 0"}},
    {ktDelete, {"WM_KEYDOWN 46 0"}},
    {ktHome, {"WM_KEYDOWN 36 0"}},
    {ktEnd, {"WM_KEYDOWN 35 0"}},
    {ktPageUp, {"WM_KEYDOWN 33 0"}},
    {ktPageDown, {"WM_KEYDOWN 34 0"}},
    {ktLeft, {"WM_KEYDOWN 37 0"}},
    {ktRight, {"WM_KEYDOWN 39 0"}},
    {ktUp, {"WM_KEYDOWN 38 0"}},
    {ktDown, {"WM_KEYDOWN 40 0"}},
    {ktFunction, {}},
    {ktCtrl, {}},
    {ktPage, {}},
};
// A kind added to the enumeration without a row in the table stops the build here.
static_assert(std::size(kOutput) == kKeyTypeCount);

class Output : public ::testing::Test {
 protected:
  // The target is the last member, so it is destroyed first, while the keyboard still links to it.
  // The keyboard therefore has to drop the link by itself.
  Output() : target(nullptr, log) {
    keyboard.SetLinkedControl(&target);
    keyboard.OnKey = TKeyEvent::Function([this](TObject*, TKey*, TKeyLevel level, std::string value) {
      log.push_back("OnKey " + KeyLevelName(level) + " " + value);
    });
  }
  // The same value goes to every level, so a test that needs the levels to differ overwrites them
  // afterwards. The key has no control until ReCreateKeys runs, which is enough for
  // DoLinkedControlAction.
  TKey* Add(TKeyType kind, const std::string& value) {
    auto* key = new TKey(kind);
    // Values set after the kind: only the kind may count.
    for (int l = klNormal; l <= klAltGr; ++l) key->SetKeyValue(TKeyLevel(l), value);
    keyboard.Keys()->AddKey(key);
    return key;
  }

  // Declared before the target, which keeps a reference to it and so must be gone before the log
  // is.
  TLog log;
  TTastora keyboard{nullptr};
  TRecordingControl target;
};

TEST_F(Output, EveryKindSendsItsMessages) {
  for (const TOutputCase& c : kOutput) {
    SCOPED_TRACE(KeyTypeName(c.Kind));
    TKey* key = Add(c.Kind, "xyz");
    // Keys pile up in the keyboard from case to case, but the log starts afresh, so each
    // comparison sees the messages of its own key only.
    log.clear();
    keyboard.DoLinkedControlAction(key);
    EXPECT_EQ(log, c.Messages);
  }
}

// The letter is clicked once at each level. At the normal level its value is empty, so OnKey is
// the only entry; at the Shift level "Ab" gives 65 and 98. The latched Shift goes off after the
// last character, and so Escape reports the normal level again.
TEST_F(Output, ClickSendsBetweenOnKeyAndTheRelease) {
  TKey* letter = Add(ktNormal, "");
  letter->SetKeyValue(klShift, "Ab");
  TKey* shift = Add(ktShift, "");
  TKey* escape = Add(ktEscape, "e");
  keyboard.ReCreateKeys();
  keyboard.OnShiftStateChange = TShiftStateChange::Function([this](TObject*, bool on) {
    log.push_back(on ? "Shift True" : "Shift False");
  });
  keyboard.KeyClick(letter->Control);  // empty value: OnKey, nothing sent
  keyboard.KeyClick(shift->Control);
  keyboard.KeyClick(letter->Control);
  keyboard.KeyClick(escape->Control);
  TLog expected = {"OnKey klNormal ",    "Shift True",       "OnKey klShift Ab", "WM_CHAR 65 0",
                   "WM_CHAR 98 0",       "Shift False",      "OnKey klNormal e", "WM_KEYDOWN 27 0"};
  EXPECT_EQ(log, expected);
}

TEST_F(Output, HighBytesStayUnsigned) {
  TKey* key = Add(ktNormal, "\xE4\xFF\x80");
  keyboard.DoLinkedControlAction(key);
  // As signed characters the three bytes would arrive as -28, -1 and -128.
  TLog expected = {"WM_CHAR 228 0", "WM_CHAR 255 0", "WM_CHAR 128 0"};
  EXPECT_EQ(log, expected);
}

TEST_F(Output, WithoutALinkedControlNothingIsSentAndTheClickGoesOn) {
  keyboard.SetLinkedControl(nullptr);
  TKey* letter = Add(ktNormal, "a");
  TKey* altGr = Add(ktAltGr, "");
  keyboard.ReCreateKeys();
  keyboard.KeyClick(altGr->Control);
  keyboard.KeyClick(letter->Control);
  // The AltGr key itself calls no OnKey. The letter is read at the AltGr level, and the latch is
  // released after the click even though nothing could be sent.
  EXPECT_EQ(log, TLog{"OnKey klAltGr a"});
  EXPECT_FALSE(keyboard.AltGrState());
}

TEST_F(Output, SendingStopsWhenTheLinkIsDroppedMidValue) {
  TKey* key = Add(ktNormal, "abc");
  // The handler runs inside the sending of the first character. The link has to be looked up again
  // for the second, because a pointer fetched once before the loop would let b and c through.
  target.OnMessage = TMethod<TMessage&>::Function([this](TMessage&) { keyboard.SetLinkedControl(nullptr); });
  keyboard.DoLinkedControlAction(key);
  EXPECT_EQ(log, TLog{"WM_CHAR 97 0"});
}

TEST_F(Output, EachCharacterGoesToTheControlLinkedAtThatMoment) {
  TLog second;
  TRecordingControl other(nullptr, second);
  TKey* key = Add(ktNormal, "abc");
  // The handler belongs to the first control alone, so it runs once, for the a; b and c then go
  // straight to the other control and its own log.
  target.OnMessage = TMethod<TMessage&>::Function([&](TMessage&) { keyboard.SetLinkedControl(&other); });
  keyboard.DoLinkedControlAction(key);
  EXPECT_EQ(log, TLog{"WM_CHAR 97 0"});
  TLog expected = {"WM_CHAR 98 0", "WM_CHAR 99 0"};
  EXPECT_EQ(second, expected);
}

TEST_F(Output, LinkedControlDestroyedWhileTypingIsNotSentTo) {
  // On the heap, because its own message handler deletes it.
  auto* doomed = new TRecordingControl(nullptr, log);
  keyboard.SetLinkedControl(doomed);
  TKey* key = Add(ktNormal, "ab");
  doomed->OnMessage = TMethod<TMessage&>::Function([&](TMessage&) { delete doomed; });
  keyboard.DoLinkedControlAction(key);
  EXPECT_EQ(log, TLog{"WM_CHAR 97 0"});
  // Destroying the control cleared the link, so no dangling pointer is left for the next press.
  EXPECT_EQ(keyboard.LinkedControl(), nullptr);
}

// An output of the application's: writes down each stroke.
class TRecordingOutput : public TKeyOutput {
 public:
  // Keeps a reference, so the log must outlive the output.
  explicit TRecordingOutput(TLog& log) : FLog(log) {}
  // A stroke reads like "stroke ktLeft '' 37+Shift": kind, text, virtual key, then Shift and Ctrl
  // if they are set. Other modifiers are not written down.
  void Send(TTastora&, const TKeyStroke& stroke) override {
    std::string modifiers = std::string(stroke.Modifiers.Contains(ssShift) ? "+Shift" : "") +
                            (stroke.Modifiers.Contains(ssCtrl) ? "+Ctrl" : "");
    FLog.push_back("stroke " + KeyTypeName(stroke.Kind) + " '" + stroke.Text + "' " +
                   std::to_string(stroke.VirtualKey) + modifiers);
  }

 private:
  TLog& FLog;
};

TEST_F(Output, AnOutputOfTheApplicationsTakesThePressesInsteadOfTheLinkedControl) {
  TRecordingOutput output(log);
  keyboard.SetOutput(&output);
  TKey* letter = Add(ktNormal, "");
  // Three different values, so the text of a stroke tells which level it was taken from.
  letter->SetKeyValue(klNormal, "a");
  letter->SetKeyValue(klShift, "A");
  letter->SetKeyValue(klAltGr, "\xE6");
  TKey* shift = Add(ktShift, "");
  TKey* caps = Add(ktCapsLock, "");
  TKey* altGr = Add(ktAltGr, "");
  TKey* left = Add(ktLeft, "x");
  TKey* enter = Add(ktEnter, "x");
  TKey* function = Add(ktFunction, "F1");
  keyboard.ReCreateKeys();
  keyboard.OnShiftStateChange = TShiftStateChange::Function([this](TObject*, bool on) {
    log.push_back(on ? "Shift True" : "Shift False");
  });
  // Caps Lock is clicked eighth and never switched off, so the last four keys report klShift but
  // carry no Shift modifier. A latched Shift does set the modifier, as the +Shift on 37 shows.
  // Keys other than letters send an empty text although they hold a value.
  for (TKey* key : {letter, shift, letter, shift, left, altGr, letter, caps, letter, left, enter, function})
    keyboard.KeyClick(key->Control);
  // A latched Shift goes with the keys it shifts, Caps Lock does not; the
  // characters come at their level, unconverted, and the stroke comes
  // between OnKey and the release.
  TLog expected = {"OnKey klNormal a",   "stroke ktNormal 'a' 0",
                   "Shift True",         "OnKey klShift A",
                   "stroke ktNormal 'A' 0+Shift", "Shift False",
                   "Shift True",         "OnKey klShift x",
                   "stroke ktLeft '' 37+Shift",   "Shift False",
                   "OnKey klAltGr \xE6", "stroke ktNormal '\xE6' 0",
                   "Shift True",         "OnKey klShift A",
                   "stroke ktNormal 'A' 0",       "OnKey klShift x",
                   "stroke ktLeft '' 37",         "OnKey klShift x",
                   "stroke ktEnter '' 13",        "OnKey klShift F1",
                   "stroke ktFunction '' 0"};
  EXPECT_EQ(log, expected);
}

TEST_F(Output, FreeingTheOutputReturnsToTheLinkedControl) {
  TKey* key = Add(ktNormal, "a");
  {
    // The inner block ends the output's life while the keyboard goes on, and nobody calls
    // SetOutput(nullptr).
    TRecordingOutput output(log);
    keyboard.SetOutput(&output);
    keyboard.DoLinkedControlAction(key);
  }
  EXPECT_EQ(keyboard.Output(), nullptr);
  keyboard.DoLinkedControlAction(key);
  TLog expected = {"stroke ktNormal 'a' 0", "WM_CHAR 97 0"};
  EXPECT_EQ(log, expected);
}

TEST_F(Output, AnOutputMayFreeTheKeyboard) {
  auto* doomed = new TTastora(nullptr);
  TKey* key = new TKey(ktNormal);
  key->SetKeyValue(klNormal, "a");
  doomed->Keys()->AddKey(key);
  doomed->ReCreateKeys();
  TRecordingOutput output(log);
  // Passes the stroke on first and then deletes the keyboard. KeyClick is still on the stack at
  // that moment, so it may not touch a member of the keyboard once Send has returned.
  struct TFreeing : TKeyOutput {
    TRecordingOutput& Inner;
    explicit TFreeing(TRecordingOutput& inner) : Inner(inner) {}
    void Send(TTastora& k, const TKeyStroke& s) override {
      Inner.Send(k, s);
      delete &k;
    }
  } freeing(output);
  doomed->SetOutput(&freeing);
  doomed->KeyClick(key->Control);
  EXPECT_EQ(log, TLog{"stroke ktNormal 'a' 0"});
}

}  // namespace
