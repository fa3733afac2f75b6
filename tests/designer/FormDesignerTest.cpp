// The form being designed: drops with unique names, selection by clicks in
// design mode, moving, and the form file written and read.

#include <gtest/gtest.h>

#include "designer/DesignerFixture.h"
#include "support/TempDir.h"
#include "tastora/platform/input/Mouse.h"
#include "tastora/platform/streaming/FormStream.h"
#include "tastora/platform/streaming/SafeSave.h"

using namespace tastora;
using namespace tastora::test;

namespace {

using FormDesignerTest = DesignerFixture;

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

}  // namespace
