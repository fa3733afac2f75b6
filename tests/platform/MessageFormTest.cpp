/*
 * Tests message boxes in two ways. The first test answers them through MessageDlg: the act of a
 * table row is queued in a TScriptedFormUser, a TUserScope is opened on that user, and the value
 * MessageDlg returns is compared with the expected modal result. The other tests build a
 * TMessageForm directly and read the captions, bounds and visibility of its lines, buttons and
 * icon. An act is a function on a form, so it looks up its button when it runs, not when the table
 * is built.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/ScriptedFormUser.h"
#include "tastora/platform/controls/Button.h"
#include "tastora/platform/controls/DialogIcon.h"
#include "tastora/platform/controls/Label.h"
#include "tastora/platform/forms/Dialogs.h"
#include "tastora/platform/forms/MessageForm.h"
#include "tastora/platform/input/Mouse.h"

using namespace tastora;
using tastora::test::Find;
using tastora::test::TScriptedFormUser;

namespace {

using TAct = std::function<void(TCustomForm&)>;

TAct ClickButton(const std::string& name) {
  // The name is copied into the function, because the string made from a literal such as "Yes" is
  // gone before the act runs.
  return [name](TCustomForm& form) { person::Click(Find<TButton>(form, name)); };
}
TAct Press(uint16_t key, TShiftState shift = {}) {
  return [key, shift](TCustomForm& form) { person::PressKey(form, key, shift); };
}

struct TAnswerCase {
  const char* What;
  TMsgDlgButtons Buttons;
  TAct Act;
  int Expected;
};

TEST(MessageBoxForm, EndsWithTheModalResultOfTheButtonThatThePersonPressed) {
  // The same key gives different answers with different buttons: Escape gives mrNo for Yes and No,
  // but mrCancel once Cancel is among them. In the accelerator row Alt+O reaches "N&o to All",
  // since the letter of "&No" is N.
  const TAnswerCase cases[] = {
      {"click Yes", {mbYes, mbNo}, ClickButton("Yes"), mrYes},
      {"click No", {mbYes, mbNo}, ClickButton("No"), mrNo},
      {"Enter presses Yes without OK", {mbYes, mbNo}, Press(VK_RETURN), mrYes},
      {"Escape presses No without Cancel", {mbYes, mbNo}, Press(VK_ESCAPE), mrNo},
      {"Enter presses OK", {mbOK, mbCancel}, Press(VK_RETURN), mrOk},
      {"Escape presses Cancel", {mbYes, mbNo, mbCancel}, Press(VK_ESCAPE), mrCancel},
      {"Escape presses a lone OK", {mbOK}, Press(VK_ESCAPE), mrOk},
      {"Alt and the accelerator", {mbYes, mbNo, mbNoToAll}, Press('O', {ssAlt}), mrNoToAll},
      {"click Yes to All", {mbYes, mbYesToAll}, ClickButton("YesToAll"), mrYesToAll},
      {"Enter presses Retry", {mbAbort, mbRetry, mbIgnore}, Press(VK_RETURN), mrRetry},
      // Nothing answers Escape here; the person then closes the box.
      {"no cancel button", {mbAbort, mbRetry, mbIgnore}, Press(VK_ESCAPE), mrCancel},
      // Help is no answer: the box stays until it is closed.
      {"Help", {mbOK, mbHelp}, ClickButton("Help"), mrCancel},
      {"close box", {mbYes, mbNo}, [](TCustomForm& form) { person::ClickCloseBox(form); }, mrCancel},
  };
  for (const TAnswerCase& c : cases) {
    SCOPED_TRACE(c.What);
    // A new user for each row keeps the acts and captions of one box out of the next.
    TScriptedFormUser user;
    // MessageDlg returns with the answer, so the act has to be queued before the call.
    user.Then(c.Act);
    TUserScope scope(user);
    EXPECT_EQ(MessageDlg("Proceed?", mtConfirmation, c.Buttons, 0), c.Expected);
    EXPECT_TRUE(user.Done());
    // Comparing the whole list also fails when a second box or none was shown.
    EXPECT_EQ(user.Shown(), std::vector<std::string>{"Confirm"});
  }
}

TEST(MessageBoxForm, ShowsTheButtonsInTheirOrderAndTheTextLineByLine) {
  // The buttons are listed in exactly the reverse of the order expected below, so the form has to
  // arrange them itself.
  TMessageForm form(nullptr, "first line\nthe second and longer line", mtWarning,
                    {mbHelp, mbYesToAll, mbNoToAll, mbAll, mbIgnore, mbRetry, mbAbort, mbCancel, mbOK, mbNo, mbYes});
  std::vector<std::string> captions;
  for (TButton* b : form.Buttons) captions.push_back(b->Caption());
  EXPECT_EQ(captions, (std::vector<std::string>{"&Yes", "&No", "OK", "Cancel", "&Abort", "&Retry", "&Ignore", "&All",
                                                "N&o to All", "Yes to &All", "&Help"}));
  // Stops the test here if a line is missing, as the checks below index Lines[1].
  ASSERT_EQ(form.Lines.size(), 2u);
  EXPECT_EQ(form.Lines[1]->Caption(), "the second and longer line");
  EXPECT_GT(form.Lines[1]->Top(), form.Lines[0]->Top());
  // The box fits its text and its row of buttons, which do not overlap.
  EXPECT_LE(form.Lines[1]->Left() + form.Lines[1]->Width(), form.ClientWidth());
  // Left plus Width is the first column beyond a button, so the strict comparison asks for a gap
  // of at least one pixel.
  for (size_t i = 1; i < form.Buttons.size(); ++i)
    EXPECT_GT(form.Buttons[i]->Left(), form.Buttons[i - 1]->Left() + form.Buttons[i - 1]->Width());
  EXPECT_LE(form.Buttons.back()->Left() + form.Buttons.back()->Width(), form.ClientWidth());
  EXPECT_GT(form.Buttons[0]->Top(), form.Lines[1]->Top() + form.Lines[1]->Height());
  EXPECT_LE(form.Buttons[0]->Top() + form.Buttons[0]->Height(), form.ClientHeight());
  // The focus starts on the default button.
  EXPECT_EQ(form.ActiveControl(), form.Buttons[2]);
}

TEST(MessageBoxForm, TypeGivesCaptionAndIcon) {
  struct {
    TMsgDlgType Type;
    const char* Caption;
    TDialogIconKind Icon;
  } const cases[] = {{mtWarning, "Warning", diWarning},
                     {mtError, "Error", diError},
                     {mtInformation, "Information", diInformation},
                     {mtConfirmation, "Confirm", diQuestion}};
  for (const auto& c : cases) {
    TMessageForm form(nullptr, "text", c.Type, {mbOK});
    EXPECT_EQ(form.Caption(), c.Caption);
    EXPECT_EQ(form.Icon->Kind(), c.Icon);
    EXPECT_TRUE(form.Icon->Visible());
  }
  // A custom box has no icon: its text starts at the margin.
  TMessageForm custom(nullptr, "text", mtCustom, {mbOK});
  EXPECT_FALSE(custom.Icon->Visible());
  // The hidden icon still has bounds; the text may start within them because no room is kept for
  // it.
  EXPECT_LT(custom.Lines[0]->Left(), custom.Icon->Left() + custom.Icon->Width());
}

TEST(MessageBoxForm, ALongLineWrapsAtSpacesAndSlashesWithinHalfTheScreen) {
  // The path grows to 195 characters without a space, so within it only a slash offers a place to
  // wrap.
  std::string path = "/home/somebody";
  for (int i = 0; i < 20; ++i) path += "/folder" + std::to_string(i);
  path += "/layout.kly";
  TMessageForm form(nullptr, path + " already exists.\nDo you want to replace it?", mtWarning, {mbYes, mbNo});
  // The line break in the text accounts for two lines; a third proves that the path was wrapped.
  ASSERT_GE(form.Lines.size(), 3u);
  std::string joined;
  for (TLabel* line : form.Lines) {
    EXPECT_LE(line->Width(), ScreenSize().x / 2);
    // A line cut after a slash lost nothing, while one cut at a space or at the line break gets a
    // space back. The last line ends in a question mark, hence the space at the end of the
    // expected text.
    joined += line->Caption() + (line->Caption().back() == '/' ? "" : " ");
  }
  EXPECT_EQ(joined, path + " already exists. Do you want to replace it? ");
  EXPECT_LE(form.Width(), ScreenSize().x);
}

TEST(MessageBoxForm, AnAmpersandInTheTextShowsAsItStands) {
  TMessageForm form(nullptr, "Save & quit?", mtConfirmation, {mbYes, mbNo});
  EXPECT_EQ(form.Lines[0]->DisplayText(), "Save & quit?");
}

}  // namespace
