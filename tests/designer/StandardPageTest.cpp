// The designer with the real design-time package, as a new user starts:
// the palette's Standard page of the platform's controls beside Touch
// Screen, a keyboard that drops with a layout, linked in the inspector to
// an edit box of the form, a suggestion bar that finds the keyboard, and
// the saved form that types into the edit at run time.

#include <gtest/gtest.h>

#include <memory>

#include "apps/tastora-designer/DesignerHost.h"
#include "apps/tastora-designer/HostPainters.h"
#include "support/TempDir.h"
#include "tastora/platform/controls/Button.h"
#include "tastora/platform/controls/Edit.h"
#include "tastora/platform/controls/Label.h"
#include "tastora/platform/input/Mouse.h"
#include "tastora/platform/streaming/FormStream.h"
#include "tastora/platform/streaming/SafeSave.h"
#include "tastora/runtime/keyboard/Tastora.h"
#include "tastora/runtime/keys/KeyCollection.h"
#include "tastora/runtime/keys/KeyControl.h"
#include "tastora/runtime/suggest/TastoraSuggestions.h"

using namespace tastora;
using namespace tastora::designer;
using namespace tastora::test;

namespace {

class StandardPage : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterHostPainters();
    host = std::make_unique<TDesignerHost>();
    host->AddPackageFolder(TASTORA_LIBRARY_DIR);
    host->LoadPackage("TastoraIde");
    host->Designer().New();
  }
  void TearDown() override { host.reset(); }

  std::vector<std::string> ButtonsOf(const std::string& page) {
    std::vector<std::string> names;
    int tab = host->Palette().FindTab(page);
    if (tab < 0) return names;
    for (const TPaletteButton& button : host->Palette().Tabs()[static_cast<size_t>(tab)].Buttons)
      names.push_back(button.ClassName);
    return names;
  }

  std::unique_ptr<TDesignerHost> host;
};

TEST_F(StandardPage, ThePaletteHoldsThePlatformsControlsAndOpensOnTheTouchScreenPage) {
  EXPECT_EQ(ButtonsOf("Standard"), (std::vector<std::string>{"TLabel", "TEdit", "TMemo", "TButton", "TCheckBox",
                                                            "TListBox", "TComboBox", "TGroupBox", "TRadioGroup",
                                                            "TPanel"}));
  EXPECT_EQ(ButtonsOf("Touch Screen"),
            (std::vector<std::string>{"TTastora", "TTastoraLayoutEditor", "TTastoraSuggestions"}));
  EXPECT_EQ(host->Palette().ActiveTab(), host->Palette().FindTab("Touch Screen"));
  // Every Standard control drops, is saved and is read back.
  int y = 8;
  for (const std::string& cls : ButtonsOf("Standard")) {
    TComponent* dropped = host->Drop(cls, {8, y});
    EXPECT_EQ(dropped->ClassName(), cls);
    y += 40;
  }
  EXPECT_EQ(static_cast<TButton*>(host->Designer().FindComponent("Button1"))->Caption(), "Button1");
  EXPECT_EQ(static_cast<TLabel*>(host->Designer().FindComponent("Label1"))->Caption(), "Label1");
  EXPECT_EQ(static_cast<TEdit*>(host->Designer().FindComponent("Edit1"))->Text(), "");
  TTempDir dir;
  for (const char* name : {"form.txt", "form.dfm"}) {
    host->Designer().Save(dir.File(name), TFormDesigner::IsTextFormName(name));
    host->OpenFile(dir.File(name));
    EXPECT_EQ(host->Designer().Form()->ComponentCount(), 10) << name;
    EXPECT_EQ(static_cast<TButton*>(host->Designer().FindComponent("Button1"))->Caption(), "Button1");
  }
}

TEST_F(StandardPage, AKeyboardDropsWithALayoutAndLinksToAnEditThatItTypesIntoAtRunTime) {
  host->Drop("TEdit", {8, 8});
  host->Drop("TMemo", {160, 8});
  host->Drop("TButton", {360, 8});
  host->Drop("TPanel", {440, 8});
  // The shipped US layout, at the size where its keys show as laid out
  // where the form has room for it...
  TCustomForm& form = *host->Designer().Form();
  form.SetClientWidth(1200);
  form.SetClientHeight(800);
  auto* roomy = static_cast<TTastora*>(host->Drop("TTastora", {8, 104}));
  ASSERT_GT(roomy->Keys()->GetCount(), 40);
  int right = 0, bottom = 0;
  for (int i = 0; i < roomy->Keys()->GetCount(); ++i) {
    right = std::max(right, roomy->Keys()->GetItem(i)->Left() + roomy->Keys()->GetItem(i)->Width());
    bottom = std::max(bottom, roomy->Keys()->GetItem(i)->Top() + roomy->Keys()->GetItem(i)->Height());
  }
  EXPECT_EQ(roomy->Width(), right * 4);
  EXPECT_EQ(roomy->Height(), bottom * 4);
  TKey* q = roomy->SearchKey("q", klNormal);
  ASSERT_NE(q, nullptr);
  ASSERT_NE(q->Control, nullptr);
  EXPECT_EQ(q->Control->Width(), q->Width() * 4);
  host->DeleteSelection();
  // ... and smaller in the same proportions inside a smaller form.
  form.SetClientWidth(480);
  form.SetClientHeight(240);
  auto* keyboard = static_cast<TTastora*>(host->Drop("TTastora", {8, 104}));
  EXPECT_LE(keyboard->Left() + keyboard->Width(), form.ClientWidth() - 8);
  EXPECT_LE(keyboard->Top() + keyboard->Height(), form.ClientHeight() - 8);
  EXPECT_NEAR(static_cast<double>(keyboard->Width()) / keyboard->Height(), static_cast<double>(right) / bottom, 0.02);
  EXPECT_TRUE(keyboard->Left() + keyboard->Width() >= form.ClientWidth() - 10 ||
              keyboard->Top() + keyboard->Height() >= form.ClientHeight() - 10);

  // LinkedControl offers the edit and the memo, nothing else of the form.
  auto linked = host->FindEditor("LinkedControl");
  EXPECT_EQ(linked->GetValues(), (std::vector<std::string>{"Edit1", "Memo1"}));
  int row = host->Inspector().FindRow("LinkedControl");
  ASSERT_GE(row, 0);
  EXPECT_EQ(host->Inspector().Rows()[static_cast<size_t>(row)].Values, (std::vector<std::string>{"Edit1", "Memo1"}));
  host->SetProperty("LinkedControl", "Edit1");
  EXPECT_EQ(keyboard->LinkedControl(), host->Designer().FindComponent("Edit1"));
  // A window control typed by name is still taken, as the property allows.
  host->SetProperty("LinkedControl", "Panel1");
  EXPECT_EQ(keyboard->LinkedControl(), host->Designer().FindComponent("Panel1"));
  host->SetProperty("LinkedControl", "Edit1");

  // The suggestion bar serves the keyboard it finds on the form.
  auto* bar = static_cast<TTastoraSuggestions*>(host->Drop("TTastoraSuggestions", {8, 320}));
  EXPECT_EQ(bar->Keyboard(), keyboard);
  EXPECT_EQ(bar->Language(), "en");  // the sample layout's

  // Saved and read back as an application reads it: a tap on q types q.
  TTempDir dir;
  std::string saved = dir.File("form.dfm");
  host->Designer().Save(saved, false);
  std::unique_ptr<TComponent> run(ReadComponentFromFile(saved));
  auto* runKeyboard = As<TTastora>(run->FindComponent("Tastora1"));
  auto* runEdit = As<TEdit>(run->FindComponent("Edit1"));
  auto* runBar = As<TTastoraSuggestions>(run->FindComponent("TastoraSuggestions1"));
  ASSERT_NE(runKeyboard, nullptr);
  ASSERT_NE(runEdit, nullptr);
  ASSERT_NE(runBar, nullptr);
  EXPECT_EQ(runKeyboard->LinkedControl(), runEdit);
  EXPECT_EQ(runBar->Keyboard(), runKeyboard);
  EXPECT_EQ(runBar->Language(), "en");
  EXPECT_NE(runBar->Predictor(), nullptr);
  EXPECT_EQ(runKeyboard->Keys()->GetCount(), keyboard->Keys()->GetCount());
  TKey* runQ = runKeyboard->SearchKey("q", klNormal);
  ASSERT_NE(runQ, nullptr);
  runKeyboard->KeyClick(runQ->Control);
  EXPECT_EQ(runEdit->Text(), "q");
}

}  // namespace
