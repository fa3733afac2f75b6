// The form being designed: drops with unique names, selection by clicks in
// design mode, moving, and the form file written and read.

#include <gtest/gtest.h>

#include "designer/DesignerFixture.h"
#include "support/TempDir.h"
#include "tastora/platform/core/SysUtils.h"
#include "tastora/platform/forms/ScriptedUser.h"
#include "tastora/platform/input/Mouse.h"
#include "tastora/platform/streaming/FormStream.h"
#include "tastora/platform/streaming/SafeSave.h"

using namespace tastora;
using namespace tastora::test;

namespace {

class FormDesignerTest : public DesignerFixture {
 protected:
  // The grab handles stand around the selected control.
  void ExpectAroundSelection() {
    auto* control = As<TControl>(Designer().Selection());
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(host->Handles().Target(), control);
    EXPECT_EQ(host->Handles().Width(), control->Width() + 4);
  }
};

TEST_F(FormDesignerTest, DropsGetTheFirstFreeNameOfTheirClass) {
  EXPECT_EQ(host->Drop("TTastora", {8, 8})->Name(), "Tastora1");
  EXPECT_EQ(host->Drop("TTastora", {8, 100})->Name(), "Tastora2");
  EXPECT_EQ(host->Drop("TButton", {300, 8})->Name(), "Button1");
  // A name given up is taken again; the names of other classes do not count.
  Form().FindComponent("Tastora1")->SetName("Keyboard");
  EXPECT_EQ(host->Drop("ttastora", {8, 200})->Name(), "Tastora1");
  Form().FindComponent("Button1")->SetName("Tastora3");
  EXPECT_EQ(host->Drop("TTastora", {8, 200})->Name(), "Tastora4");

  TComponent* last = Form().FindComponent("Tastora4");
  EXPECT_EQ(Designer().Selection(), last);
  EXPECT_TRUE(last->IsDesigning());
  EXPECT_EQ(static_cast<TControl*>(last)->Parent(), &Form());
  EXPECT_TRUE(Designer().IsModified());
}

TEST_F(FormDesignerTest, DropsSnapToTheGridAndOnlyPaletteClassesDrop) {
  auto* button = static_cast<TControl*>(host->Drop("TButton", {13, 22}));
  EXPECT_EQ(button->Left(), 8);
  EXPECT_EQ(button->Top(), 16);
  int count = Form().ComponentCount();
  EXPECT_THROW(host->Drop("TLabel", {0, 0}), EComponentError);  // registered, but not on the palette
  EXPECT_EQ(Form().ComponentCount(), count);
}

TEST_F(FormDesignerTest, ClicksInDesignModeSelectInsteadOfClicking) {
  auto* button = static_cast<TButton*>(host->Drop("TButton", {16, 16}));
  int clicks = 0;
  button->OnClick = TNotifyEvent::Function([&](TObject*) { ++clicks; });
  auto* keyboard = static_cast<TTastora*>(host->Drop("TTastora", {16, 80}));
  auto* key = new TKey(ktNormal);
  key->SetKeyCaption(klNormal, "a");
  keyboard->Keys()->AddKey(key);
  keyboard->ReCreateKeys();
  ASSERT_NE(key->Control, nullptr);

  Designer().Select(&Form());
  Tap(*button);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(Designer().Selection(), button);
  // A key control belongs to its keyboard: the keyboard is selected, and the key is not pressed.
  std::string typed;
  keyboard->OnKey = TKeyEvent::Function([&](TObject*, TKey*, TKeyLevel, std::string v) { typed += v; });
  Tap(*key->Control);
  EXPECT_EQ(Designer().Selection(), keyboard);
  EXPECT_EQ(typed, "");
  // Hidden controls and disabled ones are there to be designed all the same.
  button->SetVisible(false);
  button->SetEnabled(false);
  Designer().Select(&Form());
  Tap(*button);
  EXPECT_EQ(Designer().Selection(), button);
  // The empty form selects the form.
  TPoint empty = Form().ClientToScreen({600, 10});
  Press(empty);
  Release(empty);
  EXPECT_EQ(Designer().Selection(), &Form());
  EXPECT_EQ(host->Inspector().Title(), "Form1: TForm");
}

TEST_F(FormDesignerTest, DraggingMovesOnTheGridAndSmallMovesOnlySelect) {
  auto* button = static_cast<TControl*>(host->Drop("TButton", {16, 16}));
  Designer().Save(TTempDir().File("x.dfm"), false);  // counts as unmodified now
  TPoint at = CentreOnScreen(*button);
  Drag(at, {at.x + 2, at.y - 2});
  EXPECT_EQ(button->Left(), 16);
  EXPECT_FALSE(Designer().IsModified());
  Drag(at, {at.x + 21, at.y + 9});
  EXPECT_EQ(button->Left(), 32);  // 16 + 21, on the grid
  EXPECT_EQ(button->Top(), 24);
  EXPECT_TRUE(Designer().IsModified());
}

TEST_F(FormDesignerTest, AnArmedPaletteButtonDropsWhereTheFormIsPressed) {
  designer::TComponentPalette& palette = host->Palette();
  int page = palette.FindTab("Touch Screen");
  ASSERT_GE(page, 0);
  palette.SetActiveTab(page);
  TPoint button = palette.ClientToScreen({palette.ButtonRect(0).Left + 5, palette.ButtonRect(0).Top + 5});
  Press(button);
  Release(button);
  EXPECT_EQ(palette.Armed(), "TTastora");
  TPoint at = Form().ClientToScreen({100, 50});
  Press(at);
  Release(at);
  EXPECT_EQ(palette.Armed(), "");
  auto* keyboard = As<TTastora>(Designer().Selection());
  ASSERT_NE(keyboard, nullptr);
  EXPECT_EQ(keyboard->Name(), "Tastora1");
  EXPECT_EQ(keyboard->Left(), 96);
  EXPECT_EQ(keyboard->Top(), 48);
}

TEST_F(FormDesignerTest, SavedFormsReadBackWithTheirOwnPlaceAndHandlerNames) {
  TTempDir dir;
  host->Drop("TButton", {16, 16});
  host->SetProperty("OnClick", "Button1Click");
  Designer().Select(&Form());
  host->SetProperty("Left", "200");
  EXPECT_EQ(Form().Parent(), host->Window().FindComponent("DeskPanel"));
  for (bool text : {false, true}) {
    std::string file = dir.File(text ? "form.txt" : "form.dfm");
    Designer().Save(file, text);
    EXPECT_FALSE(Designer().IsModified());
    std::string bytes = LoadBytes(file);
    EXPECT_EQ(IsBinaryForm(bytes), !text);
    Designer().Open(file);
    EXPECT_EQ(Value("Left"), "200");
    EXPECT_EQ(Value("Visible"), "False");
    TComponent* button = Designer().FindComponent("Button1");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->IsDesigning());
    Designer().Select(button);
    EXPECT_EQ(Value("OnClick"), "Button1Click");
  }
}

TEST_F(FormDesignerTest, AFailedOpenKeepsTheFormAndNamesTheFile) {
  TTempDir dir;
  host->Drop("TButton", {16, 16});
  TCustomForm* before = &Form();
  struct TCase {
    const char* Name;
    const char* Content;
    const char* Error;
  };
  for (const TCase& c : {TCase{"bad.txt", "object Form1: TForm\n  Left = \n", "bad.txt: "},
                         TCase{"panel.txt", "object Panel1: TPanel\nend\n", "is not a form"},
                         TCase{"unknown.txt", "object Form1: TNoSuchForm\nend\n", "TNoSuchForm"},
                         TCase{"missing.txt", nullptr, "missing.txt"}}) {
    std::string file = dir.File(c.Name);
    if (c.Content != nullptr) SaveBytesWhole(file, c.Content);
    try {
      Designer().Open(file);
      ADD_FAILURE() << c.Name << " opened";
    } catch (const Exception& e) {
      EXPECT_NE(e.Message().find(c.Error), std::string::npos) << e.Message();
    }
    EXPECT_EQ(&Form(), before);
    EXPECT_NE(Form().FindComponent("Button1"), nullptr);
  }
}

TEST_F(FormDesignerTest, AFailedSaveKeepsTheOldFile) {
  TTempDir dir;
  std::string file = dir.File("form.dfm");
  SaveBytesWhole(file, "old");
  host->Drop("TButton", {16, 16});
  EXPECT_THROW(Designer().Save(dir.File("no/such/folder/form.dfm"), false), EFCreateError);
  EXPECT_TRUE(Designer().IsModified());
  EXPECT_EQ(LoadBytes(file), "old");
}

// Ctrl+Z takes back one change after another, the last first: a property
// set, a size, a move, a delete and a drop; looking around (a selection, a
// press that moves nothing) is no change.
TEST_F(FormDesignerTest, CtrlZUndoesTheChangesOneByOneTheLastFirst) {
  auto undo = [&] { return person::PressKey(host->Window(), 'Z', {ssCtrl}); };
  EXPECT_FALSE(Designer().CanUndo());
  host->Drop("TButton", {16, 16});
  host->Drop("TEdit", {16, 80});
  auto button = [&] { return static_cast<TControl*>(Designer().FindComponent("Button1")); };
  Designer().Select(button());
  TPoint at = CentreOnScreen(*button());
  Drag(at, {at.x + 2, at.y});  // too small to move
  Drag(at, {at.x + 40, at.y + 16});
  EXPECT_EQ(button()->Left(), 56);
  ASSERT_TRUE(person::PressKey(host->Window(), VK_RIGHT, {ssShift}));
  EXPECT_EQ(button()->Width(), 80);  // its right edge from 131 to 136
  host->SetProperty("Caption", "OK");
  Designer().Select(Designer().FindComponent("Edit1"));
  host->DeleteSelection();
  Designer().Select(button());
  Designer().Save(TTempDir().File("x.dfm"), false);

  ASSERT_TRUE(undo());
  ASSERT_NE(Designer().FindComponent("Edit1"), nullptr);  // the delete
  EXPECT_EQ(Designer().Selection(), button());              // the selection stays
  EXPECT_EQ(host->Inspector().Title(), "Button1: TButton");
  EXPECT_TRUE(Designer().IsModified());
  ASSERT_TRUE(undo());
  EXPECT_EQ(Value("Caption"), "");  // the caption
  ASSERT_TRUE(undo());
  EXPECT_EQ(button()->Width(), 75);  // the size
  ExpectAroundSelection();
  ASSERT_TRUE(undo());
  EXPECT_EQ(button()->Left(), 16);  // the move
  EXPECT_EQ(button()->Top(), 16);
  ASSERT_TRUE(undo());
  EXPECT_EQ(Designer().FindComponent("Edit1"), nullptr);  // the edit's drop
  ASSERT_TRUE(undo());
  EXPECT_EQ(Designer().FindComponent("Button1"), nullptr);  // the button's drop
  EXPECT_EQ(Designer().Selection(), &Form());
  EXPECT_FALSE(Designer().CanUndo());
  EXPECT_FALSE(undo());
  EXPECT_EQ(Form().ComponentCount(), 0);
  // A new form starts with nothing to undo.
  host->Drop("TButton", {16, 16});
  Designer().New();
  EXPECT_FALSE(Designer().CanUndo());
}

// Undo goes back kUndoDepth changes at most, and a value being edited in
// the inspector keeps Ctrl+Z for its own text.
TEST_F(FormDesignerTest, UndoKeepsALimitedPastAndLeavesTheInspectorsTextAlone) {
  host->Drop("TButton", {16, 16});
  for (size_t i = 1; i <= designer::TFormDesigner::kUndoDepth + 5; ++i) host->SetProperty("Tag", IntToStr(static_cast<int>(i)));
  size_t undone = 0;
  while (host->Undo()) ++undone;
  EXPECT_EQ(undone, designer::TFormDesigner::kUndoDepth);
  EXPECT_EQ(Value("Tag"), "5");
  host->SetProperty("Tag", "6");
  host->Inspector().BeginEdit(host->Inspector().FindRow("Tag"));
  ASSERT_GE(host->Inspector().EditRow(), 0);
  person::PressKey(host->Window(), 'Z', {ssCtrl});
  EXPECT_GE(host->Inspector().EditRow(), 0);
  EXPECT_EQ(Value("Tag"), "6");
  EXPECT_TRUE(Designer().CanUndo());
}

}  // namespace
