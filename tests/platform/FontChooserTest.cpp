/*
 * Plays a person's steps against the font chooser and checks the modal result, the windows shown
 * and the font left in the TFontDialog. A step is a function that receives the form on screen.
 * RunChooser queues the steps on a scripted user, puts that user in scope and shows the chooser
 * modally, so the steps play out before ShowModal returns. These tests use a fixed family list and
 * do not depend on installed fonts; the last one goes through TFontDialog::Execute with the
 * machine's own families.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/ScriptedFormUser.h"
#include "tastora/platform/controls/Button.h"
#include "tastora/platform/controls/CheckBox.h"
#include "tastora/platform/controls/Edit.h"
#include "tastora/platform/controls/GroupBox.h"
#include "tastora/platform/controls/ListBox.h"
#include "tastora/platform/controls/Panel.h"
#include "tastora/platform/forms/Dialogs.h"
#include "tastora/platform/forms/FontChooser.h"
#include "tastora/platform/graphics/FontFamilies.h"

using namespace tastora;
using tastora::test::Find;
using tastora::test::TScriptedFormUser;

namespace {

using TAct = std::function<void(TCustomForm&)>;

// The cast is unchecked, so a step may call this only while the chooser is the form on screen.
// Steps meant for a warning box use Click or Key instead.
TFontChooserForm& Chooser(TCustomForm& form) { return static_cast<TFontChooserForm&>(form); }

// The row is looked up when the step runs, because no form exists yet when the step is built. The
// name is captured by value for the same reason.
TAct ClickFamily(const std::string& name) {
  return [name](TCustomForm& f) {
    TListBox& list = *Chooser(f).FontListBox;
    person::Choose(list, list.Items().IndexOf(name));
  };
}
// Also closes the chooser with mrOk, which is why the double-click case below needs no OK step.
TAct DoubleClickFamily(const std::string& name) {
  return [name](TCustomForm& f) {
    TListBox& list = *Chooser(f).FontListBox;
    person::DoubleClick(list, list.Items().IndexOf(name));
  };
}
// Matches the text of a listed size. A size that is not in the list, such as 13, has to be typed
// with Retype.
TAct ClickSize(const std::string& size) {
  return [size](TCustomForm& f) {
    TListBox& list = *Chooser(f).SizeListBox;
    person::Choose(list, list.Items().IndexOf(size));
  };
}
// The text is copied but the edit's name is kept as a bare pointer, so pass a string literal or
// something that outlives the step.
TAct Retype(const char* edit, const std::string& text) {
  return [edit, text](TCustomForm& f) { person::Retype(Find<TEdit>(f, edit), text); };
}
TAct Click(const std::string& name) {
  return [name](TCustomForm& f) { person::Click(Find<TControl>(f, name)); };
}
// The key goes to whichever form is up at that moment: the same VK_RETURN step confirms the
// chooser or dismisses a warning.
TAct Key(uint16_t key) {
  return [key](TCustomForm& f) { person::PressKey(f, key); };
}

const std::vector<std::string> kFamilies{"Alpha Mono", "Beta Sans", "Gamma Serif"};

struct TChosen {
  std::string Name;
  int Size;
  TFontStyles Style;
};

// Runs the chooser on a dialog whose font is Beta Sans 10, bold, with the
// person's steps; returns the modal result.
int RunChooser(TFontDialog& dialog, const std::vector<TAct>& steps, TScriptedFormUser& user) {
  // Queued before ShowModal, which returns only once a step has closed the form. A script
  // therefore has to end with a closing step.
  for (const TAct& step : steps) user.Then(step);
  TUserScope scope(user);
  TFontChooserForm form(nullptr, dialog, kFamilies);
  return form.ShowModal();
}

// Each case starts from Beta Sans 10, bold. Check boxes toggle, so in the first case the click on
// BoldCheckBox removes fsBold while the other three add their styles. In the second, "alpha mono"
// comes back in the listed spelling, "Alpha Mono".
TEST(FontChooser, APersonChoosesFamilySizeAndStyle) {
  struct {
    const char* What;
    std::vector<TAct> Steps;
    TChosen Expected;
  } const cases[] = {
      {"click family, size and styles, then OK",
       {ClickFamily("Gamma Serif"), ClickSize("14"), Click("BoldCheckBox"), Click("ItalicCheckBox"),
        Click("UnderlineCheckBox"), Click("StrikeOutCheckBox"), Click("OKBtn")},
       {"Gamma Serif", 14, {fsItalic, fsUnderline, fsStrikeOut}}},
      {"type a family in any case and a size, Enter",
       {Retype("FontNameEdit", "alpha mono"), Retype("SizeEdit", "13"), Key(VK_RETURN)},
       {"Alpha Mono", 13, {fsBold}}},
      {"double-click a family", {DoubleClickFamily("Alpha Mono")}, {"Alpha Mono", 10, {fsBold}}},
      {"the space bar on a focused check box",
       {[](TCustomForm& f) { Chooser(f).ItalicCheckBox->SetFocus(); }, Key(VK_SPACE), Key(VK_RETURN)},
       {"Beta Sans", 10, {fsBold, fsItalic}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    // A new dialog for each case, since OK writes the choice into the dialog's font.
    TFontDialog dialog(nullptr);
    dialog.Font().SetName("Beta Sans");
    dialog.Font().SetSize(10);
    dialog.Font().SetStyle({fsBold});
    dialog.Font().SetColor(clRed);
    TScriptedFormUser user;
    EXPECT_EQ(RunChooser(dialog, c.Steps, user), mrOk);
    EXPECT_EQ(dialog.Font().Name(), c.Expected.Name);
    EXPECT_EQ(dialog.Font().Size(), c.Expected.Size);
    EXPECT_EQ(dialog.Font().Style(), c.Expected.Style);
    // What the chooser does not offer stays as it was.
    EXPECT_EQ(dialog.Font().Color(), clRed);
    // A single entry also proves that no warning box came up.
    EXPECT_EQ(user.Shown(), std::vector<std::string>{"Font"});
  }
}

// The expectations sit in a step because the preview exists only while the chooser is open. Cancel
// follows, so the dialog's own font must come out unchanged.
TEST(FontChooser, TheSampleShowsTheFontAsChosenSoFar) {
  TFontDialog dialog(nullptr);
  dialog.Font().SetName("Beta Sans");
  TScriptedFormUser user;
  RunChooser(dialog,
             {ClickFamily("Gamma Serif"), ClickSize("24"), Click("UnderlineCheckBox"),
              [](TCustomForm& f) {
                const TFont& shown = Chooser(f).PreviewPanel->Font();
                EXPECT_EQ(shown.Name(), "Gamma Serif");
                EXPECT_EQ(shown.Size(), 24);
                EXPECT_EQ(shown.Style(), TFontStyles{fsUnderline});
                EXPECT_EQ(Chooser(f).PreviewPanel->Caption(), "AaBbYyZz");
              },
              Click("CancelBtn")},
             user);
  EXPECT_EQ(dialog.Font().Name(), "Beta Sans");
}

// Enter on 24 exceeds the maximum of 20 and brings the first warning, closed by its OK button.
// Enter on "x", which is no number, brings the second, closed by another Enter. Then 20, the limit
// itself, is accepted.
TEST(FontChooser, SizesOutsideTheLimitsAreRefusedWhileTheChooserStaysOpen) {
  TFontDialog dialog(nullptr);
  dialog.SetOptions({fdEffects, fdLimitSize});
  dialog.SetMinFontSize(10);
  dialog.SetMaxFontSize(20);
  dialog.Font().SetSize(12);
  TScriptedFormUser user;
  std::vector<std::string> sizes;
  EXPECT_EQ(RunChooser(dialog,
                       {[&](TCustomForm& f) {
                          const TStringList& items = Chooser(f).SizeListBox->Items();
                          // Copied out, because the form and its list are gone when RunChooser
                          // returns.
                          sizes.assign(items.begin(), items.end());
                        },
                        Retype("SizeEdit", "24"), Key(VK_RETURN), Click("OK"), Retype("SizeEdit", "x"),
                        Key(VK_RETURN), Key(VK_RETURN), Retype("SizeEdit", "20"), Key(VK_RETURN)},
                       user),
            mrOk);
  EXPECT_EQ(sizes, (std::vector<std::string>{"10", "11", "12", "14", "16", "18", "20"}));
  EXPECT_EQ(dialog.Font().Size(), 20);
  EXPECT_EQ(user.Shown(), (std::vector<std::string>{"Font", "Warning", "Warning"}));
  // Without fdLimitSize the limits do not bind.
  dialog.SetOptions({fdEffects});
  TScriptedFormUser free;
  EXPECT_EQ(RunChooser(dialog, {Retype("SizeEdit", "72"), Key(VK_RETURN)}, free), mrOk);
  EXPECT_EQ(dialog.Font().Size(), 72);
}

// The first Enter is refused with a warning, the second closes that warning, and Escape leaves the
// chooser with mrCancel. Without the option the unlisted name is taken exactly as typed.
TEST(FontChooser, ForceFontExistRefusesAFamilyThatIsNotListed) {
  TFontDialog dialog(nullptr);
  dialog.SetOptions({fdEffects, fdForceFontExist});
  dialog.Font().SetName("Beta Sans");
  TScriptedFormUser user;
  EXPECT_EQ(RunChooser(dialog, {Retype("FontNameEdit", "Nowhere Sans"), Key(VK_RETURN), Key(VK_RETURN), Key(VK_ESCAPE)},
                       user),
            mrCancel);
  EXPECT_EQ(user.Shown(), (std::vector<std::string>{"Font", "Warning"}));
  EXPECT_EQ(dialog.Font().Name(), "Beta Sans");
  dialog.SetOptions({fdEffects});
  TScriptedFormUser lenient;
  EXPECT_EQ(RunChooser(dialog, {Retype("FontNameEdit", "Nowhere Sans"), Key(VK_RETURN)}, lenient), mrOk);
  EXPECT_EQ(dialog.Font().Name(), "Nowhere Sans");
}

TEST(FontChooser, OffersTheDialogsOwnFontAndShowsEffectsOnlyWithFdEffects) {
  TFontDialog dialog(nullptr);  // "MS Sans Serif", which no machine here has
  dialog.SetOptions({});
  TFontChooserForm form(nullptr, dialog, kFamilies);
  const TStringList& items = form.FontListBox->Items();
  EXPECT_EQ(std::vector<std::string>(items.begin(), items.end()),
            (std::vector<std::string>{"Alpha Mono", "Beta Sans", "Gamma Serif", "MS Sans Serif"}));
  // The dialog's own family joins the three passed in and is the selected row, although the form
  // is never shown.
  EXPECT_EQ(form.FontListBox->ItemIndex(), 3);
  EXPECT_EQ(form.SizeEdit->Text(), "8");
  EXPECT_FALSE(form.EffectsGroupBox->Visible());
}

TEST(FontChooser, ExecuteThroughTheFormUserCancelKeepsTheFontAndOKTakesTheChoice) {
  std::vector<std::string> families = FontFamilies();
  // The cases need families.front() and families.back() to differ; with one family a kept name and
  // a chosen name would look alike.
  if (families.size() < 2) GTEST_SKIP() << "fontconfig lists fewer than two families";
  TFontDialog dialog(nullptr);
  dialog.Font().SetName(families[0]);
  dialog.Font().SetSize(9);
  struct {
    const char* What;
    TAct Leave;
    bool Chosen;
  } const cases[] = {{"Cancel", Click("CancelBtn"), false},
                     {"Escape", Key(VK_ESCAPE), false},
                     {"close box", [](TCustomForm& f) { person::ClickCloseBox(f); }, false},
                     {"OK", Click("OKBtn"), true}};
  // The cases share one dialog, so OK must stay last: it changes the font that the cancelling
  // cases expect to find untouched.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    TScriptedFormUser user;
    user.Then(ClickFamily(families.back())).Then(ClickSize("16")).Then(Click("BoldCheckBox")).Then(c.Leave);
    TUserScope scope(user);
    EXPECT_EQ(dialog.Execute(), c.Chosen);
    EXPECT_EQ(dialog.Font().Name(), c.Chosen ? families.back() : families[0]);
    EXPECT_EQ(dialog.Font().Size(), c.Chosen ? 16 : 9);
    EXPECT_EQ(dialog.Font().Style(), c.Chosen ? TFontStyles{fsBold} : TFontStyles{});
  }
}

}  // namespace
