/*
 * Plays the person at the keyboard while a script runs: answers are queued ahead, and each modal
 * form, dialog, message box or popup menu takes from the front. Forms use up acts in RunModal; the
 * others go through Next, which checks the kind and removes the answer. With nothing left, the
 * reply is to cancel or close. The first mismatch stays in FFailure until Clear, and RunModal
 * throws it again once the running act returns.
 */
#include "apps/tastora-designer/AnswerQueue.h"

#include "apps/tastora-designer/ScriptError.h"
#include "tastora/platform/core/SysUtils.h"
#include "tastora/platform/forms/Dialogs.h"
#include "tastora/platform/forms/Form.h"
#include "tastora/platform/forms/ScriptedUser.h"

namespace tastora::designer {

namespace {

// The numbers follow the order of TKind, so a kind added or moved there must be changed here too;
// kMenu falls to the default.
const char* KindName(int kind) {
  switch (kind) {
    case 0: return "an act on a modal form";
    case 1: return "a message box answer";
    case 2: return "a file dialog answer";
    case 3: return "a font dialog answer";
    default: return "a popup menu item";
  }
}

// A single & is dropped and a doubled one becomes one: "&Open" gives "Open", "Cut && Paste" gives
// "Cut & Paste".
std::string WithoutAccelerator(const std::string& caption) {
  std::string plain;
  for (size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size() && caption[i + 1] != '&') continue;
    if (caption[i] == '&') ++i;
    plain += caption[i];
  }
  return plain;
}

// Searches depth first, each item before its own submenu, so the first match in menu order wins
// when captions repeat.
TMenuItem* FindItem(TMenuItem& parent, const std::string& nameOrCaption) {
  for (int i = 0; i < parent.Count(); ++i) {
    TMenuItem* item = parent.Items(i);
    if (SameText(item->Name(), nameOrCaption) || SameText(WithoutAccelerator(item->Caption()), nameOrCaption) ||
        item->Caption() == nameOrCaption)
      return item;
    if (TMenuItem* inner = FindItem(*item, nameOrCaption)) return inner;
  }
  return nullptr;
}

std::string ModalResultName(int result) {
  switch (result) {
    case mrOk: return "OK";
    case mrCancel: return "Cancel";
    case mrYes: return "Yes";
    case mrNo: return "No";
    default: return IntToStr(result);
  }
}

}  // namespace

TAnswerQueue::TAnswerQueue() {
  // The chooser holds this object's address, which is why copying is deleted and the destructor
  // puts the previous chooser back.
  FPreviousChooser = SetPopupChooser([this](TPopupMenu& menu) { return ChooseMenuItem(menu); });
}

TAnswerQueue::~TAnswerQueue() { SetPopupChooser(std::move(FPreviousChooser)); }

void TAnswerQueue::Act(TWhere where, TFormAct act) {
  FAnswers.push_back({kAct, std::move(where), std::move(act), 0, {}, {}});
}

void TAnswerQueue::Message(TWhere where, int modalResult) {
  FAnswers.push_back({kMessage, std::move(where), {}, modalResult, {}, {}});
}

void TAnswerQueue::File(TWhere where, std::string fileName) {
  FAnswers.push_back({kFile, std::move(where), {}, 0, std::move(fileName), {}});
}

void TAnswerQueue::Font(TWhere where, std::function<void(TFont&)> choose) {
  FAnswers.push_back({kFont, std::move(where), {}, 0, {}, std::move(choose)});
}

void TAnswerQueue::MenuItem(TWhere where, std::string nameOrCaption) {
  FAnswers.push_back({kMenu, std::move(where), {}, 0, std::move(nameOrCaption), {}});
}

void TAnswerQueue::Fail(int line, const std::string& message) {
  // A later mismatch does not replace the first one; the first is what gets thrown again.
  if (!FFailure) FFailure.emplace(line, message);
  throw *FFailure;
}

bool TAnswerQueue::Next(TKind kind, const std::string& shown, TAnswer& answer) {
  if (FAnswers.empty()) return false;
  const TAnswer& front = FAnswers.front();
  // Checked before anything is removed, so an answer of the wrong kind stays at the front of the
  // queue.
  if (front.Kind != kind)
    Fail(front.Where.Line, "'" + front.Where.Text + "' is " + KindName(front.Kind) + ", but " + shown + " asks for " +
                               KindName(kind));
  answer = std::move(FAnswers.front());
  FAnswers.pop_front();
  return true;
}

bool TAnswerQueue::RunModal(TCustomForm& form) {
  Tell("form \"" + form.Caption() + "\" shown");
  // The acts that follow belong to this form, until one of them closes it
  // or another kind of answer comes.
  while (form.ModalResult() == mrNone && !FAnswers.empty() && FAnswers.front().Kind == kAct) {
    // Taken off the queue before it runs, because the act may itself open a form or dialog that
    // needs the next answer.
    TAnswer answer = std::move(FAnswers.front());
    FAnswers.pop_front();
    try {
      answer.Act(form);
    } catch (const EScriptError&) {
      // This error already names its script line; the handler below would wrap it in the text of
      // the outer act.
      throw;
    } catch (const std::exception& e) {
      Fail(answer.Where.Line, "'" + answer.Where.Text + "' on the form \"" + form.Caption() + "\": " + e.what());
    }
    // Reached when a handler on the form caught the mismatch and the act returned as if all went
    // well.
    if (FFailure) throw *FFailure;
  }
  if (form.ModalResult() == mrNone) {
    // The loop ended with the form still open, so an answer left at the front is of another kind
    // than an act.
    if (!FAnswers.empty())
      Fail(FAnswers.front().Where.Line, "'" + FAnswers.front().Where.Text + "' is " + KindName(FAnswers.front().Kind) +
                                            ", but the form \"" + form.Caption() + "\" waits for an act on it");
    // Nothing more to do here: the user closes the form.
    person::ClickCloseBox(form);
  }
  Tell("form \"" + form.Caption() + "\" closed");
  // True when the next answer is again an act, though this form is closed.
  return !FAnswers.empty() && FAnswers.front().Kind == kAct;
}

bool TAnswerQueue::ChooseFont(TFontDialog& dialog) {
  TAnswer answer;
  // An answer without a function is used up and cancels, like having no answer at all.
  if (!Next(kFont, "the font dialog", answer) || !answer.Choose) {
    Tell("font dialog: Cancel");
    return false;
  }
  answer.Choose(dialog.Font());
  Tell("font dialog: " + dialog.Font().Name() + " " + IntToStr(dialog.Font().Size()));
  return true;
}

bool TAnswerQueue::ChooseFile(TOpenDialog& dialog, std::string& fileName) {
  TAnswer answer;
  std::string shown = "the file dialog \"" + dialog.Title() + "\"";
  if (!Next(kFile, shown, answer) || answer.Text.empty()) {
    Tell(shown + ": Cancel");
    return false;
  }
  fileName = answer.Text;
  Tell(shown + ": " + fileName);
  return true;
}

int TAnswerQueue::AnswerMessage(const std::string& text, TMsgDlgType, TMsgDlgButtons, int) {
  // The error box that tells of an answer that did not fit.
  if (FFailure) return mrOk;
  TAnswer answer;
  std::string shown = "the message \"" + text + "\"";
  // Without a queued answer the box is cancelled, so a confirmation is not given by accident.
  int result = Next(kMessage, shown, answer) ? answer.Result : mrCancel;
  Tell(shown + ": " + ModalResultName(result));
  return result;
}

TMenuItem* TAnswerQueue::ChooseMenuItem(TPopupMenu& menu) {
  TAnswer answer;
  if (!Next(kMenu, "the popup menu " + menu.Name(), answer)) return nullptr;
  TMenuItem* item = FindItem(menu.Items(), answer.Text);
  // The answer has already left the queue here, but its copy still supplies the script line for
  // the error.
  if (item == nullptr) Fail(answer.Where.Line, "the popup menu " + menu.Name() + " has no item '" + answer.Text + "'");
  Tell("popup menu " + menu.Name() + ": " + WithoutAccelerator(item->Caption()));
  return item;
}

}  // namespace tastora::designer
