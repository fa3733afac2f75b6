/*
 * Tests for the on-screen keyboard TTastora: its defaults, how it builds and scales key controls,
 * and who owns what. Keys live in a TKeyCollection, and adding one creates no control. The
 * controls come later, from ReCreateKeys, SetKeys or Loaded, and are owned by the keyboard as
 * components. ReCreateKeys alone places them unscaled, while SetKeys, Loaded and a resize fit them
 * to the keyboard. Most tests therefore add keys first, trigger a build, then check the links in
 * both directions. The rest cover the linked control, which the keyboard refers to but does not
 * own.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tastora/platform/controls/Panel.h"
#include "tastora/platform/controls/Shape.h"
#include "tastora/runtime/keyboard/Tastora.h"

using namespace tastora;

namespace {

// Counts live instances, to prove what destruction frees.
template <class Base>
class TCounted : public Base {
 public:
  explicit TCounted(TComponent* owner) : Base(owner) { ++Live; }
  ~TCounted() override { --Live; }
  // One counter per Base, shared by all tests in the process, so a test that uses it sets it to 0
  // first.
  static inline int Live = 0;
};

class TCountedKey : public TKey {
 public:
  TCountedKey() : TKey(ktNormal) { ++Live; }
  ~TCountedKey() override { --Live; }
  static inline int Live = 0;
};

// Numbering goes on from the present count, so a second call extends the row instead of
// overlapping it: after three keys, the next has i = 3, Left 24 and the captions "d" and "D". No
// controls are built here.
void AddKeys(TTastora& keyboard, int count) {
  int first = keyboard.Keys()->GetCount();
  for (int i = first; i < first + count; ++i) {
    auto* key = new TKey(ktNormal);
    key->SetLeft(i * 8);
    // Letters wrap after 26 keys, so captions are not unique in larger sets: key 26 is "a" again.
    key->SetKeyCaption(klNormal, std::string(1, static_cast<char>('a' + i % 26)));
    key->SetKeyCaption(klShift, std::string(1, static_cast<char>('A' + i % 26)));
    keyboard.Keys()->AddKey(key);
  }
}

// Counts owned components rather than child controls, so controls left over from an earlier build
// would show up here.
int KeyControlCount(const TTastora& keyboard) {
  int n = 0;
  for (int i = 0; i < keyboard.ComponentCount(); ++i) n += Is<TKeyControl>(keyboard.Components(i));
  return n;
}

// Every key has one control, owned by and placed on the keyboard, linked
// both ways, whose click goes to the keyboard.
void ExpectControlsBuilt(TTastora& keyboard) {
  // The loop below starts from the keys and would miss stale controls; this count catches them. A
  // failed ASSERT leaves only this helper, and the calling test goes on.
  ASSERT_EQ(KeyControlCount(keyboard), keyboard.Keys()->GetCount());
  for (TKey* key : *keyboard.Keys()) {
    ASSERT_NE(key->Control, nullptr);
    EXPECT_EQ(key->Control->Key, key);
    EXPECT_EQ(key->Control->Owner(), &keyboard);
    EXPECT_EQ(key->Control->Parent(), &keyboard);
    EXPECT_EQ(key->Control->OnClick, TASTORA_METHOD(&keyboard, TTastora, KeyClick));
  }
}

TEST(Tastora, DefaultsOfAKeyboardCreatedByCode) {
  TTastora keyboard(nullptr);
  EXPECT_EQ(keyboard.Width(), 400);
  EXPECT_EQ(keyboard.Height(), 80);
  EXPECT_EQ(keyboard.BevelOuter(), bvNone);
  EXPECT_EQ(keyboard.BevelInner(), bvNone);
  EXPECT_EQ(keyboard.HighlightColor(), 255);
  EXPECT_FALSE(keyboard.ShiftState());
  EXPECT_FALSE(keyboard.CapsState());
  EXPECT_FALSE(keyboard.AltGrState());
  EXPECT_EQ(keyboard.KeyLevel(), klNormal);
  EXPECT_EQ(keyboard.CharCase(), ecNormal);
  EXPECT_FALSE(keyboard.BeepOnKeyPressed());
  EXPECT_EQ(keyboard.LinkedControl(), nullptr);
  ASSERT_NE(keyboard.Keys(), nullptr);
  EXPECT_EQ(keyboard.Keys()->GetCount(), 0);
  EXPECT_EQ(keyboard.ComponentCount(), 0);
  EXPECT_EQ(keyboard.ControlCount(), 0);
  EXPECT_EQ(keyboard.Color(), clBtnFace);
  EXPECT_EQ(keyboard.ClientWidth(), 400);  // no bevel, no border
}

TEST(Tastora, ReCreateKeysBuildsOneControlPerKeyUnscaled) {
  TTastora keyboard(nullptr);
  AddKeys(keyboard, 3);
  keyboard.ReCreateKeys();
  ExpectControlsBuilt(keyboard);

  AddKeys(keyboard, 1);
  keyboard.ReCreateKeys();
  ExpectControlsBuilt(keyboard);
  // The second build replaces the first: 4 controls, where piling up would give 3 + 4 = 7.
  EXPECT_EQ(KeyControlCount(keyboard), 4);
  for (int i = 0; i < 4; ++i) {
    TKeyControl* c = keyboard.Keys()->GetItem(i)->Control;
    // AddKeys spaces keys 8 apart and an unscaled control sits at four times that, so key 3 goes
    // from 24 to 96.
    EXPECT_EQ(c->Left(), i * 32);
    EXPECT_EQ(c->Width(), 32);
    EXPECT_EQ(c->Height(), 32);
  }
  EXPECT_EQ(keyboard.Keys()->GetItem(1)->Control->Caption(), "b");
}

TEST(Tastora, CreateControlsShowsTheNormalCaptionWhateverTheState) {
  TTastora keyboard(nullptr);
  AddKeys(keyboard, 2);
  keyboard.ReCreateKeys();
  keyboard.SetShiftState();
  EXPECT_EQ(keyboard.Keys()->GetItem(0)->Control->Caption(), "A");
  keyboard.ReCreateKeys();
  // The rebuild resets the captions but not the state, so the two disagree from here on.
  EXPECT_TRUE(keyboard.ShiftState());
  EXPECT_EQ(keyboard.Keys()->GetItem(0)->Control->Caption(), "a");
}

TEST(Tastora, FreeAllControlsLeavesComponentsOfOtherClasses) {
  TTastora keyboard(nullptr);
  auto* shape = new TShape(&keyboard);
  AddKeys(keyboard, 3);
  keyboard.ReCreateKeys();
  auto* panel = new TPanel(&keyboard);
  keyboard.ReCreateKeys();  // rebuilds between the others
  // Shape, panel and three controls; the rebuild has freed the first three, or there would be 8.
  ASSERT_EQ(keyboard.ComponentCount(), 5);

  keyboard.FreeAllControls();
  ASSERT_EQ(keyboard.ComponentCount(), 2);
  EXPECT_EQ(keyboard.Components(0), shape);
  EXPECT_EQ(keyboard.Components(1), panel);
  EXPECT_EQ(KeyControlCount(keyboard), 0);
  EXPECT_EQ(keyboard.ControlCount(), 0);  // shape and panel have no parent
}

TEST(Tastora, SetKeysWithItsOwnCollectionRebuildsAndRescales) {
  TTastora keyboard(nullptr);
  AddKeys(keyboard, 10);
  keyboard.ReCreateKeys();
  TKeyControl* before = keyboard.Keys()->GetItem(0)->Control;
  TKeyCollection* own = keyboard.Keys();

  // The collection passed in is the one already held, so it has to survive the call along with its
  // keys.
  keyboard.SetKeys(own);
  EXPECT_EQ(keyboard.Keys(), own);
  ExpectControlsBuilt(keyboard);
  EXPECT_EQ(KeyControlCount(keyboard), 10);
  (void)before;  // freed; the new control is another object
  // Ten standard keys in a row on 400 x 80: 38 pixels wide, 72 high.
  EXPECT_EQ(keyboard.Keys()->GetItem(1)->Control->Left(), 38);
  // Ten keys of 38 take 380 of the 400 pixels; unscaled they would be 32 wide.
  EXPECT_EQ(keyboard.Keys()->GetItem(1)->Control->Width(), 38);
  EXPECT_EQ(keyboard.Keys()->GetItem(1)->Control->Height(), 72);
}

TEST(Tastora, SetKeysWithAnotherCollectionHandsItOver) {
  TTastora keyboard(nullptr);
  TKeyCollection* old = keyboard.Keys();
  auto* given = new TKeyCollection();
  given->AddKey(new TKey(ktNormal));
  keyboard.SetKeys(given);
  EXPECT_EQ(keyboard.Keys(), given);
  ExpectControlsBuilt(keyboard);
  delete old;  // the one held before goes back to the caller
}

TEST(Tastora, LinkedControlIsNeverTheKeyboardItself) {
  TTastora keyboard(nullptr);
  TPanel other(nullptr);
  keyboard.SetLinkedControl(&keyboard);
  EXPECT_EQ(keyboard.LinkedControl(), nullptr);
  keyboard.SetLinkedControl(&other);
  EXPECT_EQ(keyboard.LinkedControl(), &other);
  // Linking to itself also clears an existing link; it is not merely ignored.
  keyboard.SetLinkedControl(&keyboard);
  EXPECT_EQ(keyboard.LinkedControl(), nullptr);
}

TEST(Tastora, LinkIsDroppedWhenTheLinkedControlIsDestroyed) {
  // Owned elsewhere, owned by the same form, and owned by nobody.
  TComponent form(nullptr);
  // Declared after its owner, so it is destroyed first and leaves the form's list. In the other
  // order the form would delete an object on the stack.
  TTastora keyboard(&form);
  for (TComponent* owner : {static_cast<TComponent*>(&form), static_cast<TComponent*>(nullptr)}) {
    auto* edit = new TPanel(owner);
    keyboard.SetLinkedControl(edit);
    delete edit;
    EXPECT_EQ(keyboard.LinkedControl(), nullptr);
  }
  // A keyboard destroyed first leaves the control nothing to call back.
  auto* edit = new TPanel(nullptr);
  {
    TTastora shortLived(nullptr);
    shortLived.SetLinkedControl(edit);
  }
  delete edit;
}

TEST(Tastora, LinkedControlFreedByItsOwnerIsDropped) {
  auto* form = new TComponent(nullptr);
  auto* edit = new TPanel(form);
  TTastora keyboard(nullptr);
  keyboard.SetLinkedControl(edit);
  // Frees edit as well, so the test must not delete it itself.
  delete form;
  EXPECT_EQ(keyboard.LinkedControl(), nullptr);
}

TEST(Tastora, LoadedClearsTheCaptionAndBuildsScaledControls) {
  TTastora keyboard(nullptr);
  keyboard.BeginLoading();
  keyboard.SetText("Tastora1");
  AddKeys(keyboard, 50);
  keyboard.SetBounds(0, 0, 400, 80);
  // Neither the added keys nor the new bounds build anything while loading; that waits for Loaded.
  EXPECT_EQ(KeyControlCount(keyboard), 0);
  keyboard.Loaded();
  EXPECT_EQ(keyboard.Caption(), "");
  EXPECT_FALSE(keyboard.IsLoading());
  ExpectControlsBuilt(keyboard);
  EXPECT_EQ(KeyControlCount(keyboard), 50);
  // Fitted: the first key starts at the left edge, the last ends inside.
  TKeyControl* last = keyboard.Keys()->GetItem(49)->Control;
  EXPECT_EQ(keyboard.Keys()->GetItem(0)->Control->Left(), 0);
  // Unscaled, key 49 would end at 49 * 32 + 32 = 1600, far outside the 400 pixels.
  EXPECT_LE(last->Left() + last->Width(), keyboard.ClientWidth());
}

TEST(Tastora, ResizeRescalesAndEarlyResizesAreHarmless) {
  TTastora keyboard(nullptr);  // the constructor resizes before Keys exists
  AddKeys(keyboard, 10);
  keyboard.ReCreateKeys();
  EXPECT_EQ(keyboard.Keys()->GetItem(1)->Control->Left(), 32);  // unscaled
  keyboard.SetWidth(200);
  // Half of the 38 that the same ten keys get at a width of 400.
  EXPECT_EQ(keyboard.Keys()->GetItem(1)->Control->Left(), 19);
  EXPECT_EQ(keyboard.Keys()->GetItem(1)->Control->Width(), 19);
}

TEST(Tastora, DestructionFreesKeysControlsAndNothingElse) {
  TCounted<TPanel>::Live = 0;
  TCountedKey::Live = 0;
  // Has no owner, so only the delete at the end of the test may free it.
  auto* outsider = new TCounted<TPanel>(nullptr);
  {
    TTastora keyboard(nullptr);
    for (int i = 0; i < 5; ++i) keyboard.Keys()->AddKey(new TCountedKey());
    keyboard.ReCreateKeys();
    keyboard.SetLinkedControl(outsider);
    EXPECT_EQ(TCountedKey::Live, 5);
  }
  EXPECT_EQ(TCountedKey::Live, 0);
  EXPECT_EQ(TCounted<TPanel>::Live, 1);  // the linked control is not owned
  delete outsider;
}

}  // namespace
