#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "tastora/platform/controls/ControlTypes.h"
#include "tastora/platform/core/Export.h"
#include "tastora/platform/forms/UserInterface.h"
#include "tastora/platform/graphics/Font.h"

TASTORA_API_BEGIN

namespace tastora {

class TComboBox;
class TControl;
class TCustomEdit;
class TListBox;
class TRadioGroup;

/// A user who follows a script: tests write down what a person would do with
/// each modal form and how they would answer each dialog, in the order in
/// which they come. The user acts on a form through the input dispatch and
/// the keyboard, as a person does.
class TScriptedUser : public TUserInterface {
 public:
  using TFormAct = std::function<void(TCustomForm& form)>;

  /// What to do with the next form shown modally. A step that leaves the
  /// form open hands it to the next Act; with none left, the user closes
  /// the form with its close box.
  TScriptedUser& Act(TFormAct act);
  /// Answers the next font dialog: choose this font, change the offered
  /// font, or cancel.
  TScriptedUser& ChooseFont(const TFont& font);
  TScriptedUser& EditFont(std::function<void(TFont&)> edit);
  TScriptedUser& CancelFont();
  // Answers the next open or save dialog.
  TScriptedUser& ChooseFile(const std::string& fileName);
  TScriptedUser& CancelFile();
  /// Answers the next message box with a modal result (mrYes, mrNo...).
  TScriptedUser& Answer(int modalResult);

  /// Whether every step of the script has been used.
  bool Done() const { return FSteps.empty(); }
  /// What the user was shown, in order: "form Key Properties", "font
  /// dialog", "open dialog Load Keyboard Layout", "message All keys...".
  const std::vector<std::string>& Seen() const { return FSeen; }

  bool RunModal(TCustomForm& form) override;
  bool ChooseFont(TFontDialog& dialog) override;
  bool ChooseFile(TOpenDialog& dialog, std::string& fileName) override;
  int AnswerMessage(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext) override;

 private:
  enum TKind { kForm, kFont, kFile, kMessage };
  struct TStep {
    TKind Kind;
    TFormAct Form;
    std::function<void(TFont&)> Font;  ///< empty: cancel
    std::string FileName;
    bool Cancel = false;
    int Result = 0;
  };
  /// Takes the next step, which must be of the kind asked for; false when
  /// the script has run out.
  bool Next(TKind kind, const std::string& shown, TStep& step);

  std::deque<TStep> FSteps;
  std::vector<std::string> FSeen;
};

/// What a person does with a form, for scripts and tests.
namespace person {
/// Presses and releases the left mouse button at a point of the control
/// (its middle by default), through the input dispatch.
void Click(TControl& control);
void ClickAt(TControl& control, TPoint clientPoint);
/// Two clicks at a point in quick succession: the second press carries
/// ssDouble, as the live window reports it.
void DoubleClickAt(TControl& control, TPoint clientPoint);
/// Types characters into the focused control of the form.
void Type(TCustomForm& form, const std::string& text);
/// Presses a key (VK_TAB, VK_RETURN, VK_ESCAPE...) on the form; true when
/// the form or its focused control used it.
bool PressKey(TCustomForm& form, uint16_t key, TShiftState shift = {});
/// Clicks the close box in the title bar.
void ClickCloseBox(TCustomForm& form);
/// Clicks an item of a radio group.
void Choose(TRadioGroup& group, int index);
/// Picks an item of a combo box: clicks the box, goes to the item with the
/// arrow keys and closes the list with Enter.
void Choose(TComboBox& combo, int index);
/// Clicks an item of a list box, first scrolling it into view with the
/// scroll bar's arrows; or double-clicks it.
void Choose(TListBox& list, int index);
void DoubleClick(TListBox& list, int index);
/// Clicks into an edit box, deletes what it holds and types text.
void Retype(TCustomEdit& edit, const std::string& text);
}  // namespace person

}  // namespace tastora

TASTORA_API_END
