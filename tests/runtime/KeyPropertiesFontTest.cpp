// The key properties dialog's Font button with the platform's own font
// chooser: the person chooses in the chooser's form, and the key takes it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ScriptedFormUser.h"
#include "tastora/platform/controls/Button.h"
#include "tastora/platform/controls/CheckBox.h"
#include "tastora/platform/controls/Edit.h"
#include "tastora/platform/controls/ListBox.h"
#include "tastora/platform/forms/FontChooser.h"
#include "tastora/platform/graphics/FontFamilies.h"
#include "tastora/runtime/editor/KeyPropertiesF.h"
#include "tastora/runtime/keys/Key.h"
#include "tastora/runtime/keys/KeyControl.h"

using namespace tastora;
using tastora::test::TScriptedFormUser;

namespace {

// Runs the same visit twice, first cancelling the chooser and then confirming it. The properties
// dialog itself closes with OK both times, so only the answer in the chooser decides whether the
// key keeps MS Sans Serif 8 or takes the new family, size 14 and bold.
TEST(KeyPropertiesFont, TheFontButtonOpensTheFontChooserAndTheKeyTakesTheChoice) {
  std::vector<std::string> families = FontFamilies();
  if (families.empty()) GTEST_SKIP() << "fontconfig lists no family";
  // Taken from the installed families, so no particular font has to exist on the machine.
  const std::string family = families.back();
  for (bool confirm : {false, true}) {
    SCOPED_TRACE(confirm ? "OK" : "Cancel");
    TKey key(ktNormal);
    TKeyControl control(nullptr);
    key.AssignControl(&control);
    TScriptedFormUser user;
    // One step per stage: the properties dialog, the chooser it opens, then the properties dialog
    // again once the chooser has closed.
    user.Then([](TCustomForm& f) { person::Click(*static_cast<TKeyPropertiesForm&>(f).FontBtn); });
    user.Then([&](TCustomForm& f) {
      auto& chooser = static_cast<TFontChooserForm&>(f);
      EXPECT_EQ(chooser.FontNameEdit->Text(), "MS Sans Serif");
      person::Choose(*chooser.FontListBox, chooser.FontListBox->Items().IndexOf(family));
      person::Retype(*chooser.SizeEdit, "14");
      person::Click(*chooser.BoldCheckBox);
      person::Click(confirm ? *chooser.OKBtn : *chooser.CancelBtn);
    });
    user.Then([](TCustomForm& f) { person::Click(*static_cast<TKeyPropertiesForm&>(f).OKBtn); });
    // Must be in place before ShowModal, since the scripted user has to answer while that call
    // runs.
    TUserScope scope(user);
    TKeyPropertiesForm form(nullptr, &key);
    EXPECT_EQ(form.ShowModal(), mrOk);
    EXPECT_EQ(user.Shown(), (std::vector<std::string>{"Key Properties", "Font"}));
    EXPECT_EQ(key.Font().Name(), confirm ? family : "MS Sans Serif");
    EXPECT_EQ(key.Font().Size(), confirm ? 14 : 8);
    EXPECT_EQ(key.Font().Style(), confirm ? TFontStyles{fsBold} : TFontStyles{});
    // The caption edit shows the key's font after either answer.
    EXPECT_EQ(form.NormalCaptionEdit->Font().Name(), key.Font().Name());
  }
}

}  // namespace
