/*
 * Checks that a key stores its own geometry, captions, values and font, and passes them on to a
 * linked control. Without a control the setters just store; AssignControl links both sides and
 * writes the stored state out. From then on the tested setters for geometry, visibility, enabling
 * and font reach the control at once, with key units turned into four pixels each. A caption set
 * later waits for UpdateControl. A recording control logs the writes, which lets the tests pin
 * their order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tastora/runtime/keys/Key.h"
#include "tastora/runtime/keys/KeyControl.h"

using namespace tastora;

namespace {

// A key control that records every property write, to check the order in
// which a key fills its control.
class TRecordingKeyControl : public TKeyControl {
 public:
  using TKeyControl::TKeyControl;
  std::vector<std::string> Writes;

  // The comparisons run before the base call, while Left() and the others still give the old
  // bounds. A side that stays the same leaves no entry, so a call that moves only the top logs
  // just "Top".
  void SetBounds(int left, int top, int width, int height) override {
    if (left != Left()) Writes.push_back("Left");
    if (top != Top()) Writes.push_back("Top");
    if (width != Width()) Writes.push_back("Width");
    if (height != Height()) Writes.push_back("Height");
    TKeyControl::SetBounds(left, top, width, height);
  }
  void SetEnabled(bool v) override {
    Writes.push_back("Enabled");
    TKeyControl::SetEnabled(v);
  }
  void SetVisible(bool v) override {
    Writes.push_back("Visible");
    TKeyControl::SetVisible(v);
  }

 protected:
  void TextChanged() override { Writes.push_back("Caption"); }
  void FontChanged() override {
    Writes.push_back("Font");
    TKeyControl::FontChanged();
  }
};

TEST(Key, NewKeyHasDefaultsAndTheGivenKind) {
  TKey key(ktEnter);
  EXPECT_EQ(key.KeyType(), ktEnter);
  for (TKeyLevel level : {klNormal, klShift, klAltGr}) {
    EXPECT_EQ(key.GetKeyCaption(level), "");
    EXPECT_EQ(key.GetKeyValue(level), "");
  }
  EXPECT_EQ(key.Left(), 0);
  EXPECT_EQ(key.Top(), 0);
  // The default of 8 units gives a control 32 pixels wide and high.
  EXPECT_EQ(key.Width(), 8);
  EXPECT_EQ(key.Height(), 8);
  EXPECT_TRUE(key.Visible());
  EXPECT_TRUE(key.Enabled());
  EXPECT_EQ(key.Control, nullptr);
  EXPECT_FALSE(key.Font().Style().Contains(fsBold));
  EXPECT_TRUE(key.Font().Style().Empty());
}

TEST(Key, SettersWithoutControlOnlyStore) {
  TKey key(ktNormal);
  key.SetLeft(5);
  key.SetTop(-2);
  key.SetWidth(80);
  key.SetHeight(1);
  key.SetVisible(false);
  key.SetEnabled(false);
  EXPECT_EQ(key.Left(), 5);
  EXPECT_EQ(key.Top(), -2);
  EXPECT_EQ(key.Width(), 80);
  EXPECT_EQ(key.Height(), 1);

  TKeyControl control(nullptr);
  key.AssignControl(&control);
  // One key unit is four pixels, so 5 becomes 20, -2 becomes -8 and 80 becomes 320. Negative
  // positions scale like the rest and are not cut off at zero.
  EXPECT_EQ(control.Left(), 20);
  EXPECT_EQ(control.Top(), -8);
  EXPECT_EQ(control.Width(), 320);
  EXPECT_EQ(control.Height(), 4);
  EXPECT_FALSE(control.Visible());
  EXPECT_FALSE(control.Enabled());
}

TEST(Key, SettersWithControlMirrorAtOnce) {
  TKey key(ktNormal);
  TKeyControl control(nullptr);
  key.AssignControl(&control);

  key.SetLeft(-1);
  EXPECT_EQ(control.Left(), -4);
  key.SetTop(3);
  EXPECT_EQ(control.Top(), 12);
  key.SetWidth(80);
  EXPECT_EQ(control.Width(), 320);
  key.SetHeight(4);
  EXPECT_EQ(control.Height(), 16);
  key.SetEnabled(false);
  EXPECT_FALSE(control.Enabled());
  key.SetVisible(false);
  EXPECT_FALSE(control.Visible());

  TFont bold;
  bold.SetStyle({fsBold});
  bold.SetName("Arial");
  key.SetFont(bold);
  EXPECT_EQ(control.Font().Name(), "Arial");
  EXPECT_TRUE(control.Font().Style().Contains(fsBold));
}

TEST(Key, SetKeyTypeClearsValuesUnlessNormal) {
  TKey key(ktNormal);
  for (TKeyLevel level : {klNormal, klShift, klAltGr}) {
    key.SetKeyCaption(level, "c" + std::to_string(level));
    key.SetKeyValue(level, "v" + std::to_string(level));
  }
  // Setting ktNormal again must not count as a change that clears, so the value of the shift
  // level, whose ordinal is 1, is still "v1".
  key.SetKeyType(ktNormal);
  EXPECT_EQ(key.GetKeyValue(klShift), "v1");

  // Another kind drops the values of all three levels but leaves the captions, so a key can change
  // its kind and keep its label.
  key.SetKeyType(ktFunction);
  for (TKeyLevel level : {klNormal, klShift, klAltGr}) {
    EXPECT_EQ(key.GetKeyValue(level), "");
    EXPECT_EQ(key.GetKeyCaption(level), "c" + std::to_string(level));
  }
}

TEST(Key, CaptionChangesReachTheControlOnlyThroughUpdateControl) {
  TKey key(ktNormal);
  key.SetKeyCaption(klNormal, "a");
  key.SetKeyCaption(klShift, "A");
  TKeyControl control(nullptr);
  key.AssignControl(&control);
  EXPECT_EQ(control.Caption(), "a");  // the normal level, whatever the shift caption

  key.SetKeyCaption(klNormal, "b");
  EXPECT_EQ(control.Caption(), "a");
  key.UpdateControl();
  EXPECT_EQ(control.Caption(), "b");
}

TEST(Key, AssignControlLinksBothWaysAndWritesInOrder) {
  TKey key(ktNormal);
  // The four sizes become 4, 8, 12 and 16 pixels. Each has to differ from what the control starts
  // with, or the recorder would log no entry for that side.
  key.SetLeft(1);
  key.SetTop(2);
  key.SetWidth(3);
  key.SetHeight(4);
  key.SetKeyCaption(klNormal, "x");
  key.Font().SetName("Courier New");
  TRecordingKeyControl control(nullptr);
  control.Writes.clear();
  key.AssignControl(&control);

  EXPECT_EQ(key.Control, &control);
  EXPECT_EQ(control.Key, &key);
  // Top comes before Left, and Font before Caption. UpdateControl writes the last two the other
  // way round, so the two methods cannot share one expected list.
  EXPECT_EQ(control.Writes,
            (std::vector<std::string>{"Top", "Left", "Width", "Height", "Enabled", "Visible", "Font", "Caption"}));
  EXPECT_EQ(control.Font().Name(), "Courier New");
}

TEST(Key, UpdateControlWritesCaptionBeforeFont) {
  TKey key(ktNormal);
  TRecordingKeyControl control(nullptr);
  key.AssignControl(&control);
  key.SetKeyCaption(klNormal, "q");
  key.Font().SetName("Arial");
  key.Font().SetColor(clRed);
  // Drops what AssignControl logged, so that only the writes of UpdateControl are compared.
  control.Writes.clear();
  key.UpdateControl();
  // No bounds show up here, because the recorder logs a side only when its value changes.
  EXPECT_EQ(control.Writes, (std::vector<std::string>{"Enabled", "Visible", "Caption", "Font"}));
  EXPECT_EQ(control.Font().Color(), clRed);
}

TEST(Key, UpdateControlWithoutControlDoesNothing) {
  TKey key(ktNormal);
  EXPECT_NO_THROW(key.UpdateControl());
  EXPECT_EQ(key.Control, nullptr);
}

TEST(Key, SetFontCopiesAndKeepsItsOwnFontObject) {
  TKey key(ktNormal);
  // The address is kept to show that SetFont copies into the key's existing font. The source font
  // is freed at the end of the block, so the checks after it could not hold if the key merely
  // pointed at it.
  const TFont* own = &key.Font();
  {
    auto font = std::make_unique<TFont>();
    font->SetName("Arial");
    font->SetSize(14);
    font->SetStyle({fsItalic});
    key.SetFont(*font);
  }
  EXPECT_EQ(&key.Font(), own);
  EXPECT_EQ(key.Font().Name(), "Arial");
  EXPECT_EQ(key.Font().Size(), 14);
  EXPECT_TRUE(key.Font().Style().Contains(fsItalic));
}

TEST(Key, DestroyingAKeyLeavesItsControlAlive) {
  // Declared outside the block so that it outlives the key. A key that deleted its control would
  // here destroy an object on the stack.
  TKeyControl control(nullptr);
  {
    TKey key(ktNormal);
    key.AssignControl(&control);
  }
  // The control still stands (and names the freed key, which nobody reads).
  EXPECT_EQ(control.Width(), 32);
}

TEST(Key, AssignControlAgainLeavesTheOldControlPointingAtTheKey) {
  TKey key(ktNormal);
  TKeyControl first(nullptr), second(nullptr);
  key.AssignControl(&first);
  key.AssignControl(&second);
  EXPECT_EQ(key.Control, &second);
  EXPECT_EQ(first.Key, &key);
}

TEST(KeyTypes, NamesAndLabels) {
  EXPECT_EQ(KeyTypeName(KtTab), "KtTab");
  EXPECT_EQ(KeyTypeLabel(KtTab), "Tabulator");
  EXPECT_EQ(KeyTypeLabel(ktFunction), "Function [ F1 - F12 ]");
  TKeyType kind;
  ASSERT_TRUE(KeyTypeFromName("ktPageDown", kind));
  EXPECT_EQ(kind, ktPageDown);
  EXPECT_FALSE(KeyTypeFromName("ktTab", kind));  // the enumerator is spelled KtTab
  EXPECT_EQ(sizeof(TKeyType), 1u);
  EXPECT_EQ(sizeof(TKeyLevel), 1u);
  // Pins the ordinal: a kind inserted anywhere before ktFunction would shift it away from 18.
  EXPECT_EQ(static_cast<int>(ktFunction), 18);
}

}  // namespace
