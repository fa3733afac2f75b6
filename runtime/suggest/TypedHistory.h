#pragma once
// A suggestion bar over windows the program cannot read (the desktop's): it
// goes by what the keyboard itself typed, and types its words through the
// keyboard's output.

#include <string>

#include "tastora/platform/core/Export.h"
#include "tastora/platform/core/Tracked.h"
#include "tastora/runtime/keyboard/KeyOutput.h"
#include "tastora/runtime/suggest/SuggestionTarget.h"

TASTORA_API_BEGIN

namespace tastora {

class TTypedHistory;

/// The keyboard's side of a TTypedHistory: the output it types through.
class TTypedHistoryOutput : public TKeyOutput {
  TASTORA_CLASS(TTypedHistoryOutput, TKeyOutput)
 public:
  /// The output of history, which makes its own (TTypedHistory::Output).
  explicit TTypedHistoryOutput(TTypedHistory& history) : FHistory(history) {}
  void Send(TTastora& keyboard, const TKeyStroke& stroke) override;

 private:
  TTypedHistory& FHistory;
};

/// Keeps the text a keyboard typed since the last caret move it cannot
/// follow, passing every stroke on to another output; it is the target of a
/// suggestion bar, whose words it types through the same output: the rest
/// of the word begun, after Backspaces over what differs from it. The
/// keyboard's Output is set to Output().
class TTypedHistory : public TSuggestionTarget {
 public:
  /// Strokes go on to next, which the history does not own.
  explicit TTypedHistory(TKeyOutput& next);

  /// The output to give the keyboard (TTastora::SetOutput); the history
  /// owns it.
  TKeyOutput& Output() { return FOutput; }
  /// Keeps stroke and passes it on.
  void Send(TTastora& keyboard, const TKeyStroke& stroke);
  /// The focus moved or the caret went where the history cannot follow:
  /// what was typed before no longer stands before the caret.
  void Forget();
  /// The window typed into takes a password: nothing is kept or offered.
  void SetSecret(bool value);

  bool Available() const override { return FKeyboard != nullptr; }
  std::string TextBeforeCaret(int maxBytes) const override;
  void ReplaceBeforeCaret(int count, const std::string& text) override;
  bool Secret() const override { return FSecret; }
  TWatchers* Watchers() override { return &FWatchers; }

 private:
  TKeyOutput& FNext;
  TTypedHistoryOutput FOutput;
  TTracked<TTastora> FKeyboard;
  std::string FTyped;
  bool FSecret = false;
  TWatchers FWatchers;
};

}  // namespace tastora

TASTORA_API_END
