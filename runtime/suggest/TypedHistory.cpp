#include "tastora/runtime/suggest/TypedHistory.h"

#include <algorithm>

#include "tastora/platform/core/CodePage.h"
#include "tastora/platform/controls/Messages.h"
#include "tastora/runtime/keyboard/Tastora.h"

namespace tastora {

namespace {
// What is kept of the text typed: more than a suggestion reads.
constexpr size_t kKeptBytes = 1024;
}  // namespace

void TTypedHistoryOutput::Send(TTastora& keyboard, const TKeyStroke& stroke) { FHistory.Send(keyboard, stroke); }

TTypedHistory::TTypedHistory(TKeyOutput& next) : FNext(next), FOutput(*this) {}

void TTypedHistory::Send(TTastora& keyboard, const TKeyStroke& stroke) {
  FKeyboard = &keyboard;
  if (!FSecret) {
    if (stroke.Kind == ktNormal && !stroke.Modifiers.Contains(ssCtrl)) {
      FTyped += stroke.Text;
    } else if (stroke.VirtualKey == VK_BACK) {
      int length = CharLengthBefore(FTyped, static_cast<int>(FTyped.size()));
      FTyped.resize(FTyped.size() - static_cast<size_t>(std::max(length, 0)));
    } else if (stroke.VirtualKey == VK_RETURN) {
      FTyped += "\n";
    } else if (stroke.VirtualKey == VK_TAB) {
      FTyped += "\t";
    } else if (stroke.VirtualKey != 0 || stroke.Modifiers.Contains(ssCtrl)) {
      // A caret move, a deletion ahead or a command: the text before the
      // caret is no longer known.
      FTyped.clear();
    }
    if (FTyped.size() > kKeptBytes) FTyped.erase(0, FTyped.size() - kKeptBytes);
  }
  FWatchers.Notify();
  FNext.Send(keyboard, stroke);
}

void TTypedHistory::Forget() {
  FTyped.clear();
  FWatchers.Notify();
}

void TTypedHistory::SetSecret(bool value) {
  FSecret = value;
  FTyped.clear();
  FWatchers.Notify();
}

std::string TTypedHistory::TextBeforeCaret(int maxBytes) const {
  if (FSecret) return "";
  size_t keep = std::min(FTyped.size(), static_cast<size_t>(std::max(maxBytes, 0)));
  return FTyped.substr(FTyped.size() - keep);
}

void TTypedHistory::ReplaceBeforeCaret(int count, const std::string& text) {
  if (FKeyboard == nullptr) return;
  TTracked<TTastora> keyboard = FKeyboard;
  int end = static_cast<int>(FTyped.size());
  int start = std::max(0, end - count);
  // What already stands there stays: only the rest of the word is typed,
  // after a Backspace for each character that differs.
  int same = 0;
  while (start + same < end && same < static_cast<int>(text.size())) {
    int length = std::max(1, CharLengthAt(FTyped, start + same));
    if (FTyped.compare(static_cast<size_t>(start + same), static_cast<size_t>(length), text,
                       static_cast<size_t>(same), static_cast<size_t>(length)) != 0)
      break;
    same += length;
  }
  int characters = 0;
  for (int pos = end; pos > start + same; pos -= std::max(1, CharLengthBefore(FTyped, pos))) ++characters;
  TKeyStroke back;
  back.Kind = ktBackspace;
  back.VirtualKey = VK_BACK;
  for (int i = 0; i < characters && keyboard; ++i) Send(*keyboard, back);
  TKeyStroke typed;
  typed.Text = text.substr(static_cast<size_t>(same));
  if (keyboard && !typed.Text.empty()) Send(*keyboard, typed);
}

}  // namespace tastora
