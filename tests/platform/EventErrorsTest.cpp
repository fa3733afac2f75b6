// Errors from handlers: while a form is shown modally they are told in the
// standard error message and the form stays open; outside a modal form
// they reach the caller of the dispatch.

#include <gtest/gtest.h>

#include "tastora/platform/controls/ActnList.h"
#include "tastora/platform/controls/Button.h"
#include "tastora/platform/controls/SpeedButton.h"
#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/forms/Form.h"
#include "tastora/platform/forms/ScriptedUser.h"
#include "tastora/platform/input/EventErrors.h"
#include "tastora/platform/input/Mouse.h"

using namespace tastora;

namespace {

// A form with a button whose click fails and a speed button whose action
// fails.
struct TFailingForm {
  TForm Form{nullptr};
  TButton* Button = new TButton(&Form);
  TSpeedButton* Speed = new TSpeedButton(&Form);
  TAction* Action = new TAction(&Form);
  int Clicks = 0;

  TFailingForm() {
    Form.SetClientWidth(200);
    Form.SetClientHeight(100);
    Button->SetParent(&Form);
    Button->SetBounds(10, 10, 75, 25);
    Button->OnClick = TNotifyEvent::Function([this](TObject*) {
      ++Clicks;
      throw EConvertError("'x' is not a valid integer value");
    });
    Action->SetCaption("Go");
    Action->OnExecute = TNotifyEvent::Function([](TObject*) { throw EInvalidOperation("Cannot go there"); });
    Speed->SetParent(&Form);
    Speed->SetBounds(100, 10, 23, 22);
    Speed->SetAction(Action);
  }
};

TEST(EventErrors, AModalFormTellsAFailingHandlerAndStaysOpen) {
  TFailingForm f;
  TScriptedUser user;
  user.Act([&](TCustomForm& form) {
    person::Click(*f.Button);
    person::Click(*f.Speed);
    // The form is still there for the user.
    EXPECT_TRUE(form.Visible());
    EXPECT_EQ(form.ModalResult(), mrNone);
    person::Click(*f.Button);
    form.SetModalResult(mrOk);
  });
  user.Answer(mrOk).Answer(mrOk).Answer(mrOk);
  TUserScope scope(user);
  EXPECT_EQ(f.Form.ShowModal(), mrOk);
  EXPECT_TRUE(user.Done());
  EXPECT_EQ(f.Clicks, 2);
  EXPECT_EQ(user.Seen(), (std::vector<std::string>{"form ", "message 'x' is not a valid integer value",
                                                   "message Cannot go there",
                                                   "message 'x' is not a valid integer value"}));
  // After the modal form, errors pass to the caller again.
  EXPECT_FALSE(HandlesEventErrors());
}

TEST(EventErrors, OutsideAModalFormTheErrorReachesTheCaller) {
  TFailingForm f;
  f.Form.Show();
  EXPECT_THROW(Tap(*f.Button), EConvertError);
  EXPECT_THROW(Tap(*f.Speed), EInvalidOperation);
  // A key that presses the button fails the same way.
  f.Button->SetDefault(true);
  f.Form.SetActiveControl(nullptr);
  EXPECT_THROW(f.Form.KeyDown(VK_RETURN), EConvertError);
  f.Form.Hide();
}

TEST(EventErrors, ASpeedButtonFollowsItsAction) {
  TFailingForm f;
  EXPECT_EQ(f.Speed->Caption(), "Go");
  f.Action->SetEnabled(false);
  EXPECT_FALSE(f.Speed->Enabled());
  f.Action->SetCaption("Stop");
  EXPECT_EQ(f.Speed->Caption(), "Stop");
  delete f.Action;
  EXPECT_EQ(f.Speed->Action(), nullptr);
}

}  // namespace
