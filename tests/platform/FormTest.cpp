/*
 * Plays scripted people against a small dialog and checks where the focus goes, which keys press
 * which button, how a modal form closes and where it stands. A test queues acts on a TScriptedUser
 * and makes it current with a TUserScope; both must happen before ShowModal, which runs the acts
 * while the form is open. Expectations inside an act therefore see the open form, and those after
 * ShowModal see what it left behind. The fixture logs each OnClose call and decides its answer.
 * One plain test at the end covers labels that size themselves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tastora/platform/controls/Button.h"
#include "tastora/platform/controls/Edit.h"
#include "tastora/platform/controls/GroupBox.h"
#include "tastora/platform/controls/Label.h"
#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/forms/Form.h"
#include "tastora/platform/forms/ScriptedUser.h"
#include "tastora/platform/input/Mouse.h"

using namespace tastora;

namespace {

// A small dialog: two edits in a group box, a third edit and OK / Cancel
// buttons, with tab orders that differ from the order of creation.
class DialogForm : public ::testing::Test {
 protected:
  void SetUp() override {
    form = new TForm(nullptr);
    form->SetName("TestForm");
    form->SetCaption("Test");
    form->SetBorderStyle(bsDialog);
    // Only the position counts here: the client sizes set next replace the zero width and height.
    form->SetBounds(200, 100, 0, 0);
    form->SetClientWidth(300);
    form->SetClientHeight(200);
    group = Make<TGroupBox>(form, 8, 8, 150, 100, 1);
    first = Make<TEdit>(group, 10, 20, 60, 21, 1);
    // Tab orders count within one parent, so this edit comes before first inside the group
    // although it was made later.
    second = Make<TEdit>(group, 10, 50, 60, 21, 0);
    third = Make<TEdit>(form, 170, 8, 60, 21, 0);
    ok = Make<TButton>(form, 130, 160, 75, 25, 2);
    ok->SetCaption("&OK");
    ok->SetDefault(true);
    ok->SetModalResult(mrOk);
    cancel = Make<TButton>(form, 215, 160, 75, 25, 3);
    cancel->SetCaption("&Cancel");
    cancel->SetCancel(true);
    cancel->SetModalResult(mrCancel);
    // The handler reads closeAction at each call, so a test can change the answer even from inside
    // an act.
    form->OnClose = TCloseEvent::Function([this](TObject*, TCloseAction& action) {
      closes.push_back(form->ModalResult());
      action = closeAction;
    });
  }
  // The form owns every control from Make, so this frees them too. A test whose form is already
  // gone must set the pointer to null.
  void TearDown() override { delete form; }

  template <class T>
  T* Make(TWinControl* parent, int l, int t, int w, int h, int tabOrder) {
    // The owner is the form whatever the parent is; the parent decides only placement, with the
    // bounds counted in its client area.
    T* c = new T(form);
    c->SetParent(parent);
    c->SetBounds(l, t, w, h);
    c->SetTabOrder(tabOrder);
    return c;
  }

  TForm* form = nullptr;
  TGroupBox* group = nullptr;
  TEdit* first = nullptr;
  TEdit* second = nullptr;
  TEdit* third = nullptr;
  TButton* ok = nullptr;
  TButton* cancel = nullptr;
  // The modal result at each OnClose call, refused closes included, across all ShowModal calls of
  // a test.
  std::vector<int> closes;
  TCloseAction closeAction = caHide;
};

TEST_F(DialogForm, ClientSizeStaysExactWhateverTheBorder) {
  EXPECT_EQ(form->ClientWidth(), 300);
  EXPECT_EQ(form->ClientHeight(), 200);
  TFormMetrics m = TCustomForm::MetricsFor(bsDialog);
  EXPECT_EQ(form->Width(), 300 + 2 * m.Frame);
  EXPECT_EQ(form->Height(), 200 + m.TitleBar + 2 * m.Frame);
  // bsDialog comes last so that the form again has the border m describes when the screen position
  // is checked below.
  for (TFormBorderStyle style : {bsSizeable, bsNone, bsToolWindow, bsDialog}) {
    form->SetBorderStyle(style);
    EXPECT_EQ(form->ClientWidth(), 300) << style;
    EXPECT_EQ(form->ClientHeight(), 200) << style;
  }
  // Children stand in client coordinates.
  EXPECT_EQ(ok->ClientToScreen({0, 0}), (TPoint{200 + m.Frame + 130, 100 + m.Frame + m.TitleBar + 160}));
}

TEST_F(DialogForm, TabVisitsControlsByTabOrderAndEntersContainers) {
  // The list names the group box too, directly before its children, although Tab never stops on
  // it.
  std::vector<TWinControl*> expected{third, group, second, first, ok, cancel};
  EXPECT_EQ(form->TabOrderList(), expected);
  TScriptedUser user;
  std::vector<TWinControl*> visited;
  user.Act([&](TCustomForm& f) {
    // The first tab stop has the focus when the form shows; the group box
    // is no tab stop, a disabled edit is skipped.
    visited.push_back(f.ActiveControl());
    second->SetEnabled(false);
    // From third, four tabs pass first, ok and cancel and wrap round to third; Shift+Tab then
    // wraps back to cancel.
    for (int i = 0; i < 4; ++i) {
      person::PressKey(f, VK_TAB);
      visited.push_back(f.ActiveControl());
    }
    person::PressKey(f, VK_TAB, {ssShift});
    visited.push_back(f.ActiveControl());
  });
  TUserScope scope(user);
  form->ShowModal();
  std::vector<TWinControl*> path{third, first, ok, cancel, third, cancel};
  EXPECT_EQ(visited, path);
}

TEST_F(DialogForm, TypingGoesToTheFocusedControlAndAClickMovesTheFocus) {
  TScriptedUser user;
  user.Act([&](TCustomForm& f) {
    person::Type(f, "ab");
    person::Click(*second);
    EXPECT_TRUE(second->Focused());
    person::Type(f, "cd");
    // second has tab order 0 in the group and first has 1, so the "e" lands in first.
    person::PressKey(f, VK_TAB);
    person::Type(f, "e");
  });
  TUserScope scope(user);
  form->ShowModal();
  EXPECT_EQ(third->Text(), "ab");
  EXPECT_EQ(second->Text(), "cd");
  EXPECT_EQ(first->Text(), "e");
}

TEST_F(DialogForm, EnterPressesTheDefaultButtonOrTheFocusedOne) {
  // A null focus leaves the focus on the edit that had it. The third row shows a focused button
  // taking Enter from the default one: mrCancel, not mrOk.
  struct Case {
    TButton* focus;
    uint16_t key;
    int result;
  } cases[] = {
      {nullptr, VK_RETURN, mrOk},
      {nullptr, VK_ESCAPE, mrCancel},
      {cancel, VK_RETURN, mrCancel},
      {ok, VK_ESCAPE, mrCancel},
  };
  for (const Case& c : cases) {
    TScriptedUser user;
    user.Act([&](TCustomForm& f) {
      if (c.focus != nullptr) c.focus->SetFocus();
      person::PressKey(f, c.key);
    });
    TUserScope scope(user);
    EXPECT_EQ(form->ShowModal(), c.result);
    // The close box gives mrCancel as well, so the result alone would not show that the act was
    // used.
    EXPECT_TRUE(user.Done());
  }
  // Without a cancel button Escape does nothing; the user then leaves by
  // the close box.
  cancel->SetCancel(false);
  TScriptedUser user;
  // PressKey answers false because nothing took the key, so the mrCancel below comes from the
  // close box.
  user.Act([&](TCustomForm& f) { EXPECT_FALSE(person::PressKey(f, VK_ESCAPE)); });
  TUserScope scope(user);
  EXPECT_EQ(form->ShowModal(), mrCancel);
}

TEST_F(DialogForm, AltWithTheAcceleratorPressesTheButton) {
  TScriptedUser user;
  user.Act([&](TCustomForm& f) {
    // No caption marks an X, so the key is not taken and the form stays open for Alt+C.
    EXPECT_FALSE(person::PressKey(f, 'X', {ssAlt}));
    EXPECT_EQ(f.ModalResult(), mrNone);
    person::PressKey(f, 'C', {ssAlt});
  });
  TUserScope scope(user);
  EXPECT_EQ(form->ShowModal(), mrCancel);
  // Without Alt the letter is typing.
  TScriptedUser typist;
  typist.Act([&](TCustomForm& f) {
    person::Type(f, "O");
    person::PressKey(f, 'O', {ssAlt});
  });
  // This scope opens while the first is still alive, and the newer user is the one who acts in the
  // next ShowModal.
  TUserScope again(typist);
  EXPECT_EQ(form->ShowModal(), mrOk);
  EXPECT_EQ(third->Text(), "O");
}

TEST_F(DialogForm, DefaultButtonShowsTheFrameUntilAnotherButtonHasTheFocus) {
  form->Show();
  EXPECT_TRUE(ok->ShowsDefaultFrame());
  EXPECT_FALSE(cancel->ShowsDefaultFrame());
  // The frame follows the button that Enter would press, so focusing cancel takes it from ok.
  cancel->SetFocus();
  EXPECT_FALSE(ok->ShowsDefaultFrame());
  EXPECT_TRUE(cancel->ShowsDefaultFrame());
  form->Hide();
}

TEST_F(DialogForm, ShowModalClosesThroughOnCloseWithItsResult) {
  // Nobody at the screen: the form is closed with the close box.
  EXPECT_EQ(form->ShowModal(), mrCancel);
  EXPECT_FALSE(form->Visible());
  TScriptedUser user;
  // Each ShowModal below uses up one act. The last click lands on an edit, which sets no modal
  // result.
  user.Act([&](TCustomForm&) { person::Click(*ok); })
      .Act([&](TCustomForm& f) { person::ClickCloseBox(f); })
      .Act([&](TCustomForm&) { person::Click(*first); });
  TUserScope scope(user);
  EXPECT_EQ(form->ShowModal(), mrOk);
  EXPECT_EQ(form->ShowModal(), mrCancel);
  // An act that leaves the form open is followed by the close box.
  EXPECT_EQ(form->ShowModal(), mrCancel);
  // The first mrCancel comes from the run without a user, the other three from the acts.
  EXPECT_EQ(closes, (std::vector<int>{mrCancel, mrOk, mrCancel, mrCancel}));
  // Three entries for four runs, since the user did not exist during the first. The text carries
  // the caption "Test", not the name.
  EXPECT_EQ(user.Seen(), (std::vector<std::string>{"form Test", "form Test", "form Test"}));
}

TEST_F(DialogForm, OnCloseCanKeepTheFormOpenForTheNextAct) {
  closeAction = caNone;
  TScriptedUser user;
  // The refused close resets the modal result to mrNone and the same ShowModal goes on to the
  // second act, which allows closing before it clicks.
  user.Act([&](TCustomForm&) { person::Click(*ok); }).Act([&](TCustomForm&) {
    EXPECT_EQ(form->ModalResult(), mrNone);
    closeAction = caHide;
    person::Click(*cancel);
  });
  TUserScope scope(user);
  EXPECT_EQ(form->ShowModal(), mrCancel);
  EXPECT_EQ(closes, (std::vector<int>{mrOk, mrCancel}));
  // With no user left, a form that will not close is an error, not a hang.
  closeAction = caNone;
  EXPECT_THROW(form->ShowModal(), EInvalidOperation);
  EXPECT_FALSE(form->Modal());
}

TEST_F(DialogForm, CaFreeFreesTheFormAfterShowModalReturns) {
  closeAction = caFree;
  bool destroyed = false;
  // The flag is a local because the form cannot be asked once it is gone.
  form->OnDestroy = TNotifyEvent::Function([&](TObject*) { destroyed = true; });
  TScriptedUser user;
  user.Act([&](TCustomForm&) { person::Click(*ok); });
  TUserScope scope(user);
  EXPECT_EQ(form->ShowModal(), mrOk);
  EXPECT_TRUE(destroyed);
  // ShowModal has already freed the form; null keeps TearDown from deleting it twice.
  form = nullptr;
}

TEST_F(DialogForm, ScreenCentredFormsAreCentredWhenShownDesignedOnesStayPut) {
  form->SetPosition(poScreenCenter);
  form->Show();
  TPoint screen = ScreenSize();
  EXPECT_EQ(form->Left(), (screen.x - form->Width()) / 2);
  EXPECT_EQ(form->Top(), (screen.y - form->Height()) / 2);
  form->Hide();
  form->SetPosition(poDesigned);
  // Passing the current width and height back moves the form without changing its size.
  form->SetBounds(370, 216, form->Width(), form->Height());
  form->Show();
  EXPECT_EQ(form->Left(), 370);
  EXPECT_EQ(form->Top(), 216);
  form->Hide();
}

TEST_F(DialogForm, ShowModalOfAShownFormIsRefused) {
  // A plain Show returns at once, leaving the form visible for the refused call.
  form->Show();
  EXPECT_THROW(form->ShowModal(), EInvalidOperation);
  form->Hide();
}

TEST(Label, SizesItselfToItsText) {
  TLabel label(nullptr);
  label.SetBounds(12, 24, 500, 500);
  // Setting the caption makes the label drop the 500 by 500 box and fit the text, while its left
  // edge stays.
  label.SetCaption("Normal:");
  int narrow = label.Width();
  EXPECT_GT(narrow, 10);
  EXPECT_LT(narrow, 100);
  EXPECT_GT(label.Height(), 8);
  EXPECT_EQ(label.Left(), 12);
  label.SetCaption("Normal: and more");
  EXPECT_GT(label.Width(), narrow);
  // With automatic sizing off, the explicit width of 300 holds.
  label.SetAutoSize(false);
  label.SetBounds(12, 24, 300, 40);
  EXPECT_EQ(label.Width(), 300);
  // A single ampersand marks an accelerator and vanishes; a doubled one stands for one real
  // ampersand.
  EXPECT_EQ(StripAccelChars("&Font && more"), "Font & more");
}

}  // namespace
