// The layout dialog as a user works with it: the form its description
// builds, the mouse on its keys, the popup menu and the buttons of its top
// bar, with a scripted user answering its questions and dialogs.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "design/LayoutDialogSupport.h"
#include "support/TempDir.h"
#include "tastora/platform/controls/ActnList.h"
#include "tastora/platform/controls/Button.h"
#include "tastora/platform/controls/Edit.h"
#include "tastora/platform/controls/Shape.h"
#include "tastora/platform/controls/SpeedButton.h"
#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/forms/Dialogs.h"
#include "tastora/platform/forms/ScriptedUser.h"
#include "tastora/runtime/editor/KeyPropertiesF.h"
#include "tastora/runtime/layouts/ShippedLayouts.h"

using namespace tastora;
using namespace tastora::test;

namespace {

// Fixture around one key collection and a dialog shown on it without being modal, so a test can
// send mouse input and look at both between steps. A test usually fills keys, calls Open, acts,
// and then compares the layout units in the keys with the pixels of their controls, at four pixels
// a unit.
class LayoutForm : public ::testing::Test {
 protected:
  // Runs after a failed ASSERT as well, so the dialog is hidden and destroyed while keys still
  // exists.
  void TearDown() override { Close(); }

  // Keys added before this call get their controls from the dialog. A test that opens the dialog
  // again calls Close first: the assignment builds the new form before it destroys the old one, so
  // two forms would briefly share the collection.
  TLayoutForm& Open() {
    form = std::make_unique<TLayoutForm>(nullptr, &keys);
    form->Show();
    return *form;
  }
  void Close() {
    // Tests that close the dialog themselves reach this a second time through TearDown, with no
    // form left.
    if (form == nullptr) return;
    form->Hide();
    form.reset();
  }
  // Panel pixels to screen pixels, which the mouse helpers take. Needs an open form.
  TPoint At(int x, int y) const { return PanelPoint(*form, x, y); }
  // Presses the key's control in its middle, moves the cursor to the
  // panel points given and releases at the last.
  void DragKey(TKey* key, std::initializer_list<TPoint> panelPoints) {
    // Needs an open dialog, since the key has no control without one. The press lands in the
    // middle of the key, so the distance to the first point decides whether a drag starts.
    Press(CentreOnScreen(*key->Control));
    TPoint last{};
    // last keeps the converted screen point, so the release falls exactly where the final move
    // ended. An empty list would release at screen point 0, 0.
    for (TPoint p : panelPoints) MoveTo(last = At(p.x, p.y));
    Release(last);
  }
  int GridLines() const {
    int n = 0;
    // Grid lines are the TShape children of the panel; key controls are not counted, so the number
    // stays the same whatever keys are shown.
    for (int i = 0; i < form->LayoutPanel->ControlCount(); ++i) n += Is<TShape>(form->LayoutPanel->Controls(i));
    return n;
  }

  // Declared before form, so that it is destroyed after it: the dialog holds a pointer to this
  // collection.
  TKeyCollection keys;
  std::unique_ptr<TLayoutForm> form;
  // Its script counts only while a TUserScope on it is alive; each test that expects a question or
  // a dialog opens that scope itself.
  TScriptedUser user;
};

TEST_F(LayoutForm, TheDescriptionBuildsTheDialogAsDesigned) {
  Open();
  EXPECT_EQ(form->Caption(), "Keyboard Layout Editor");
  EXPECT_EQ(form->BorderIcons(), TBorderIcons{biSystemMenu});
  EXPECT_EQ(form->ClientRect().Width(), 631);
  EXPECT_EQ(form->Font().Name(), "MS Sans Serif");
  EXPECT_EQ(form->Font().Height(), -11);
  // Bounds are left, top, right, bottom in the parent's client area: {8, 8, 83, 32} is a button 75
  // wide and 24 high.
  struct TBounds {
    TControl* Control;
    TRect Bounds;
  };
  const TBounds table[] = {
      {form->LayoutPanel, {0, 40, 631, 360}},   {form->TopPanel, {0, 0, 631, 40}},
      {form->NewKeyBtn, {8, 8, 83, 32}},        {form->LoadLayoutBtn, {88, 8, 163, 32}},
      {form->SaveLayoutBtn, {168, 8, 243, 32}}, {form->ClearBtn, {248, 8, 323, 32}},
      {form->KeyFontBtn, {328, 8, 403, 32}},    {form->ShiftLeftBtn, {414, 12, 432, 30}},
      {form->ShiftUpBtn, {432, 2, 450, 20}},    {form->ShiftDownBtn, {432, 20, 450, 38}},
      // Aligned right inside the top bar's two bevels, 549, 2 on the bar;
      // children of a panel count from inside its bevels.
      {form->ShiftRightBtn, {450, 12, 468, 30}}, {form->RightPanel, {547, 0, 627, 36}},
      {form->CloseBtn, {0, 6, 75, 31}},
  };
  // The right panel shows the bevel arithmetic: the bar is 631 wide, two bevels of 2 on each axis
  // leave 627 by 36, and a panel 80 wide aligned right starts at 627 - 80 = 547.
  for (const TBounds& b : table) EXPECT_EQ(b.Control->BoundsRect(), b.Bounds) << b.Control->Name();
  EXPECT_EQ(form->LayoutPanel->Color(), clWhite);
  EXPECT_EQ(form->CloseBtn->Caption(), "&Close");
  EXPECT_EQ(form->CloseBtn->ModalResult(), mrOk);
  // Buttons take their captions from their actions.
  EXPECT_EQ(form->NewKeyBtn->Caption(), "&New Key");
  EXPECT_EQ(form->ClearBtn->Caption(), "&Clear All");
  EXPECT_EQ(form->KeyFontBtn->Caption(), "Set Key &Font");
  EXPECT_EQ(form->ShiftLeftBtn->Action(), form->ShiftLeftAction);
  EXPECT_EQ(form->ShiftLeftBtn->Caption(), "");
  for (TSpeedButton* arrow : {form->ShiftLeftBtn, form->ShiftUpBtn, form->ShiftDownBtn, form->ShiftRightBtn}) {
    ASSERT_NE(arrow->GlyphOrNil(), nullptr);
    EXPECT_EQ(arrow->GlyphOrNil()->Width(), 10);
    EXPECT_EQ(arrow->GlyphOrNil()->Height(), 10);
    EXPECT_EQ(arrow->GlyphOrNil()->PixelFormat(), pf4bit);
    EXPECT_TRUE(arrow->GlyphOrNil()->Transparent());
    EXPECT_EQ(arrow->GlyphOrNil()->TransparentColor(), clWhite);
  }
  // The left arrow points left: its tip is on the left, its shaft right.
  EXPECT_EQ(form->ShiftLeftBtn->GlyphOrNil()->Pixel(1, 4), clBlack);
  EXPECT_EQ(form->ShiftLeftBtn->GlyphOrNil()->Pixel(8, 1), clWhite);
  EXPECT_EQ(form->PopupMenu->Items().Count(), 2);
  EXPECT_EQ(form->PopupMenu->Items().Items(0), form->DeleteKey1);
  EXPECT_EQ(form->DeleteKey1->Caption(), "&Delete Key");
  EXPECT_EQ(form->Properties1->Caption(), "&Properties");
  // Nine buttons on the bar besides Close and the two menu items give the same eleven.
  EXPECT_EQ(form->ActionList->ActionCount(), 11);
  // The cast gives both list elements one type; without it the braced list could not be deduced
  // from two different pointer types.
  for (TOpenDialog* d : {static_cast<TOpenDialog*>(form->SaveDialog), form->OpenDialog}) {
    EXPECT_EQ(d->DefaultExt(), "kly");
    EXPECT_EQ(d->Filter(), "Keyboard Layout (*.kly)|*.kly");
    // The folder as the description sets it. LoadAndSaveStartInTheShippedLayoutsFolder checks what
    // the dialogs are given when they really open.
    EXPECT_EQ(d->InitialDir(), "c:\\");
  }
  EXPECT_EQ(form->SaveDialog->Options(), (TOpenOptions{ofOverwritePrompt, ofHideReadOnly, ofPathMustExist, ofEnableSizing}));
  EXPECT_EQ(form->OpenDialog->Options(), (TOpenOptions{ofHideReadOnly, ofPathMustExist, ofFileMustExist, ofEnableSizing}));
  EXPECT_EQ(form->SaveDialog->Title(), "Save Keyboard Layout");
  EXPECT_EQ(form->OpenDialog->Title(), "Load Keyboard Layout");
  EXPECT_EQ(form->FontDialog->Options(), (TFontDialogOptions{fdEffects, fdForceFontExist}));
  // Until the user chooses another, the font for new keys equals the form's own font checked
  // above.
  EXPECT_EQ(form->KeyFont().Name(), "MS Sans Serif");
  EXPECT_EQ(form->KeyFont().Height(), -11);
}

TEST_F(LayoutForm, ShowsTheGridAndOneControlPerKeyAtUnitsTimesFour) {
  TKey* a = AddKey(keys, "a", 0, 0);
  TKey* b = AddKey(keys, "b", 10, 3, 12, 4);
  Open();
  EXPECT_EQ(GridLines(), 439);
  auto controls = KeyControlsOf(*form);
  ASSERT_EQ(controls.size(), 2u);
  EXPECT_EQ(a->Control, controls[0]);
  // Units times four: left 10 * 4 = 40, top 3 * 4 = 12, right (10 + 12) * 4 = 88, bottom (3 + 4) *
  // 4 = 28.
  EXPECT_EQ(b->Control->BoundsRect(), (TRect{40, 12, 88, 28}));
  EXPECT_EQ(b->Control->Caption(), "b");
  EXPECT_EQ(b->Control->PopupMenu(), form->PopupMenu);
  EXPECT_EQ(form->LayoutPanel->PopupMenu(), nullptr);
  // Key controls lie above every grid line.
  EXPECT_EQ(form->LayoutPanel->Controls(439), controls[0]);
  Close();
  // The keys outlive the dialog, so closing must clear their Control pointers, or they would point
  // at destroyed controls.
  EXPECT_EQ(a->Control, nullptr);
  EXPECT_EQ(b->Control, nullptr);
}

TEST_F(LayoutForm, AnEmptyCollectionShowsTheGridOnly) {
  Open();
  EXPECT_EQ(GridLines(), 439);
  EXPECT_TRUE(KeyControlsOf(*form).empty());
}

TEST_F(LayoutForm, NewKeyAddsAStandardKeyWithTheKeyFontOnTop) {
  AddKey(keys, "a", 0, 0);
  Open();
  person::Click(*form->NewKeyBtn);
  ASSERT_EQ(keys.Count(), 2);
  TKey* added = keys.GetItem(1);
  EXPECT_EQ(added->KeyType(), ktNormal);
  for (TKeyLevel level : {klNormal, klShift, klAltGr}) {
    EXPECT_EQ(added->GetKeyCaption(level), "");
    EXPECT_EQ(added->GetKeyValue(level), "");
  }
  // Eight by eight units at 0, 0, which is exactly where key a lies. The hit test below can
  // therefore tell which of the two is on top.
  EXPECT_EQ(added->Control->BoundsRect(), (TRect{0, 0, 32, 32}));
  EXPECT_EQ(added->Font().Name(), form->KeyFont().Name());
  EXPECT_EQ(added->Font().Height(), -11);
  // The new control is the topmost child: a press at 0, 0 reaches it.
  EXPECT_EQ(KeyControlsOf(*form).back(), added->Control);
  EXPECT_EQ(Screen().ControlAtPos(At(5, 5)), added->Control);
}

TEST_F(LayoutForm, ADraggedKeyCentresOnTheCursorOnARasterOfOneUnit) {
  struct TCase {
    int Width;  // units
    TPoint Cursor;
    int Left, Top;
  };
  // The cursor is first cut to a multiple of 4, then half the key's size is taken off and the rest
  // divided by 4, both truncating towards zero. For 101, 55 and a key of 32 pixels: (100 - 16) div
  // 4 = 21 and (52 - 16) div 4 = 9. For x = -10: the cut gives -8, and (-8 - 16) div 4 = -6, where
  // rounding down would give -7.
  const TCase cases[] = {
      {8, {101, 55}, 21, 9},
      {8, {5, 5}, -3, -3},
      {8, {-10, 5}, -6, -3},
      // 12 pixels wide, the cursor at x = 1: (0 - 6) div 4 truncates to -1.
      {3, {1, 20}, -1, 1},
  };
  for (const TCase& c : cases) {
    keys.DeleteAllKeys();
    TKey* key = AddKey(keys, "k", 10, 10, c.Width);
    Open();
    DragKey(key, {{c.Cursor.x, c.Cursor.y}});
    EXPECT_EQ(key->Left(), c.Left) << c.Cursor.x << "," << c.Cursor.y;
    EXPECT_EQ(key->Top(), c.Top) << c.Cursor.x << "," << c.Cursor.y;
    // The control follows in whole units, so it never rests between two raster positions.
    EXPECT_EQ(key->Control->Left(), c.Left * 4);
    Close();
  }
}

TEST_F(LayoutForm, TwoPixelsStillClickThreePixelsDrag) {
  TKey* key = AddKey(keys, "k", 10, 10);
  Open();
  // Steps have to be queued before the event that opens a dialog, because the dialog runs inside
  // that event and takes its next step from the script.
  TUserScope scope(user);
  TPoint centre = CentreOnScreen(*key->Control);
  // Two pixels on both axes: a click, which opens the properties dialog.
  user.Act([](TCustomForm& f) { person::Click(*static_cast<TKeyPropertiesForm&>(f).CancelBtn); });
  Press(centre);
  // Each axis is measured by itself: 2 and 2 stay a click, although together they make 4.
  MoveTo({centre.x + 2, centre.y - 2});
  EXPECT_FALSE(form->Dragging());
  Release({centre.x + 2, centre.y - 2});
  EXPECT_EQ(user.Seen(), std::vector<std::string>{"form Key Properties"});
  EXPECT_EQ(key->Left(), 10);
  // Three pixels on one axis: a drag (the key's centre stays on its
  // raster), and the click that ends it opens nothing.
  Press(centre);
  // The centre is at 40 + 16 = 56. The cursor at 59 is cut back to 56, so the drag has begun but
  // the key is still at (56 - 16) div 4 = 10.
  MoveTo({centre.x + 3, centre.y});
  EXPECT_TRUE(form->Dragging());
  MoveTo({centre.x + 40, centre.y});
  Release({centre.x + 40, centre.y});
  EXPECT_EQ(user.Seen().size(), 1u);
  EXPECT_FALSE(form->Dragging());
  EXPECT_FALSE(form->MouseIsDown());
  // The cursor ended at 56 + 40 = 96, and (96 - 16) div 4 = 20.
  EXPECT_EQ(key->Left(), 20);
}

TEST_F(LayoutForm, RightAndMiddleButtonsNeverDragTheRightOpensThePopup) {
  TKey* key = AddKey(keys, "k", 10, 10);
  Open();
  TPopupScript popup;
  for (TMouseButton button : {mbRight, mbMiddle}) {
    TPoint centre = CentreOnScreen(*key->Control);
    Press(centre, button);
    MoveTo({centre.x + 20, centre.y + 20});
    // The key covers pixels 40 to 71 and the release is at 76, outside it; the popup still belongs
    // to the control that was pressed.
    Release({centre.x + 20, centre.y + 20}, button);
    EXPECT_EQ(key->Left(), 10);
    EXPECT_FALSE(form->Dragging());
    EXPECT_FALSE(form->MouseIsDown());
  }
  // One entry for two buttons: the middle button opened no menu. With Item left empty the menu
  // closes without a choice, so the key stays.
  EXPECT_EQ(popup.Opened, std::vector<TComponent*>{key->Control});
}

TEST_F(LayoutForm, DeleteKeyRemovesOnlyTheRightClickedKey) {
  TKey* a = AddKey(keys, "a", 0, 0);
  TKey* b = AddKey(keys, "b", 10, 0);
  TKey* c = AddKey(keys, "c", 20, 0);
  Open();
  TPopupScript popup;
  popup.Item = "DeleteKey1";
  Tap(*b->Control, mbRight);
  EXPECT_EQ(KeysOf(keys), (std::vector<TKey*>{a, c}));
  EXPECT_EQ(KeyControlsOf(*form), (std::vector<TKeyControl*>{a->Control, c->Control}));
  EXPECT_EQ(a->Left(), 0);
  EXPECT_EQ(c->Left(), 20);
  // The deleted key's control was the menu's component, so the menu must let go of it and not keep
  // a pointer to a destroyed control.
  EXPECT_EQ(form->PopupMenu->PopupComponent(), nullptr);
}

TEST_F(LayoutForm, PropertiesFromThePopupEditTheRightClickedKey) {
  AddKey(keys, "a", 0, 0);
  TKey* b = AddKey(keys, "b", 10, 0);
  Open();
  TPopupScript popup;
  popup.Item = "Properties1";
  TUserScope scope(user);
  // Runs inside the Tap below, once the chosen menu item has opened the properties dialog; the
  // lambda's references are still alive then.
  user.Act([&](TCustomForm& f) {
    auto& properties = static_cast<TKeyPropertiesForm&>(f);
    EXPECT_EQ(properties.Owner(), form.get());
    EXPECT_EQ(properties.NormalCaptionEdit->Text(), "b");
    person::Retype(*properties.NormalCaptionEdit, "B");
    person::Click(*properties.OKBtn);
  });
  Tap(*b->Control, mbRight);
  EXPECT_TRUE(user.Done());
  EXPECT_EQ(b->GetKeyCaption(klNormal), "B");
  // The control shows its own copy of the caption, so after OK it has to be refreshed from the
  // key.
  EXPECT_EQ(b->Control->Caption(), "B");
}

TEST_F(LayoutForm, CancelInThePropertiesDialogDoesNotRefreshTheControl) {
  TKey* key = AddKey(keys, "a", 0, 0);
  Open();
  TUserScope scope(user);
  // A marker that differs from the key's caption "a": any refresh would overwrite it, so finding
  // it afterwards proves that none took place.
  key->Control->SetCaption("stale");
  user.Act([](TCustomForm& f) { person::Click(*static_cast<TKeyPropertiesForm&>(f).CancelBtn); });
  Tap(*key->Control);
  EXPECT_EQ(user.Seen(), std::vector<std::string>{"form Key Properties"});
  EXPECT_EQ(key->Control->Caption(), "stale");
}

TEST_F(LayoutForm, ShiftsMoveEveryKeyByFourUnitsAndLeftAndUpStopAtTheEdge) {
  struct TCase {
    const char* Name;
    // A pointer to member, not to a button, because every case builds a new form with new buttons.
    TSpeedButton* TLayoutForm::*Button;
    std::vector<std::pair<int, int>> Before;  // Left, Top of each key
    std::vector<std::pair<int, int>> After;
  };
  // Left and up move all keys or none: with keys at 3 and 10, the first would land at 3 - 4 = -1,
  // so the second stays at 10 too and the layout keeps its shape. Right and down have no such
  // limit, and down also moves a key that starts above the edge, from -8 to -4.
  const TCase cases[] = {
      {"left", &TLayoutForm::ShiftLeftBtn, {{4, 0}, {10, 0}}, {{0, 0}, {6, 0}}},
      {"left at 3", &TLayoutForm::ShiftLeftBtn, {{3, 0}, {10, 0}}, {{3, 0}, {10, 0}}},
      {"left below 0", &TLayoutForm::ShiftLeftBtn, {{10, 0}, {-1, 0}}, {{10, 0}, {-1, 0}}},
      {"up", &TLayoutForm::ShiftUpBtn, {{0, 4}, {0, 10}}, {{0, 0}, {0, 6}}},
      {"up at 3", &TLayoutForm::ShiftUpBtn, {{0, 10}, {0, 3}}, {{0, 10}, {0, 3}}},
      {"right", &TLayoutForm::ShiftRightBtn, {{0, 0}, {10000, 0}}, {{4, 0}, {10004, 0}}},
      {"down", &TLayoutForm::ShiftDownBtn, {{0, -8}, {0, 10000}}, {{0, -4}, {0, 10004}}},
  };
  for (const TCase& c : cases) {
    keys.DeleteAllKeys();
    for (auto [left, top] : c.Before) AddKey(keys, "k", left, top);
    Open();
    // get() is needed because unique_ptr has no ->* operator.
    person::Click(*(form.get()->*c.Button));
    for (size_t i = 0; i < c.After.size(); ++i) {
      TKey* key = keys.GetItem(static_cast<int>(i));
      EXPECT_EQ(key->Left(), c.After[i].first) << c.Name;
      EXPECT_EQ(key->Top(), c.After[i].second) << c.Name;
      EXPECT_EQ(key->Control->Left(), c.After[i].first * 4) << c.Name;
    }
    Close();
  }
}

TEST_F(LayoutForm, ClearAllAsksAndOnlyYesClears) {
  AddKey(keys, "a", 0, 0);
  AddKey(keys, "b", 10, 0);
  Open();
  TUserScope scope(user);
  // The third answer is for the click on the empty collection, where the question is still asked.
  user.Answer(mrNo).Answer(mrYes).Answer(mrYes);
  person::Click(*form->ClearBtn);
  EXPECT_EQ(keys.Count(), 2);
  EXPECT_EQ(KeyControlsOf(*form).size(), 2u);
  person::Click(*form->ClearBtn);
  EXPECT_EQ(keys.Count(), 0);
  EXPECT_TRUE(KeyControlsOf(*form).empty());
  EXPECT_EQ(GridLines(), 439);
  // On an empty collection a Yes does nothing further.
  person::Click(*form->ClearBtn);
  EXPECT_TRUE(user.Done());
  EXPECT_EQ(user.Seen(), std::vector<std::string>(3, "message All keys will be deleted! Proceed?"));
}

TEST_F(LayoutForm, SetKeyFontAsksThenChoosesAFontForEveryKeyAndNewOnes) {
  TKey* a = AddKey(keys, "a", 0, 0);
  Open();
  TUserScope scope(user);
  TFont chosen;
  chosen.SetName("DejaVu Sans");
  chosen.SetSize(14);
  // No ends it before the font dialog; Yes and Cancel keep the key font;
  // a box closed without an answer goes on to the font dialog.
  user.Answer(mrNo).Answer(mrYes).CancelFont().Answer(mrCancel).ChooseFont(chosen);
  // The three clicks use up one, two and two steps of the script: No; Yes and a cancelled font
  // dialog; a closed box and the chosen font.
  person::Click(*form->KeyFontBtn);
  person::Click(*form->KeyFontBtn);
  EXPECT_EQ(form->KeyFont().Name(), "MS Sans Serif");
  EXPECT_EQ(a->Font().Name(), "MS Sans Serif");
  person::Click(*form->KeyFontBtn);
  EXPECT_TRUE(user.Done());
  EXPECT_EQ(user.Seen(), (std::vector<std::string>{"message This will set the font for ALL existing keys! Proceed?",
                                                   "message This will set the font for ALL existing keys! Proceed?",
                                                   "font dialog",
                                                   "message This will set the font for ALL existing keys! Proceed?",
                                                   "font dialog"}));
  EXPECT_EQ(form->KeyFont().Name(), "DejaVu Sans");
  EXPECT_EQ(a->Font().Size(), 14);
  // The font has to reach the control on the screen as well as the key, and KeyFont for the keys
  // added later.
  EXPECT_EQ(a->Control->Font().Name(), "DejaVu Sans");
  person::Click(*form->NewKeyBtn);
  EXPECT_EQ(keys.GetItem(1)->Font().Name(), "DejaVu Sans");
}

TEST_F(LayoutForm, SaveAndLoadGoThroughTheFileDialogs) {
  TTempDir dir;
  std::string file = dir.File("layout.kly");
  AddKey(keys, "a", 3, 4);
  AddKey(keys, "b", 12, 0, 16);
  Open();
  TUserScope scope(user);
  // Two steps for Save, then two for Load, each pair a cancel followed by a choice of the same
  // file.
  user.CancelFile().ChooseFile(file).CancelFile().ChooseFile(file);
  person::Click(*form->SaveLayoutBtn);
  EXPECT_EQ(dir.EntryCount(), 0u);  // cancelled: no file
  person::Click(*form->SaveLayoutBtn);
  EXPECT_EQ(dir.EntryCount(), 1u);
  // Moves the key away from its saved place, 3, so that a real load shows itself by bringing the 3
  // back.
  keys.GetItem(0)->SetLeft(30);
  // The same control afterwards shows that a cancelled load did not even rebuild the controls.
  TKeyControl* before = keys.GetItem(0)->Control;
  person::Click(*form->LoadLayoutBtn);  // cancelled: nothing changes
  EXPECT_EQ(keys.GetItem(0)->Control, before);
  EXPECT_EQ(keys.GetItem(0)->Left(), 30);
  person::Click(*form->LoadLayoutBtn);
  EXPECT_TRUE(user.Done());
  EXPECT_EQ(user.Seen(), (std::vector<std::string>{"save dialog Save Keyboard Layout", "save dialog Save Keyboard Layout",
                                                   "open dialog Load Keyboard Layout",
                                                   "open dialog Load Keyboard Layout"}));
  ASSERT_EQ(keys.Count(), 2);
  // Keys are fetched by index again after the load, not through pointers taken before it.
  EXPECT_EQ(keys.GetItem(0)->Left(), 3);
  EXPECT_EQ(keys.GetItem(1)->Width(), 16);
  auto controls = KeyControlsOf(*form);
  ASSERT_EQ(controls.size(), 2u);
  EXPECT_EQ(keys.GetItem(0)->Control, controls[0]);
  // 12 * 4 = 48 to (12 + 16) * 4 = 112, with the default height of 8 units.
  EXPECT_EQ(controls[1]->BoundsRect(), (TRect{48, 0, 112, 32}));
}

// The description's folder is one of another system: Load and Save start
// where the layouts were installed instead, and a folder that exists here
// is kept.
TEST_F(LayoutForm, LoadAndSaveStartInTheShippedLayoutsFolder) {
  // Stands in for the scripted user to record the folder each file dialog starts in. Returning
  // false counts as a cancel, so no layout is read or written.
  struct TFolderUser : TUserInterface {
    std::vector<std::string> Folders;
    bool ChooseFile(TOpenDialog& dialog, std::string&) override {
      Folders.push_back(dialog.InitialDir());
      return false;
    }
  } folders;
  std::string shipped = ShippedLayoutFolder();
  // Stops here on an empty folder, since the path below would then be looked up relative to the
  // working directory.
  ASSERT_FALSE(shipped.empty());
  EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(shipped) / "us-qwerty.kly")) << shipped;
  Open();
  TUserScope scope(folders);
  person::Click(*form->LoadLayoutBtn);
  person::Click(*form->SaveLayoutBtn);
  TTempDir dir;
  form->OpenDialog->SetInitialDir(dir.Path.string());
  person::Click(*form->LoadLayoutBtn);
  EXPECT_EQ(folders.Folders, (std::vector<std::string>{shipped, shipped, dir.Path.string()}));
}

TEST_F(LayoutForm, AFailedLoadKeepsTheKeysWithControlsAndRaises) {
  TTempDir dir;
  std::string bad = dir.File("bad.kly");
  WriteFileBytes(bad, "not a layout");
  TKey* a = AddKey(keys, "a", 0, 0);
  Open();
  TUserScope scope(user);
  user.ChooseFile(bad);
  // Not modal: the error reaches the caller of the dispatch.
  EXPECT_THROW(form->LoadLayoutAction->Execute(), Exception);
  // The very same key object, not an equal one: the failed load must not have replaced the
  // collection's contents.
  EXPECT_EQ(KeysOf(keys), std::vector<TKey*>{a});
  // Compares with the key's present control, so the dialog may have rebuilt it, but key and panel
  // must agree on one.
  EXPECT_EQ(KeyControlsOf(*form), std::vector<TKeyControl*>{a->Control});
}

TEST_F(LayoutForm, ADragThatEndsBesideItsKeyEndsWithTheNextPress) {
  // A key one unit wide: the cursor leaves it during the drag, so the
  // release brings no click.
  TKey* thin = AddKey(keys, "t", 10, 10, 1, 8);
  TKey* other = AddKey(keys, "o", 40, 10);
  Open();
  // The key is 4 pixels wide. With the cursor at 60 its left becomes (60 - 2) div 4 = 14, pixels
  // 56 to 59, so the cursor is already just to the right of it.
  DragKey(thin, {{60, 60}, {61, 100}});
  // The click is what ends a drag, and none came, so the state outlasts the release until the next
  // press resets it.
  EXPECT_TRUE(form->Dragging());
  int left = thin->Left();
  // A plain click on another key opens its properties dialog and moves
  // nothing.
  TUserScope scope(user);
  user.Act([](TCustomForm& f) { person::Click(*static_cast<TKeyPropertiesForm&>(f).CancelBtn); });
  Tap(*other->Control);
  EXPECT_EQ(user.Seen(), std::vector<std::string>{"form Key Properties"});
  EXPECT_EQ(other->Left(), 40);
  // The old drag must not go on with the thin key while another key is pressed.
  EXPECT_EQ(thin->Left(), left);
}

TEST_F(LayoutForm, TheMenuActionsNeedTheirMenuItemAndKeyControl) {
  AddKey(keys, "a", 0, 0);
  Open();
  // Run by code, not from the popup menu: the chain to the key control
  // does not hold.
  EXPECT_THROW(form->DeleteKeyAction->Execute(), EInvalidCast);
  EXPECT_THROW(form->PropertiesAction->Execute(), EInvalidCast);
  // The handler expects a key control as its sender; a plain button fails the cast.
  EXPECT_THROW(form->BtnMouseMove(form->NewKeyBtn, {}, 0, 0), EInvalidCast);
  // The casts raise before anything is deleted.
  EXPECT_EQ(keys.Count(), 1);
}

}  // namespace
