// The layout editor panel: construction, grid, key controls and the editing
// operations.

#include <gtest/gtest.h>

#include <cstdint>

#include <functional>
#include <string>
#include <vector>

#include "tastora/platform/controls/Shape.h"
#include "tastora/platform/core/Exceptions.h"
#include "tastora/runtime/editor/LayoutEditor.h"
#include "support/TempDir.h"

using namespace tastora;

namespace {

// Walks the panel's children in order, so the result keeps the order in which the lines were
// added. The grid test indexes into it by position and would fail if another order came back.
std::vector<TShape*> GridLines(const TTastoraLayoutEditor& panel) {
  std::vector<TShape*> lines;
  for (int i = 0; i < panel.ControlCount(); ++i)
    if (Is<TShape>(panel.Controls(i))) lines.push_back(static_cast<TShape*>(panel.Controls(i)));
  return lines;
}

// Collects the key controls from the panel's side and not through the keys, so that a control left
// behind by a deleted key still turns up here and spoils the count in ExpectKeysLinked.
std::vector<TKeyControl*> KeyControls(const TTastoraLayoutEditor& panel) {
  std::vector<TKeyControl*> controls;
  for (int i = 0; i < panel.ControlCount(); ++i)
    if (Is<TKeyControl>(panel.Controls(i))) controls.push_back(static_cast<TKeyControl*>(panel.Controls(i)));
  return controls;
}

// Every key has exactly one control, owned and parented by the panel, and
// the control names the key back and shows its position.
void ExpectKeysLinked(const TTastoraLayoutEditor& panel) {
  // The loop below reaches controls only through their keys, so a surplus control with no key
  // would escape it; comparing the counts catches that. A failed ASSERT in this helper ends the
  // helper, and the calling test runs on.
  ASSERT_EQ(static_cast<int>(KeyControls(panel).size()), panel.KeyCount());
  for (int i = 0; i < panel.KeyCount(); ++i) {
    TKey* key = panel.GetKey(i);
    // Asserted and not merely expected, because the lines after it go through the pointer.
    ASSERT_NE(key->Control, nullptr) << "key " << i;
    EXPECT_EQ(key->Control->Key, key);
    EXPECT_EQ(key->Control->Parent(), &panel);
    EXPECT_EQ(key->Control->Owner(), &panel);
    // One layout unit is four pixels: a key at left 5, top 6 has its control at 20, 24. This holds
    // for an unscaled panel whatever its client size.
    EXPECT_EQ(key->Control->Left(), key->Left() * 4);
    EXPECT_EQ(key->Control->Top(), key->Top() * 4);
  }
}

// GoogleTest builds a new fixture for each test, so each one starts with a panel that has its
// grid, its default settings and no keys.
class LayoutEditorTest : public ::testing::Test {
 protected:
  // A client area of 400 by 300 pixels, 100 by 75 layout units.
  void SetUp() override {
    panel.SetClientWidth(400);
    panel.SetClientHeight(300);
  }
  // The new key is looked up as the last one, which relies on NewKey appending to the list. The
  // panel keeps ownership: the returned pointer must not be used after DeleteKey on that key,
  // ClearAll or a successful LoadLayout.
  TKey* AddKey(int left, int top) {
    panel.NewKey();
    TKey* key = panel.GetKey(panel.KeyCount() - 1);
    key->SetLeft(left);
    key->SetTop(top);
    return key;
  }
  TTastoraLayoutEditor panel{nullptr};
};

TEST_F(LayoutEditorTest, NewPanelHasItsGridAndDefaults) {
  // A second panel is needed because SetUp has already resized the fixture's one, which would no
  // longer match the bounds of a plain TPanel below.
  TTastoraLayoutEditor fresh(nullptr);
  EXPECT_EQ(fresh.Caption(), "");
  EXPECT_TRUE(fresh.LimitDesignArea());
  EXPECT_EQ(fresh.GridColor(), clSilver);
  EXPECT_EQ(fresh.DefaultKeyFont().Name(), "MS Sans Serif");
  EXPECT_EQ(fresh.DefaultKeyFont().Size(), 8);
  EXPECT_EQ(fresh.KeyCount(), 0);
  // The panel keeps the platform panel's size, bevels and colour.
  TPanel plain(nullptr);
  EXPECT_EQ(fresh.BoundsRect(), plain.BoundsRect());
  EXPECT_EQ(fresh.BevelOuter(), plain.BevelOuter());
  EXPECT_EQ(fresh.Color(), plain.Color());
}

TEST_F(LayoutEditorTest, GridIsVerticalLinesThenHorizontalEveryEightPixels) {
  std::vector<TShape*> lines = GridLines(panel);
  // 251 vertical lines plus 188 horizontal ones. Asserted because the fixed indexes 250 and 438 at
  // the end depend on it.
  ASSERT_EQ(lines.size(), 439u);
  // With no keys yet, the grid lines are the panel's only controls. Other tests build on this
  // number: the first key control has index 439, and a panel with three keys has 439 + 3 controls.
  ASSERT_EQ(panel.ControlCount(), 439);
  for (size_t i = 0; i < lines.size(); ++i) {
    TShape* line = lines[i];
    // Lines are one pixel thick. Index 3 gives {24, 0, 25, 1500}, a vertical line at x 24; index
    // 253 gives {0, 16, 2000, 17}, a horizontal one at y 16.
    TRect expected = i < 251 ? TRect{int(i) * 8, 0, int(i) * 8 + 1, 1500}
                             : TRect{0, int(i - 251) * 8, 2000, int(i - 251) * 8 + 1};
    EXPECT_EQ(line->BoundsRect(), expected) << "line " << i;
    EXPECT_EQ(line->Owner(), &panel);
    EXPECT_EQ(line->Shape(), stRectangle);
    EXPECT_EQ(line->Pen().Style(), psSolid);
    EXPECT_EQ(line->Pen().Color(), clSilver);
  }
  // The last line of each direction guards against a count that is one off. 250 * 8 is exactly
  // 2000, so a line stands on the right end; 187 * 8 is 1496, the last multiple of eight below
  // 1500.
  EXPECT_EQ(lines[250]->Left(), 2000);
  EXPECT_EQ(lines[438]->Top(), 1496);
}

TEST_F(LayoutEditorTest, LoadedClearsACaptionReadFromTheForm) {
  // Plays the steps of reading a form: loading begins, the stored text arrives, Loaded ends it.
  // The text must be set before Loaded, since that call is the one expected to clear it.
  panel.BeginLoading();
  panel.SetText("LayoutEditor1");
  panel.Loaded();
  EXPECT_EQ(panel.Caption(), "");
}

TEST_F(LayoutEditorTest, NewKeyAddsStandardKeysAtTheOriginAboveTheGrid) {
  // Name and size both differ from the panel's initial MS Sans Serif 8, so a match on the keys
  // proves that NewKey took the font set here.
  TFont font;
  font.SetName("DejaVu Sans");
  font.SetSize(14);
  panel.SetDefaultFont(font);
  panel.NewKey();
  panel.NewKey();
  ASSERT_EQ(panel.KeyCount(), 2);
  TKey* second = panel.GetKey(1);
  EXPECT_NE(panel.GetKey(0), second);
  // Keys() and GetKey must give the same objects, not copies, or changes made through one would be
  // missed through the other.
  EXPECT_EQ(panel.Keys().GetItem(1), second);
  for (int i = 0; i < 2; ++i) {
    TKey* key = panel.GetKey(i);
    EXPECT_EQ(key->KeyType(), ktNormal);
    EXPECT_EQ(key->Left(), 0);
    EXPECT_EQ(key->Top(), 0);
    EXPECT_EQ(key->Width(), 8);
    EXPECT_EQ(key->Height(), 8);
    EXPECT_TRUE(key->Font().SameAs(font));
    // 8 units by 4 pixels make 32 each way.
    EXPECT_EQ(key->Control->BoundsRect(), (TRect{0, 0, 32, 32}));
    EXPECT_EQ(key->Control->Caption(), "");
    EXPECT_TRUE(key->Control->Font().SameAs(font));
  }
  // Key controls come after every grid line, so they lie above them.
  EXPECT_EQ(panel.Controls(439), panel.GetKey(0)->Control);
  EXPECT_EQ(panel.Controls(440), second->Control);
  ExpectKeysLinked(panel);
  // With two keys the valid indexes are 0 and 1. One past the end and one before the start both
  // raise, so callers get no null pointer for a bad index.
  EXPECT_THROW(panel.GetKey(2), EListError);
  EXPECT_THROW(panel.GetKey(-1), EListError);
}

TEST_F(LayoutEditorTest, DeleteKeyFreesTheKeyAndItsControlOnly) {
  TKey* first = AddKey(1, 1);
  TKey* second = AddKey(2, 2);
  TKey* third = AddKey(3, 3);
  // The middle key goes, so the test sees that the third moves up to index 1 and the first stays
  // put. From here on second points to a freed key and is not touched again.
  panel.DeleteKey(second);
  ASSERT_EQ(panel.KeyCount(), 2);
  EXPECT_EQ(panel.GetKey(0), first);
  EXPECT_EQ(panel.GetKey(1), third);
  EXPECT_EQ(panel.ControlCount(), 439 + 2);
  ExpectKeysLinked(panel);
}

TEST_F(LayoutEditorTest, ClearAllFreesEveryKeyAndControlButNotTheGrid) {
  AddKey(1, 1);
  AddKey(2, 2);
  panel.ClearAll();
  EXPECT_EQ(panel.KeyCount(), 0);
  EXPECT_EQ(panel.ControlCount(), 439);
  EXPECT_EQ(GridLines(panel).size(), 439u);
  // A key added after clearing shows that the panel can be filled again and that the new control
  // is linked like those before.
  panel.NewKey();
  ExpectKeysLinked(panel);
}

TEST_F(LayoutEditorTest, DestroyAndCreateControlsKeepTheKeys) {
  AddKey(5, 6);
  AddKey(7, 8);
  panel.DestroyControls();
  EXPECT_EQ(panel.KeyCount(), 2);
  // The pointers must be reset to null along with the controls, or each key would still point at a
  // freed control.
  EXPECT_EQ(panel.GetKey(0)->Control, nullptr);
  EXPECT_EQ(panel.GetKey(1)->Control, nullptr);
  EXPECT_TRUE(KeyControls(panel).empty());
  panel.CreateControls();
  // The controls are built again from the keys alone, so the positions come back: the key at 5, 6
  // must give a control at 20, 24.
  ExpectKeysLinked(panel);
}

// One row of the move table: which operation, the keys before, and whether
// the move is carried out.
struct TMoveCase {
  const char* Name;
  // A pointer to the method under test, so one test body serves all four directions.
  void (TTastoraLayoutEditor::*Move)(int);
  int ClientWidth;
  int ClientHeight;
  std::vector<TPoint> Keys;  // Left, Top in layout units; 8 by 8 each
  // In layout units, like the key positions and unlike the client size, which is in pixels.
  int Delta;
  bool Limit;
  // The answer for all keys together. Rows that expect a refusal still fill in DLeft and DTop with
  // the change that was asked for; the test then ignores them and expects no change.
  bool Moves;
  int DLeft, DTop;  // the change of every key when it moves
};

class LayoutEditorMoveTest : public ::testing::TestWithParam<TMoveCase> {};

TEST_P(LayoutEditorMoveTest, MovesAllKeysOrNone) {
  const TMoveCase& c = GetParam();
  TTastoraLayoutEditor panel(nullptr);
  panel.SetClientWidth(c.ClientWidth);
  panel.SetClientHeight(c.ClientHeight);
  panel.SetLimitDesignArea(c.Limit);
  for (TPoint p : c.Keys) {
    panel.NewKey();
    panel.GetKey(panel.KeyCount() - 1)->SetLeft(p.x);
    panel.GetKey(panel.KeyCount() - 1)->SetTop(p.y);
  }
  (panel.*c.Move)(c.Delta);
  // In RightPastTheEdge the key that blocks the move, at 90, comes after the one at 10. A method
  // that shifted keys while still checking them would leave key 0 at 13, and this loop would show
  // it.
  for (size_t i = 0; i < c.Keys.size(); ++i) {
    TKey* key = panel.GetKey(int(i));
    EXPECT_EQ(key->Left(), c.Keys[i].x + (c.Moves ? c.DLeft : 0)) << "key " << i;
    EXPECT_EQ(key->Top(), c.Keys[i].y + (c.Moves ? c.DTop : 0)) << "key " << i;
  }
  // The controls must have followed a move that was carried out and stayed put after a refused
  // one.
  ExpectKeysLinked(panel);
}

using E = TTastoraLayoutEditor;
// Most rows come in pairs on either side of a limit. Going up, 4 - 4 = 0 is still allowed and 3 -
// 4 = -1 is not; going down, 66 + 8 + 1 = 75 fits and 67 + 8 + 1 = 76 does not. The Name of a row
// becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Limits, LayoutEditorMoveTest,
    ::testing::Values(
        // 400 pixels are 100 units: 90 + 8 + 2 reaches the edge, + 3 passes it.
        TMoveCase{"RightToTheEdge", &E::MoveKeysRight, 400, 300, {{90, 0}, {10, 5}}, 2, true, true, 2, 0},
        TMoveCase{"RightPastTheEdge", &E::MoveKeysRight, 400, 300, {{10, 5}, {90, 0}}, 3, true, false, 3, 0},
        // 403 pixels still count as 100 whole units.
        TMoveCase{"RightWidth403", &E::MoveKeysRight, 403, 300, {{90, 0}}, 2, true, true, 2, 0},
        TMoveCase{"RightWidth403Past", &E::MoveKeysRight, 403, 300, {{90, 0}}, 3, true, false, 3, 0},
        TMoveCase{"UpToZero", &E::MoveKeysUp, 400, 300, {{0, 4}, {3, 20}}, 4, true, true, 0, -4},
        TMoveCase{"UpPastZero", &E::MoveKeysUp, 400, 300, {{0, 20}, {3, 3}}, 4, true, false, 0, -4},
        TMoveCase{"LeftToZero", &E::MoveKeysLeft, 400, 300, {{2, 0}, {30, 9}}, 2, true, true, -2, 0},
        TMoveCase{"LeftPastZero", &E::MoveKeysLeft, 400, 300, {{2, 0}}, 3, true, false, -3, 0},
        // 300 pixels are 75 units: 66 + 8 + 1 reaches the edge.
        TMoveCase{"DownToTheEdge", &E::MoveKeysDown, 400, 300, {{0, 66}, {0, 0}}, 1, true, true, 0, 1},
        TMoveCase{"DownPastTheEdge", &E::MoveKeysDown, 400, 300, {{0, 0}, {0, 67}}, 1, true, false, 0, 1},
        TMoveCase{"DownHeight303", &E::MoveKeysDown, 400, 303, {{0, 66}}, 1, true, true, 0, 1},
        // Without the limit, keys may leave the client area either way.
        TMoveCase{"UnlimitedUp", &E::MoveKeysUp, 400, 300, {{0, 3}}, 4, false, true, 0, -4},
        TMoveCase{"UnlimitedLeft", &E::MoveKeysLeft, 400, 300, {{0, 0}}, 7, false, true, -7, 0},
        TMoveCase{"UnlimitedRight", &E::MoveKeysRight, 400, 300, {{90, 0}}, 50, false, true, 50, 0},
        TMoveCase{"UnlimitedDown", &E::MoveKeysDown, 400, 300, {{0, 70}}, 9, false, true, 0, 9},
        // A panel without keys has nothing to refuse or move.
        TMoveCase{"EmptyPanel", &E::MoveKeysRight, 400, 300, {}, 5, true, true, 5, 0}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(LayoutEditorDelta, BelowOneRaisesBeforeAnythingMoves) {
  using TMove = void (TTastoraLayoutEditor::*)(int);
  const TMove moves[] = {&E::MoveKeysUp, &E::MoveKeysDown, &E::MoveKeysLeft, &E::MoveKeysRight};
  for (bool withKeys : {false, true})
    for (bool limit : {true, false})
      for (TMove move : moves)
        for (int delta : {-3, 0}) {
          // A new panel for each of the 32 combinations, so that nothing moved in one can hide or
          // cause a failure in the next.
          TTastoraLayoutEditor panel(nullptr);
          panel.SetLimitDesignArea(limit);
          // The delta has to be checked before the keys are looked at: a panel without keys has
          // nothing to move but must raise all the same.
          if (withKeys) {
            panel.NewKey();
            panel.GetKey(0)->SetLeft(10);
            panel.GetKey(0)->SetTop(5);
          }
          try {
            (panel.*move)(delta);
            // ADD_FAILURE notes the failure and goes on, so the remaining combinations still run;
            // FAIL would leave the test at the first one.
            ADD_FAILURE() << "no exception for delta " << delta;
          } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), "A \"Delta\" value of " + std::to_string(delta) + " is invalid");
          }
          // A delta of -3 taken at face value would shift the key the other way, to 13 or 7, which
          // these two checks would catch.
          if (withKeys) {
            EXPECT_EQ(panel.GetKey(0)->Left(), 10);
            EXPECT_EQ(panel.GetKey(0)->Top(), 5);
          }
        }
}

TEST(LayoutEditorMoves, PositionsAtTheEndOfTheIntegerRangeNeverOverflow) {
  // Keys from a file may stand anywhere; a move that no position can hold
  // is refused as a whole, with the limit and without it.
  for (bool limited : {true, false}) {
    TTastoraLayoutEditor panel(nullptr);
    panel.SetLimitDesignArea(limited);
    panel.NewKey();
    panel.NewKey();
    // The key at the end of the range is the second one; the first stays at the origin and shows
    // whether a refused move shifted part of the keys. ExpectKeysLinked has no place here, as its
    // key->Left() * 4 would itself overflow.
    TKey* far = panel.GetKey(1);
    far->SetLeft(INT32_MAX - 4);
    far->SetTop(INT32_MIN + 2);
    // INT32_MAX - 4 + 5 lies one past the largest int, the smallest step that cannot be held.
    panel.MoveKeysRight(5);
    // Added in 32 bits with wrap-around, this sum would come out as -6, which looks like a
    // position well inside the right edge. The comparison has to be made without overflowing.
    panel.MoveKeysRight(INT32_MAX);
    // INT32_MIN + 2 - 3 is one below the smallest int, the same case at the other end.
    panel.MoveKeysUp(3);
    EXPECT_EQ(far->Left(), INT32_MAX - 4) << limited;
    EXPECT_EQ(far->Top(), INT32_MIN + 2) << limited;
    EXPECT_EQ(panel.GetKey(0)->Left(), 0) << limited;
    // This move leads away from the end of the range and its result fits, so the unlimited panel
    // carries it out; the limited one still refuses it.
    panel.MoveKeysDown(2);
    EXPECT_EQ(far->Top(), limited ? INT32_MIN + 2 : INT32_MIN + 4);
  }
}

// Reads the text through what(), where the test above uses Message(), and compares it with whole
// literals, so that the two ways of getting the text are both covered.
TEST(LayoutEditorDelta, MessagesReadAsTheUserSeesThem) {
  TTastoraLayoutEditor panel(nullptr);
  try {
    panel.MoveKeysLeft(-3);
    FAIL();
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "A \"Delta\" value of -3 is invalid");
  }
  try {
    panel.MoveKeysRight(0);
    FAIL();
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "A \"Delta\" value of 0 is invalid");
  }
}

TEST_F(LayoutEditorTest, SetDefaultFontReachesOnlyNewKeys) {
  TKey* old = AddKey(0, 0);
  TFont before;
  // A copy taken before the change. Comparing the key's font with itself later would prove
  // nothing.
  before.Assign(old->Font());
  TFont font;
  font.SetName("DejaVu Serif");
  font.SetSize(20);
  panel.SetDefaultFont(font);
  EXPECT_TRUE(panel.DefaultKeyFont().SameAs(font));
  // The panel keeps its own font object, so the caller's may be changed or go away afterwards.
  EXPECT_NE(&panel.DefaultKeyFont(), &font);
  EXPECT_TRUE(old->Font().SameAs(before));
  EXPECT_TRUE(old->Control->Font().SameAs(before));
  TKey* fresh = AddKey(10, 0);
  EXPECT_TRUE(fresh->Font().SameAs(font));
}

TEST_F(LayoutEditorTest, SetKeyFontChangesTheDefaultEveryKeyAndEveryControl) {
  TKey* a = AddKey(0, 0);
  TKey* b = AddKey(10, 0);
  // No UpdateControl follows, unlike in AddSampleKeys; the check at the end expects the control to
  // show this caption once SetKeyFont has run.
  b->SetKeyCaption(klNormal, "B");
  TFont font;
  font.SetName("DejaVu Sans Mono");
  font.SetSize(16);
  font.SetStyle(TFontStyles{fsBold});
  panel.SetKeyFont(font);
  EXPECT_TRUE(panel.DefaultKeyFont().SameAs(font));
  for (TKey* key : {a, b}) {
    EXPECT_TRUE(key->Font().SameAs(font));
    EXPECT_TRUE(key->Control->Font().SameAs(font));
  }
  // The whole control is refreshed, caption included.
  EXPECT_EQ(b->Control->Caption(), "B");
}

TEST_F(LayoutEditorTest, SetGridColorRecoloursEveryLineAndNoKeyControl) {
  TKey* key = AddKey(3, 3);
  // Colour and font are noted before the grid changes, the font as a copy, for comparison
  // afterwards.
  TColor keyColor = key->Control->Color();
  TFont keyFont;
  keyFont.Assign(key->Control->Font());
  panel.SetGridColor(clNavy);
  EXPECT_EQ(panel.GridColor(), clNavy);
  std::vector<TShape*> lines = GridLines(panel);
  ASSERT_EQ(lines.size(), 439u);
  for (TShape* line : lines) EXPECT_EQ(line->Pen().Color(), clNavy);
  EXPECT_EQ(key->Control->Color(), keyColor);
  EXPECT_TRUE(key->Control->Font().SameAs(keyFont));
}

class LayoutEditorFiles : public LayoutEditorTest {
 protected:
  // Three keys that differ in everything a file keeps.
  void AddSampleKeys() {
    // The default font must be set before the keys are added, because it reaches only new keys.
    TFont font;
    font.SetName("DejaVu Serif");
    font.SetSize(12);
    panel.SetDefaultFont(font);
    const char* captions[] = {"Q", "Enter", "Space"};
    for (int i = 0; i < 3; ++i) {
      // Gives the keys (1, 0), (11, 3) and (21, 6) with widths 8, 12 and 16. ExpectSampleKeys
      // works out the same values by the same formulas, so the two must be changed together.
      TKey* key = AddKey(10 * i + 1, 3 * i);
      key->SetKeyCaption(klNormal, captions[i]);
      key->SetKeyValue(klShift, captions[i]);
      key->SetWidth(static_cast<TKeyWidth>(8 + 4 * i));
      // Brings the caption and the width set above to the control, where ExpectSampleKeys looks
      // for them.
      key->UpdateControl();
    }
  }
  void ExpectSampleKeys(const TTastoraLayoutEditor& p) {
    ASSERT_EQ(p.KeyCount(), 3);
    const char* captions[] = {"Q", "Enter", "Space"};
    for (int i = 0; i < 3; ++i) {
      TKey* key = p.GetKey(i);
      EXPECT_EQ(key->GetKeyCaption(klNormal), captions[i]);
      EXPECT_EQ(key->GetKeyValue(klShift), captions[i]);
      EXPECT_EQ(key->Left(), 10 * i + 1);
      EXPECT_EQ(key->Top(), 3 * i);
      EXPECT_EQ(key->Width(), 8 + 4 * i);
      EXPECT_EQ(key->Font().Name(), "DejaVu Serif");
      ASSERT_NE(key->Control, nullptr);
      EXPECT_EQ(key->Control->Caption(), captions[i]);
      // Key 2 is 16 units wide, so its control must measure 64 pixels.
      EXPECT_EQ(key->Control->Width(), (8 + 4 * i) * 4);
      EXPECT_EQ(key->Control->Font().Name(), "DejaVu Serif");
    }
    ExpectKeysLinked(p);
  }
  test::TTempDir dir;
};

TEST_F(LayoutEditorFiles, SavedLayoutLoadsIntoAnotherPanelWithControls) {
  AddSampleKeys();
  std::string file = dir.File("sample.kly");
  panel.SaveLayout(file);
  // Saving must leave the saved panel as it was, controls included.
  ExpectSampleKeys(panel);
  TTastoraLayoutEditor other(nullptr);
  // The target already holds a key, which loading must replace and not add to. Its default font
  // was never set either, so the DejaVu Serif expected on the loaded keys can only come from the
  // file.
  other.NewKey();
  other.LoadLayout(file);
  ExpectSampleKeys(other);
  EXPECT_EQ(other.ControlCount(), 439 + 3);
}

TEST_F(LayoutEditorFiles, ClearedPanelSavesAnEmptyLayoutThatLoadsEmpty) {
  AddSampleKeys();
  panel.ClearAll();
  std::string file = dir.File("empty.kly");
  panel.SaveLayout(file);
  // An empty collection written directly gives the bytes to compare with, so the test does not
  // have to spell out the file format.
  TKeyCollection none;
  none.SaveToFile(dir.File("none.kly"));
  EXPECT_EQ(test::ReadFileBytes(file), test::ReadFileBytes(dir.File("none.kly")));
  TTastoraLayoutEditor other(nullptr);
  other.NewKey();
  other.NewKey();
  other.LoadLayout(file);
  EXPECT_EQ(other.KeyCount(), 0);
  EXPECT_EQ(other.ControlCount(), 439);
}

TEST_F(LayoutEditorFiles, FailedLoadKeepsEveryKeyWithOneControl) {
  AddSampleKeys();
  std::string good = dir.File("good.kly");
  panel.SaveLayout(good);
  // Half of a good file begins correctly and breaks off on the way, while the garbage is wrong
  // from its first byte. A load must survive failing at either point.
  std::string bytes = test::ReadFileBytes(good);
  std::string cut = dir.File("cut.kly");
  test::WriteFileBytes(cut, bytes.substr(0, bytes.size() / 2));
  std::string garbage = dir.File("garbage.kly");
  test::WriteFileBytes(garbage, "not a layout at all");
  EXPECT_THROW(panel.LoadLayout(dir.File("missing.kly")), EFOpenError);
  ExpectSampleKeys(panel);
  EXPECT_THROW(panel.LoadLayout(cut), Exception);
  ExpectSampleKeys(panel);
  EXPECT_THROW(panel.LoadLayout(garbage), Exception);
  ExpectSampleKeys(panel);
  // Counts all children, so it also catches something other than a key control left behind by one
  // of the three failed loads.
  EXPECT_EQ(panel.ControlCount(), 439 + 3);
  // The panel goes on working: the keys still drag, move and save.
  panel.MoveKeysRight(1);
  // Key 0 stood at 1 and now stands at 2. The move is within the limit: the rightmost key ends at
  // 21 + 16 + 1 = 38 of 100 units.
  EXPECT_EQ(panel.GetKey(0)->Control->Left(), 2 * 4);
}

TEST_F(LayoutEditorFiles, FailedSaveReportsAndChangesNothing) {
  AddSampleKeys();
  // The directories in the path do not exist, so the file cannot be created.
  EXPECT_THROW(panel.SaveLayout(dir.File("no/such/dir/x.kly")), EStreamError);
  ExpectSampleKeys(panel);
}

TEST(LayoutEditorLife, OwnerFreesPanelKeysAndControls) {
  // Under the sanitizers a leak or a double free shows here.
  TComponent form(nullptr);
  // Never deleted here: the form owns the panel and frees it when it goes out of scope.
  auto* panel = new TTastoraLayoutEditor(&form);
  for (int i = 0; i < 5; ++i) panel->NewKey();
  // Frees controls in two ways, one with its key and the rest on their own, and builds new ones
  // before the owner cleans up, so that a pointer left over from either would be freed twice.
  panel->DeleteKey(panel->GetKey(2));
  panel->DestroyControls();
  panel->CreateControls();
  // The form owns just the panel; the key controls belong to the panel and do not appear here.
  EXPECT_EQ(form.ComponentCount(), 1);
}

}  // namespace

// The panel offers the layout check to applications: two new keys at the
// origin overlap and type nothing, until they are moved apart and given
// values.
TEST_F(LayoutEditorTest, CheckLayoutFindsTheFaultsOfTheKeysBeingEdited) {
  EXPECT_TRUE(panel.CheckLayout().empty());
  TKey* a = AddKey(0, 0);
  TKey* b = AddKey(4, 0);
  std::vector<std::string> lines;
  for (const auto& f : panel.CheckLayout()) lines.push_back(FormatFinding(f));
  // Findings come key by key, and an overlap is reported once, under the lower index. The empty
  // quotes hold the caption, which new keys lack. The first key covers 0 to 8 and the second 4 to
  // 12, so they share four units.
  EXPECT_EQ(lines, (std::vector<std::string>{"key 0 '': is a character key with no value on any level",
                                             "key 0 '': overlaps key 1 ''",
                                             "key 1 '': is a character key with no value on any level"}));
  // At 8 the second key starts exactly where the first ends; touching edges are no overlap. One
  // value on the normal level is enough for a character key.
  b->SetLeft(8);
  a->SetKeyValue(klNormal, "a");
  b->SetKeyValue(klNormal, "b");
  EXPECT_TRUE(panel.CheckLayout().empty());
}
