/*
 * Lets the suggestions read and change the text of a linked control. Every method asks Edit()
 * anew, so with no control, or one that is no edit, there is nothing available, no text, no secret
 * and nothing to watch.
 */
#include "tastora/runtime/suggest/SuggestionTarget.h"

#include <algorithm>

#include "tastora/platform/controls/CustomEdit.h"

namespace tastora {

void TControlSuggestionTarget::SetControl(TWinControl* control) { FControl = control; }

TCustomEdit* TControlSuggestionTarget::Edit() const { return As<TCustomEdit>(FControl.Get()); }

bool TControlSuggestionTarget::Available() const {
  TCustomEdit* edit = Edit();
  return edit != nullptr && !edit->ReadOnly();
}

std::string TControlSuggestionTarget::TextBeforeCaret(int maxBytes) const {
  TCustomEdit* edit = Edit();
  if (edit == nullptr) return "";
  // Typing replaces a selection: the word goes on from where it starts.
  int caret = edit->SelStart();
  // With the caret at 3 and maxBytes 64 the start is held at 0 and 3 bytes are read.
  int start = std::max(0, caret - maxBytes);
  return edit->TextRange(start, caret - start);
}

void TControlSuggestionTarget::ReplaceBeforeCaret(int count, const std::string& text) {
  TCustomEdit* edit = Edit();
  if (edit == nullptr) return;
  // Caret and selection are read before either is set. Caret 10, count 3 and 2 bytes selected give
  // start 7 and length 5, so one SetSelText replaces the word begun and the selection.
  int caret = edit->SelStart();
  int selected = edit->SelLength();
  int start = std::max(0, caret - count);
  edit->SetSelStart(start);
  edit->SetSelLength(caret - start + selected);
  edit->SetSelText(text);
}

TWatchers* TControlSuggestionTarget::Watchers() {
  TCustomEdit* edit = Edit();
  return edit != nullptr ? &edit->Watchers() : nullptr;
}

bool TControlSuggestionTarget::Secret() const {
  TCustomEdit* edit = Edit();
  return edit != nullptr && edit->PasswordChar() != 0;
}

}  // namespace tastora
