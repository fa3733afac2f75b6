#pragma once
// The user of a designer script: the answers that `answer` lines queue, in
// the order in which the modal forms, menus and dialogs will ask for them.
// Acts on a modal form (clicks, drags, keys) go to the form in front; a
// message box, a file or font dialog and a popup menu each take the next
// answer, which must be of their kind.

#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "tastora/platform/controls/Menus.h"
#include "apps/tastora-designer/ScriptError.h"
#include "tastora/platform/forms/UserInterface.h"

namespace tastora::designer {

class TAnswerQueue : public TUserInterface {
 public:
  using TFormAct = std::function<void(TCustomForm& form)>;
  // Each answer keeps the script line it came from, for error messages.
  struct TWhere {
    int Line = 0;
    std::string Text;
  };

  TAnswerQueue();
  ~TAnswerQueue() override;
  TAnswerQueue(const TAnswerQueue&) = delete;
  TAnswerQueue& operator=(const TAnswerQueue&) = delete;

  void Act(TWhere where, TFormAct act);
  void Message(TWhere where, int modalResult);
  void File(TWhere where, std::string fileName);  // empty: Cancel
  void Font(TWhere where, std::function<void(TFont&)> choose);  // empty: Cancel
  void MenuItem(TWhere where, std::string nameOrCaption);

  bool Empty() const { return FAnswers.empty(); }
  // The first answer not used yet (Empty() must be false).
  const TWhere& Front() const { return FAnswers.front().Where; }
  void Clear() {
    FAnswers.clear();
    FFailure.reset();
  }
  // An answer that did not fit, found inside a handler of the form: the
  // form's own error handling would only show it in a message box, so it
  // is kept here to stop the script.
  const std::optional<EScriptError>& Failure() const { return FFailure; }

  // Told of everything the user is shown and how it was answered, one
  // line each ("message \"All keys will be deleted! Proceed?\": No").
  std::function<void(const std::string& line)> OnShown;

  bool RunModal(TCustomForm& form) override;
  bool ChooseFont(TFontDialog& dialog) override;
  bool ChooseFile(TOpenDialog& dialog, std::string& fileName) override;
  int AnswerMessage(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext) override;
  TMenuItem* ChooseMenuItem(TPopupMenu& menu);

 private:
  enum TKind { kAct, kMessage, kFile, kFont, kMenu };
  struct TAnswer {
    TKind Kind;
    TWhere Where;
    TFormAct Act;
    int Result = 0;
    std::string Text;
    std::function<void(TFont&)> Choose;
  };
  // Takes the next answer, which must be of kind; false when none is left
  // (the user then does what nobody does: closes, cancels).
  bool Next(TKind kind, const std::string& shown, TAnswer& answer);
  [[noreturn]] void Fail(int line, const std::string& message);
  void Tell(const std::string& line) const {
    if (OnShown) OnShown(line);
  }

  std::deque<TAnswer> FAnswers;
  std::optional<EScriptError> FFailure;
  TPopupChooser FPreviousChooser;
};

}  // namespace tastora::designer
