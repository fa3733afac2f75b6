/*
 * Checks the dialog that edits a TKey: its layout, how it loads and saves the key, and which
 * changes last without OK. The fixture holds a key with a control and a scripted user; a test
 * queues what the person does, and Edit shows the dialog modally while the script answers it.
 * Kind, captions, values and size go into the key on OK alone, whereas the font is written to it
 * as soon as it is chosen. The control changes only through UpdateControl, so it can differ from
 * its key after a cancelled dialog.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tastora/platform/controls/Button.h"
#include "tastora/platform/controls/ComboBox.h"
#include "tastora/platform/controls/Edit.h"
#include "tastora/platform/controls/GroupBox.h"
#include "tastora/platform/controls/Label.h"
#include "tastora/platform/controls/RadioGroup.h"
#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/forms/Dialogs.h"
#include "tastora/platform/forms/ScriptedUser.h"
#include "tastora/platform/forms/SwitchScanner.h"
#include "tastora/runtime/editor/KeyPropertiesF.h"
#include "tastora/runtime/keys/Key.h"
#include "tastora/runtime/keys/KeyControl.h"

using namespace tastora;

namespace {

// A key with its control, edited the way both editors do it: create the
// dialog, show it modally, refresh the control on mrOk, free the dialog.
class KeyPropertiesDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    control = new TKeyControl(nullptr);
    key.AssignControl(control);
  }
  // Runs before the member key is destroyed, so the control always goes first.
  void TearDown() override { delete control; }

  // Plays the script against one modal showing and returns its result. The dialog is deleted on
  // both paths, also when a step of the script throws. A leftover step is a failure, because the
  // checks in it would never have run.
  int Edit() {
    TUserScope scope(user);
    auto* form = new TKeyPropertiesForm(nullptr, &key);
    int result = mrNone;
    try {
      result = form->ShowModal();
      // The dialog changes only the key. Refreshing the control is the caller's part and is done
      // on mrOk alone, which the tests of cancelling rely on.
      if (result == mrOk) key.UpdateControl();
    } catch (...) {
      delete form;
      throw;
    }
    delete form;
    EXPECT_TRUE(user.Done()) << "the script was not used up";
    return result;
  }

  // One showing of the dialog, acted on by act.
  int EditWith(const std::function<void(TKeyPropertiesForm&)>& act) {
    // The script outlives this statement, so the step takes a copy of act with it.
    user.Act([act](TCustomForm& f) { act(static_cast<TKeyPropertiesForm&>(f)); });
    return Edit();
  }

  // Resets kind, captions and values, but neither size nor font. Tests that loop over cases must
  // reset those two themselves.
  void MakeNormalKey() {
    key.SetKeyType(ktNormal);
    key.SetKeyCaption(klNormal, "a");
    key.SetKeyCaption(klShift, "A");
    key.SetKeyCaption(klAltGr, "@");
    key.SetKeyValue(klNormal, "a");
    key.SetKeyValue(klShift, "A");
    key.SetKeyValue(klAltGr, "@");
  }

  TKey key{ktNormal};
  TKeyControl* control = nullptr;
  TScriptedUser user;
};

// Expected place of one control. Left and Top count from its own parent, and TabOrder starts again
// at 0 inside each group box, which is why the caption and value edits repeat the same numbers.
struct TPlaced {
  const char* Name;
  int Left, Top, Width, Height, TabOrder;
};

TEST_F(KeyPropertiesDialog, ShowsTheControlsOfItsFormDescription) {
  // Built but never shown: everything checked here is in place after construction.
  TKeyPropertiesForm form(nullptr, &key);
  EXPECT_EQ(form.Caption(), "Key Properties");
  EXPECT_EQ(form.BorderStyle(), bsDialog);
  EXPECT_EQ(form.BorderIcons(), TBorderIcons{biSystemMenu});
  EXPECT_EQ(form.ClientWidth(), 395);
  EXPECT_EQ(form.ClientHeight(), 381);
  EXPECT_EQ(form.Left(), 370);
  EXPECT_EQ(form.Top(), 216);
  EXPECT_EQ(form.Position(), poDesigned);
  EXPECT_EQ(form.Color(), clBtnFace);
  EXPECT_EQ(form.Font().Name(), "MS Sans Serif");
  EXPECT_EQ(form.Font().Height(), -11);
  const TPlaced placed[] = {
      {"KeyTypeRadioGroup", 8, 8, 245, 254, 0},   {"KeyCaptionsGroupBox", 264, 8, 121, 121, 1},
      {"NormalCaptionEdit", 60, 20, 49, 21, 0},   {"ShiftCaptionEdit", 60, 54, 49, 21, 1},
      {"AltGrCaptionEdit", 60, 86, 49, 21, 2},    {"KeyValuesGroupBox", 264, 144, 121, 118, 2},
      {"NormalValueEdit", 60, 20, 49, 21, 0},     {"ShiftValueEdit", 60, 54, 49, 21, 1},
      {"AltGrValueEdit", 60, 88, 49, 21, 2},      {"KeyWidthComboBox", 8, 288, 53, 21, 3},
      {"KeyHeightComboBox", 76, 288, 53, 21, 4},  {"FontBtn", 148, 284, 75, 25, 5},
      {"OKBtn", 232, 344, 75, 25, 6},             {"CancelBtn", 312, 344, 75, 25, 7},
  };
  // The controls are looked up by name, so the names are part of what is checked. The rectangle
  // holds edges and not sizes: Left 8 and Width 245 give a right edge of 253.
  for (const TPlaced& p : placed) {
    auto* c = As<TWinControl>(form.FindComponent(p.Name));
    ASSERT_NE(c, nullptr) << p.Name;
    EXPECT_EQ(c->BoundsRect(), (TRect{p.Left, p.Top, p.Left + p.Width, p.Top + p.Height})) << p.Name;
    EXPECT_EQ(c->TabOrder(), p.TabOrder) << p.Name;
  }
  const struct {
    const char* Name;
    const char* Parent;
    int Left, Top;
    const char* Caption;
  } labels[] = {
      {"Label1", "KeyCaptionsGroupBox", 12, 24, "Normal:"}, {"Label2", "KeyCaptionsGroupBox", 12, 58, "Shift:"},
      {"Label3", "KeyCaptionsGroupBox", 12, 92, "Alt Gr:"}, {"Label4", "KeyValuesGroupBox", 12, 24, "Normal:"},
      {"Label5", "KeyValuesGroupBox", 12, 58, "Shift:"},    {"Label6", "KeyValuesGroupBox", 12, 92, "Alt Gr:"},
      {"Label7", "KeyPropertiesForm", 8, 272, "Key Width"}, {"Label8", "KeyPropertiesForm", 76, 272, "Key Height"},
  };
  for (const auto& l : labels) {
    auto* label = As<TLabel>(form.FindComponent(l.Name));
    ASSERT_NE(label, nullptr) << l.Name;
    // Label7 and Label8 sit on the form itself, the other six inside a group box.
    EXPECT_EQ(label->Parent()->Name(), l.Parent) << l.Name;
    EXPECT_EQ(label->Left(), l.Left) << l.Name;
    EXPECT_EQ(label->Top(), l.Top) << l.Name;
    EXPECT_EQ(label->Caption(), l.Caption) << l.Name;
    EXPECT_GT(label->Width(), 0) << l.Name;
  }
  EXPECT_EQ(form.NormalCaptionEdit->Parent(), form.KeyCaptionsGroupBox);
  EXPECT_EQ(form.AltGrValueEdit->Parent(), form.KeyValuesGroupBox);
  EXPECT_EQ(form.KeyTypeRadioGroup->Caption(), " Key Type ");
  EXPECT_EQ(form.KeyTypeRadioGroup->Columns(), 2);
  // Asserted first, because the loop reads the items by index. An item's index is the number of
  // its TKeyType, which lets the dialog turn one into the other.
  ASSERT_EQ(form.KeyTypeRadioGroup->Items().Count(), kKeyTypeCount);
  for (int i = 0; i < kKeyTypeCount; ++i)
    EXPECT_EQ(form.KeyTypeRadioGroup->Items()[i], KeyTypeLabel(static_cast<TKeyType>(i)));
  // Twenty steps of half a key. Item i stands for (i + 1) / 2 keys, or (i + 1) * 4 units of TKey's
  // width: item 1 is "1" and 8 units, item 19 is "10" and 80 units.
  const std::vector<std::string> sizes{"1/2", "1",   "1 1/2", "2",   "2 1/2", "3",   "3 1/2", "4",   "4 1/2", "5",
                                       "5 1/2", "6", "6 1/2", "7",   "7 1/2", "8",   "8 1/2", "9",   "9 1/2", "10"};
  for (TComboBox* combo : {form.KeyWidthComboBox, form.KeyHeightComboBox}) {
    EXPECT_EQ(combo->Style(), csDropDownList);
    EXPECT_EQ(std::vector<std::string>(combo->Items().begin(), combo->Items().end()), sizes);
    EXPECT_EQ(combo->Text(), "1");
  }
  EXPECT_EQ(form.FontBtn->Caption(), "&Font");
  EXPECT_EQ(form.OKBtn->Caption(), "&OK");
  EXPECT_TRUE(form.OKBtn->Default());
  EXPECT_EQ(form.OKBtn->ModalResult(), mrOk);
  EXPECT_EQ(form.CancelBtn->Caption(), "&Cancel");
  EXPECT_TRUE(form.CancelBtn->Cancel());
  EXPECT_EQ(form.CancelBtn->ModalResult(), mrCancel);
  EXPECT_EQ(form.FontDialog->Options(), (TFontDialogOptions{fdEffects, fdForceFontExist}));
  EXPECT_EQ(form.FontDialog->MinFontSize(), 0);
  EXPECT_EQ(form.FontDialog->MaxFontSize(), 0);
  EXPECT_EQ(form.FontLabel->Caption(), "MS Sans Serif 8");
  EXPECT_EQ(form.FontLabel->Left(), 232);
  EXPECT_EQ(form.FontLabel->Top(), 289);
  // Tab visits the enabled controls in tab order, into the group boxes.
  std::vector<TWinControl*> order{form.KeyTypeRadioGroup, form.KeyCaptionsGroupBox, form.NormalCaptionEdit,
                                  form.ShiftCaptionEdit,  form.AltGrCaptionEdit,    form.KeyValuesGroupBox,
                                  form.NormalValueEdit,   form.ShiftValueEdit,      form.AltGrValueEdit,
                                  form.KeyWidthComboBox,  form.KeyHeightComboBox,   form.FontBtn,
                                  form.OKBtn,             form.CancelBtn};
  EXPECT_EQ(form.TabOrderList(), order);
}

// The constructor itself refuses a key without a control, before anything is shown.
TEST_F(KeyPropertiesDialog, NeedsAKeyWithAControl) {
  TKey bare(ktNormal);
  EXPECT_THROW(TKeyPropertiesForm(nullptr, &bare), EInvalidOperation);
}

// Item 3 is the width "2", saved as 16 units, and item 19 the height "10", saved as 80. The
// control takes four pixels per unit, so it becomes 64 by 320. An emptied caption is saved as
// empty and does not leave the old "@" behind.
TEST_F(KeyPropertiesDialog, OkSavesEveryKindOfChangeAndTheCallerRefreshesTheControl) {
  MakeNormalKey();
  int result = EditWith([](TKeyPropertiesForm& f) {
    person::Retype(*f.NormalCaptionEdit, "q");
    person::Retype(*f.ShiftCaptionEdit, "Q");
    person::Retype(*f.AltGrCaptionEdit, "");
    person::Retype(*f.NormalValueEdit, "qq");
    person::Retype(*f.ShiftValueEdit, "QQ");
    person::Retype(*f.AltGrValueEdit, "\xE9");
    person::Choose(*f.KeyWidthComboBox, 3);
    person::Choose(*f.KeyHeightComboBox, 19);
    person::Click(*f.OKBtn);
  });
  EXPECT_EQ(result, mrOk);
  EXPECT_EQ(key.KeyType(), ktNormal);
  EXPECT_EQ(key.GetKeyCaption(klNormal), "q");
  EXPECT_EQ(key.GetKeyCaption(klShift), "Q");
  EXPECT_EQ(key.GetKeyCaption(klAltGr), "");
  EXPECT_EQ(key.GetKeyValue(klNormal), "qq");
  EXPECT_EQ(key.GetKeyValue(klShift), "QQ");
  EXPECT_EQ(key.GetKeyValue(klAltGr), "\xE9");
  EXPECT_EQ(key.Width(), 16);
  EXPECT_EQ(key.Height(), 80);
  EXPECT_EQ(control->Caption(), "q");
  EXPECT_EQ(control->Width(), 64);
  EXPECT_EQ(control->Height(), 320);
}

// Every way of leaving without OK keeps kind, captions, values and size;
// every way of confirming saves them.
TEST_F(KeyPropertiesDialog, EachWayOfClosingSavesOrDiscards) {
  const struct {
    const char* Way;
    std::function<void(TKeyPropertiesForm&)> Close;
    int Result;
  } ways[] = {
      {"OK button", [](TKeyPropertiesForm& f) { person::Click(*f.OKBtn); }, mrOk},
      {"Enter in an edit", [](TKeyPropertiesForm& f) { person::PressKey(f, VK_RETURN); }, mrOk},
      {"Alt+O", [](TKeyPropertiesForm& f) { person::PressKey(f, 'O', {ssAlt}); }, mrOk},
      {"Alt+C", [](TKeyPropertiesForm& f) { person::PressKey(f, 'C', {ssAlt}); }, mrCancel},
      {"Cancel button", [](TKeyPropertiesForm& f) { person::Click(*f.CancelBtn); }, mrCancel},
      {"Escape", [](TKeyPropertiesForm& f) { person::PressKey(f, VK_ESCAPE); }, mrCancel},
      {"close box", [](TKeyPropertiesForm& f) { person::ClickCloseBox(f); }, mrCancel},
      {"walking away", [](TKeyPropertiesForm&) {}, mrCancel},
  };
  for (const auto& way : ways) {
    MakeNormalKey();
    // MakeNormalKey leaves the size alone, so a round that saved width 4 would carry it into the
    // next. The refresh then puts the caption "a" back on the control, for the check after a
    // cancelled round.
    key.SetWidth(8);
    key.UpdateControl();
    int result = EditWith([&](TKeyPropertiesForm& f) {
      // Typed while the key is still a ktNormal one, because choosing ktFunction disables this
      // edit. The "x" is nevertheless saved on OK.
      person::Retype(*f.NormalValueEdit, "x");
      person::Choose(*f.KeyTypeRadioGroup, ktFunction);
      person::Retype(*f.NormalCaptionEdit, "F1");
      person::Choose(*f.KeyWidthComboBox, 0);
      // The focus stays in an edit, where Enter is no button's own.
      person::Click(*f.NormalCaptionEdit);
      way.Close(f);
    });
    EXPECT_EQ(result, way.Result) << way.Way;
    bool saved = way.Result == mrOk;
    EXPECT_EQ(key.KeyType(), saved ? ktFunction : ktNormal) << way.Way;
    EXPECT_EQ(key.GetKeyCaption(klNormal), saved ? "F1" : "a") << way.Way;
    EXPECT_EQ(key.GetKeyValue(klNormal), saved ? "x" : "a") << way.Way;
    EXPECT_EQ(key.Width(), saved ? 4 : 8) << way.Way;
    EXPECT_EQ(control->Caption(), saved ? "F1" : "a") << way.Way;
  }
}

// A user with two switches: Space steps from control to control and
// through a list's items, Enter picks.
TEST_F(KeyPropertiesDialog, TwoSwitchesAloneChangeTheKindAndWidthAndConfirm) {
  MakeNormalKey();
  key.SetWidth(8);
  TScanSettings settings;
  // Here the lit place moves only at a key press and not by time, so the steps below can be
  // counted.
  settings.Mode = smStep;
  SetScanSettings(settings);
  int result = EditWith([](TKeyPropertiesForm& f) {
    // Each press must also be reported as handled; an ignored one would shift all the steps after
    // it.
    auto press = [&f](uint16_t key, int times = 1) {
      for (int i = 0; i < times; ++i) EXPECT_TRUE(f.KeyDown(key));
    };
    press(VK_SPACE);  // the first switch lights the first control
    EXPECT_EQ(f.Scanner().Lit(), f.KeyTypeRadioGroup);
    press(VK_RETURN);
    // Enter has opened the list at item 0 and each Space moves one item on, so ktFunction presses
    // end on the item with that index.
    press(VK_SPACE, ktFunction);
    EXPECT_EQ(f.Scanner().LitItem(), ktFunction);
    press(VK_RETURN);
    EXPECT_EQ(f.KeyTypeRadioGroup->ItemIndex(), ktFunction);
    // A function key has only its caption to edit: the other edit boxes
    // are disabled and passed by on the way to the width.
    press(VK_SPACE);
    EXPECT_EQ(f.Scanner().Lit(), f.NormalCaptionEdit);
    press(VK_SPACE);
    EXPECT_EQ(f.Scanner().Lit(), f.KeyWidthComboBox);
    press(VK_RETURN);
    EXPECT_TRUE(f.KeyWidthComboBox->DroppedDown());
    // The widths are many: their first block, then its first width.
    EXPECT_EQ(f.Scanner().LitBlock(), 0);
    // The first Enter goes into the lit block, the second picks its first item, "1/2". That closes
    // the list and gives the 4 units checked at the end.
    press(VK_RETURN);
    press(VK_RETURN);
    EXPECT_FALSE(f.KeyWidthComboBox->DroppedDown());
    // The height and Font... to OK.
    press(VK_SPACE, 3);
    EXPECT_EQ(f.Scanner().Lit(), f.OKBtn);
    press(VK_RETURN);
  });
  // The settings are not the form's own but hold for the whole program, so the defaults are put
  // back for the tests that follow.
  SetScanSettings({});
  EXPECT_EQ(result, mrOk);
  EXPECT_EQ(key.KeyType(), ktFunction);
  EXPECT_EQ(key.Width(), 4);
}

// Loading a key of a symbol kind selects its kind without acting as a choice by hand: caption and
// font stay as they were. Otherwise opening the dialog and pressing OK would turn the word "Enter"
// into a glyph.
TEST_F(KeyPropertiesDialog, LoadingAnEnterKeyKeepsItsWordCaption) {
  key.SetKeyType(ktEnter);
  key.SetKeyCaption(klNormal, "Enter");
  int result = EditWith([](TKeyPropertiesForm& f) {
    EXPECT_EQ(f.KeyTypeRadioGroup->ItemIndex(), ktEnter);
    EXPECT_EQ(f.NormalCaptionEdit->Text(), "Enter");
    EXPECT_EQ(f.NormalCaptionEdit->Font().Name(), "MS Sans Serif");
    person::Click(*f.OKBtn);
  });
  EXPECT_EQ(result, mrOk);
  EXPECT_EQ(key.GetKeyCaption(klNormal), "Enter");
  EXPECT_EQ(key.Font().Name(), "MS Sans Serif");
}

TEST_F(KeyPropertiesDialog, ChoosingASymbolKindByHandSetsItsGlyphAndTheSymbolFont) {
  // The expected caption is this single byte, which shows as a symbol only in the Wingdings font.
  // Kind, caption and font therefore have to change together.
  const struct {
    TKeyType Kind;
    unsigned char Glyph;
  } symbols[] = {{ktEnter, 0xC3}, {ktPageUp, 0xF1}, {ktPageDown, 0xF2}, {ktLeft, 0xDF},
                 {ktRight, 0xE0}, {ktUp, 0xE1},     {ktDown, 0xE2}};
  for (const auto& s : symbols) {
    MakeNormalKey();
    // The round before left Wingdings in the key, and MakeNormalKey does not touch the font.
    key.Font().SetName("MS Sans Serif");
    int result = EditWith([&](TKeyPropertiesForm& f) {
      // A detour over a kind without a glyph, so that the caption and font checked below come from
      // the second choice.
      person::Choose(*f.KeyTypeRadioGroup, ktShift);
      person::Choose(*f.KeyTypeRadioGroup, s.Kind);
      EXPECT_EQ(f.NormalCaptionEdit->Text(), std::string(1, static_cast<char>(s.Glyph)));
      EXPECT_EQ(f.NormalCaptionEdit->Font().Name(), "Wingdings");
      // The key's font changes at once, before any OK.
      EXPECT_EQ(key.Font().Name(), "Wingdings");
      person::Click(*f.OKBtn);
    });
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(key.KeyType(), s.Kind);
    EXPECT_EQ(key.GetKeyCaption(klNormal), std::string(1, static_cast<char>(s.Glyph)));
    EXPECT_EQ(control->Font().Name(), "Wingdings");
  }
  // Other kinds change neither the caption nor the font, also on the way
  // back from a symbol kind.
  MakeNormalKey();
  key.Font().SetName("MS Sans Serif");
  EditWith([this](TKeyPropertiesForm& f) {
    // ktUp leaves the caption \xE1 and the font Wingdings. Neither ktHome nor ktEscape puts the
    // old ones back, so the glyph stays until someone types another caption or chooses another
    // font.
    person::Choose(*f.KeyTypeRadioGroup, ktUp);
    person::Choose(*f.KeyTypeRadioGroup, ktHome);
    EXPECT_EQ(f.NormalCaptionEdit->Text(), "\xE1");
    EXPECT_EQ(key.Font().Name(), "Wingdings");
    person::Choose(*f.KeyTypeRadioGroup, ktEscape);
    EXPECT_EQ(f.NormalCaptionEdit->Font().Name(), "Wingdings");
    person::Click(*f.CancelBtn);
  });
}

// Cancel discards the kind and the captions, but the font name went into the key at the moment of
// choosing and stays there. Key and control now differ until the next UpdateControl.
TEST_F(KeyPropertiesDialog, CancelAfterChoosingUpKeepsTheKeyButNotItsFontName) {
  MakeNormalKey();
  int result = EditWith([](TKeyPropertiesForm& f) {
    person::Choose(*f.KeyTypeRadioGroup, ktUp);
    person::Click(*f.CancelBtn);
  });
  EXPECT_EQ(result, mrCancel);
  EXPECT_EQ(key.KeyType(), ktNormal);
  EXPECT_EQ(key.GetKeyCaption(klNormal), "a");
  EXPECT_EQ(key.GetKeyCaption(klShift), "A");
  EXPECT_EQ(key.Font().Name(), "Wingdings");
  // The control was not refreshed.
  EXPECT_EQ(control->Font().Name(), "MS Sans Serif");
}

// The values are dropped when saving and not when choosing: the disabled edit still shows "A" in
// both cases. With ktShift the key then ends up with empty Shift and AltGr values, with ktFunction
// it keeps "A" and "@". The captions differ in the same way.
TEST_F(KeyPropertiesDialog, ModifierKindLosesShiftAndAltGrValuesFunctionKeepsThem) {
  const struct {
    TKeyType Kind;
    const char* Shift;
    const char* AltGr;
    const char* ShiftCaption;
  } cases[] = {{ktShift, "", "", ""}, {ktFunction, "A", "@", "A"}};
  for (const auto& c : cases) {
    MakeNormalKey();
    EditWith([&](TKeyPropertiesForm& f) {
      person::Choose(*f.KeyTypeRadioGroup, c.Kind);
      EXPECT_FALSE(f.ShiftValueEdit->Enabled());
      EXPECT_EQ(f.ShiftValueEdit->Text(), "A");
      person::Click(*f.OKBtn);
    });
    EXPECT_EQ(key.KeyType(), c.Kind);
    // The disabled normal value edit still holds the loaded value.
    EXPECT_EQ(key.GetKeyValue(klNormal), "a");
    EXPECT_EQ(key.GetKeyValue(klShift), c.Shift);
    EXPECT_EQ(key.GetKeyValue(klAltGr), c.AltGr);
    EXPECT_EQ(key.GetKeyCaption(klShift), c.ShiftCaption);
  }
}

TEST_F(KeyPropertiesDialog, KindsOtherThanNormalDisableTheLevelEditsAndEmptyTheirCaptions) {
  MakeNormalKey();
  EditWith([](TKeyPropertiesForm& f) {
    // NormalCaptionEdit is left out on purpose, as it stays enabled for each kind in the loop
    // below.
    TEdit* levelEdits[] = {f.NormalValueEdit, f.ShiftValueEdit, f.AltGrValueEdit, f.ShiftCaptionEdit,
                           f.AltGrCaptionEdit};
    for (TEdit* e : levelEdits) {
      EXPECT_TRUE(e->Enabled());
      EXPECT_EQ(e->Color(), clWindow);
    }
    // ktPage is not covered here; it keeps NormalValueEdit enabled and has a test of its own.
    for (int kind = ktShift; kind <= ktFunction; ++kind) {
      // Put the captions back as a ktNormal key, then choose the kind.
      person::Choose(*f.KeyTypeRadioGroup, ktNormal);
      // Typing needs the enabled edits that ktNormal brings back. Fresh texts in each round make
      // sure that an empty caption comes from the kind just chosen and not from the one before.
      person::Retype(*f.ShiftCaptionEdit, "S");
      person::Retype(*f.AltGrCaptionEdit, "G");
      person::Choose(*f.KeyTypeRadioGroup, kind);
      // ktFunction disables the same edits but leaves the texts in them.
      bool keeps = kind == ktFunction;
      EXPECT_EQ(f.ShiftCaptionEdit->Text(), keeps ? "S" : "") << kind;
      EXPECT_EQ(f.AltGrCaptionEdit->Text(), keeps ? "G" : "") << kind;
      for (TEdit* e : levelEdits) {
        EXPECT_FALSE(e->Enabled()) << kind;
        EXPECT_EQ(e->Color(), clBtnFace) << kind;
      }
      EXPECT_TRUE(f.NormalCaptionEdit->Enabled());
    }
    // Back to Normal: enabled again, but the emptied captions stay empty.
    person::Choose(*f.KeyTypeRadioGroup, ktShift);
    person::Choose(*f.KeyTypeRadioGroup, ktNormal);
    EXPECT_EQ(f.ShiftCaptionEdit->Text(), "");
    EXPECT_TRUE(f.ShiftCaptionEdit->Enabled());
    // Disabled edits are not in the way of Tab.
    person::Choose(*f.KeyTypeRadioGroup, ktShift);
    // Tab goes from the caption straight to the width, past the two other captions and the three
    // values.
    f.NormalCaptionEdit->SetFocus();
    person::PressKey(f, VK_TAB);
    EXPECT_EQ(f.ActiveControl(), f.KeyWidthComboBox);
    person::Click(*f.CancelBtn);
  });
}

// The selected item is Units / 4 - 1 in whole numbers, and OK saves (item + 1) * 4. So 13 units
// give item 2, "1 1/2", and are saved as 12; 6 units give item 0 and are saved as 4. With 3 units
// the result is -1, no selection, and the 3 is kept. Confirming without any change can thus still
// make a key smaller.
TEST_F(KeyPropertiesDialog, SizesShowInHalfKeysAndOkRoundsThemDown) {
  const struct {
    int Units;
    const char* Shown;
    int Saved;
  } sizes[] = {{6, "1/2", 4}, {80, "10", 80}, {8, "1", 8}, {13, "1 1/2", 12}, {4, "1/2", 4},
               // Below half a key no item is selected, and OK keeps the size.
               {3, "", 3},    {1, "", 1}};
  for (const auto& s : sizes) {
    key.SetWidth(static_cast<TKeyWidth>(s.Units));
    key.SetHeight(static_cast<TKeyHeight>(s.Units));
    EditWith([&](TKeyPropertiesForm& f) {
      EXPECT_EQ(f.KeyWidthComboBox->Text(), s.Shown) << s.Units;
      EXPECT_EQ(f.KeyHeightComboBox->Text(), s.Shown) << s.Units;
      EXPECT_EQ(f.KeyWidthComboBox->ItemIndex(), s.Units / 4 - 1) << s.Units;
      person::PressKey(f, VK_RETURN);
    });
    EXPECT_EQ(key.Width(), s.Saved) << s.Units;
    EXPECT_EQ(key.Height(), s.Saved) << s.Units;
    EXPECT_EQ(control->Width(), s.Saved * 4) << s.Units;
  }
}

TEST_F(KeyPropertiesDialog, FontButtonWritesTheKeyFontAtOnceAndKeepsTheFontLabel) {
  key.Font().SetName("Arial");
  key.Font().SetSize(10);
  // Gives the control the Arial font as well, so that the last checks can tell it was not
  // refreshed afterwards.
  key.UpdateControl();
  TFont chosen;
  chosen.SetName("Courier New");
  chosen.SetSize(14);
  chosen.SetStyle({fsBold});
  // The script alternates between the two dialogs. Every click on the Font button needs a font
  // answer queued right after it, and the next Act goes on in the same properties dialog, which
  // the list of things seen calls "continued".
  user.Act([](TCustomForm& f) {
    auto& form = static_cast<TKeyPropertiesForm&>(f);
    EXPECT_EQ(form.FontLabel->Caption(), "Arial 10");
    person::Click(*form.FontBtn);
  });
  // The dialog offers the key's font.
  user.EditFont([](TFont& f) {
    EXPECT_EQ(f.Name(), "Arial");
    EXPECT_EQ(f.Size(), 10);
  });
  user.Act([](TCustomForm& f) {
    auto& form = static_cast<TKeyPropertiesForm&>(f);
    person::Click(*form.FontBtn);
  });
  user.ChooseFont(chosen);
  user.Act([&](TCustomForm& f) {
    auto& form = static_cast<TKeyPropertiesForm&>(f);
    // The chosen font is in the key while the dialog is still open. The three caption edits follow
    // it, but the value edits keep the dialog's own font.
    EXPECT_TRUE(key.Font().SameAs(chosen));
    for (TEdit* e : {form.NormalCaptionEdit, form.ShiftCaptionEdit, form.AltGrCaptionEdit})
      EXPECT_EQ(e->Font().Name(), "Courier New");
    EXPECT_EQ(form.NormalValueEdit->Font().Name(), "MS Sans Serif");
    // The label still names the font the key had when the dialog was opened.
    EXPECT_EQ(form.FontLabel->Caption(), "Arial 10");
    // A cancelled font dialog changes nothing.
    person::Click(*form.FontBtn);
  });
  user.CancelFont();
  user.Act([](TCustomForm& f) { person::Click(*static_cast<TKeyPropertiesForm&>(f).CancelBtn); });
  EXPECT_EQ(Edit(), mrCancel);
  // Cancel does not take the font back.
  EXPECT_TRUE(key.Font().SameAs(chosen));
  // Cancel skipped UpdateControl, so the control still has the font from before, although its key
  // now has Courier New.
  EXPECT_EQ(control->Font().Name(), "Arial");
  EXPECT_EQ(user.Seen(), (std::vector<std::string>{"form Key Properties", "font dialog",
                                                   "form Key Properties (continued)", "font dialog",
                                                   "form Key Properties (continued)", "font dialog",
                                                   "form Key Properties (continued)"}));
}

// The script is empty, so nobody answers the dialog. It must then end as cancelled and not wait
// for ever.
TEST_F(KeyPropertiesDialog, NobodyAtTheScreenCancels) {
  MakeNormalKey();
  EXPECT_EQ(Edit(), mrCancel);
  EXPECT_EQ(key.GetKeyCaption(klNormal), "a");
}

}  // namespace

// Unlike the kinds that disable all the value edits, ktPage keeps the normal one open, since that
// value holds the page name. On OK the old Shift value "A" is dropped, as it is for a modifier,
// and "symbols" is stored as the normal value. The caption is independent of the name, here
// "?123".
TEST_F(KeyPropertiesDialog, APageKeyTakesTheNameOfItsPage) {
  MakeNormalKey();
  EditWith([](TKeyPropertiesForm& f) {
    person::Choose(*f.KeyTypeRadioGroup, ktPage);
    // The page is named by the normal value; the other levels name none.
    EXPECT_TRUE(f.NormalValueEdit->Enabled());
    EXPECT_FALSE(f.ShiftValueEdit->Enabled());
    EXPECT_EQ(f.ShiftCaptionEdit->Text(), "");
    person::Retype(*f.NormalCaptionEdit, "?123");
    person::Retype(*f.NormalValueEdit, "symbols");
    person::Click(*f.OKBtn);
  });
  EXPECT_EQ(key.KeyType(), ktPage);
  EXPECT_EQ(key.GetKeyValue(klNormal), "symbols");
  EXPECT_EQ(key.GetKeyValue(klShift), "");
  EXPECT_EQ(key.GetKeyCaption(klNormal), "?123");
}
