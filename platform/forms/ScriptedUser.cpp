/*
 * Plays a user from a script. The chaining methods append steps to one queue, and each form,
 * dialog or message box shown takes its step from the front through Next, which also logs what was
 * shown. Steps must therefore be queued in the order in which things appear. The functions in
 * person let an act work a form through screen presses and keys, as a user would, instead of
 * setting properties.
 */
#include "tastora/platform/forms/ScriptedUser.h"

#include "tastora/platform/controls/ComboBox.h"
#include "tastora/platform/controls/CustomEdit.h"
#include "tastora/platform/controls/ListBox.h"
#include "tastora/platform/controls/RadioGroup.h"
#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/forms/Dialogs.h"
#include "tastora/platform/forms/Form.h"
#include "tastora/platform/input/Mouse.h"

namespace tastora {

namespace {
const char* KindName(int kind) {
  switch (kind) {
    case 0: return "a modal form";
    case 1: return "a font dialog";
    case 2: return "a file dialog";
    default: return "a message box";
  }
}
}  // namespace

TScriptedUser& TScriptedUser::Act(TFormAct act) {
  FSteps.push_back({kForm, std::move(act), {}, {}, false, 0});
  return *this;
}

TScriptedUser& TScriptedUser::ChooseFont(const TFont& font) {
  // Copied now, so later changes to the caller's font do not reach the step. The shared pointer
  // keeps the lambda copyable, as std::function requires.
  auto copy = std::make_shared<TFont>();
  copy->Assign(font);
  return EditFont([copy](TFont& f) { f.Assign(*copy); });
}

TScriptedUser& TScriptedUser::EditFont(std::function<void(TFont&)> edit) {
  FSteps.push_back({kFont, {}, std::move(edit), {}, false, 0});
  return *this;
}

TScriptedUser& TScriptedUser::CancelFont() {
  // A cancel still takes its place in the queue; the flag makes the dialog return false before the
  // empty edit function could be called.
  FSteps.push_back({kFont, {}, {}, {}, true, 0});
  return *this;
}

TScriptedUser& TScriptedUser::ChooseFile(const std::string& fileName) {
  FSteps.push_back({kFile, {}, {}, fileName, false, 0});
  return *this;
}

TScriptedUser& TScriptedUser::CancelFile() {
  FSteps.push_back({kFile, {}, {}, {}, true, 0});
  return *this;
}

TScriptedUser& TScriptedUser::Answer(int modalResult) {
  FSteps.push_back({kMessage, {}, {}, {}, false, modalResult});
  return *this;
}

// Logs first, so FSeen also holds showings that no step answered. An empty script returns false,
// which callers treat as cancelling; a step of another kind throws and stays in the queue.
bool TScriptedUser::Next(TKind kind, const std::string& shown, TStep& step) {
  FSeen.push_back(shown);
  if (FSteps.empty()) return false;
  if (FSteps.front().Kind != kind)
    throw EInvalidOperation(std::string("The script expected ") + KindName(FSteps.front().Kind) + " but was shown " +
                            shown);
  step = std::move(FSteps.front());
  FSteps.pop_front();
  return true;
}

// Runs form steps until one sets a modal result. With two acts queued, if the first ends the form,
// the second stays for the next form and the result is true: the next step is again for a form.
bool TScriptedUser::RunModal(TCustomForm& form) {
  std::string shown = "form " + form.Caption();
  bool first = true;
  while (form.ModalResult() == mrNone) {
    // Further acts on the same form are part of one showing.
    if (!first && (FSteps.empty() || FSteps.front().Kind != kForm)) break;
    TStep step;
    if (first ? !Next(kForm, shown, step) : !Next(kForm, shown + " (continued)", step)) break;
    first = false;
    // The step is already off the queue here, so a dialog that the act opens takes the step after
    // it: Act followed by Answer(mrYes) answers a message box shown from within the act.
    step.Form(form);
  }
  // A form still open when its steps run out is closed as a user would close it.
  if (form.ModalResult() == mrNone) person::ClickCloseBox(form);
  return !FSteps.empty() && FSteps.front().Kind == kForm;
}

bool TScriptedUser::ChooseFont(TFontDialog& dialog) {
  TStep step;
  if (!Next(kFont, "font dialog", step) || step.Cancel) return false;
  // Edits the dialog's own font in place, which is how the choice reaches the caller.
  step.Font(dialog.Font());
  return true;
}

bool TScriptedUser::ChooseFile(TOpenDialog& dialog, std::string& fileName) {
  TStep step;
  std::string shown = std::string(dialog.Saving() ? "save dialog " : "open dialog ") + dialog.Title();
  if (!Next(kFile, shown, step) || step.Cancel) return false;
  fileName = step.FileName;
  return true;
}

int TScriptedUser::AnswerMessage(const std::string& text, TMsgDlgType, TMsgDlgButtons, int) {
  TStep step;
  // With the script used up, the message box counts as cancelled.
  if (!Next(kMessage, "message " + text, step)) return mrCancel;
  return step.Result;
}

namespace person {

void Click(TControl& control) { Tap(control); }

void ClickAt(TControl& control, TPoint p) {
  // Converted once, before the press, so the release hits the same screen point even if the press
  // moves the control.
  TPoint screen = control.ClientToScreen(p);
  Press(screen);
  Release(screen);
}

void DoubleClickAt(TControl& control, TPoint p) {
  TPoint screen = control.ClientToScreen(p);
  Press(screen);
  Release(screen);
  // Only the second press carries ssDouble; the first click is complete and ordinary.
  Press(screen, mbLeft, {ssDouble});
  Release(screen);
}

void Type(TCustomForm& form, const std::string& text) {
  for (char c : text) form.KeyPress(c);
}

bool PressKey(TCustomForm& form, uint16_t key, TShiftState shift) { return form.KeyDown(key, shift); }

void ClickCloseBox(TCustomForm& form) {
  TRect box = form.CloseBoxRect();
  // Without a close box, the window manager's close command still works.
  if (box.Width() <= 0) {
    form.Close();
    return;
  }
  // The box is measured from the form's corner, so the form's position is added: Left 100 with a
  // box from 180 to 200 gives x 290.
  TPoint at{form.Left() + (box.Left + box.Right) / 2, form.Top() + (box.Top + box.Bottom) / 2};
  Press(at);
  Release(at);
}

void Choose(TRadioGroup& group, int index) {
  TRect r = group.ItemRect(index);
  // The radio circle and the start of the text: where a person aims.
  ClickAt(group, {r.Left + 8, (r.Top + r.Bottom) / 2});
}

namespace {
TCustomForm& FormOf(TControl& control) {
  TCustomForm* form = GetParentForm(&control);
  if (form == nullptr) throw EInvalidOperation("Control \"" + control.Name() + "\" is on no form");
  return *form;
}
}  // namespace

void Choose(TComboBox& combo, int index) {
  TCustomForm& form = FormOf(combo);
  Click(combo);
  // Home gives a known start whatever was selected; index 2 then takes two Downs to the third
  // item.
  PressKey(form, VK_HOME);
  for (int i = 0; i < index; ++i) PressKey(form, VK_DOWN);
  PressKey(form, VK_RETURN);
}

namespace {
TPoint ItemPoint(TListBox& list, int index) {
  if (index < 0 || index >= list.Items().Count())
    throw EInvalidOperation("List \"" + list.Name() + "\" has no item " + std::to_string(index));
  // A height of 0 or less means the row is out of view, so the scroll arrows are clicked: with
  // TopIndex 5, index 2 uses Up. The guard allows at most one click per item, so the loop ends
  // even if the row never shows.
  for (int guard = list.Items().Count(); list.ItemRect(index).Height() <= 0 && guard > 0; --guard) {
    TRect arrow = index < list.TopIndex() ? list.ScrollBar().Up : list.ScrollBar().Down;
    ClickAt(list, {(arrow.Left + arrow.Right) / 2, (arrow.Top + arrow.Bottom) / 2});
  }
  TRect r = list.ItemRect(index);
  return {r.Left + 8, (r.Top + r.Bottom) / 2};
}
}  // namespace

void Choose(TListBox& list, int index) { ClickAt(list, ItemPoint(list, index)); }

void DoubleClick(TListBox& list, int index) { DoubleClickAt(list, ItemPoint(list, index)); }

void Retype(TCustomEdit& edit, const std::string& text) {
  TCustomForm& form = FormOf(edit);
  Click(edit);
  PressKey(form, VK_END);
  // From the end of the text, one backspace per unit of the length read at the start clears the
  // old text before the new is typed.
  for (int n = edit.GetTextLen(); n > 0; --n) form.KeyPress('\b');
  Type(form, text);
}

}  // namespace person
}  // namespace tastora
