#pragma once
// The word suggestion bar of tastora keyboard: above the keys, it goes by
// what the keyboard typed into the focused application (it cannot read that
// window) and types a chosen word's rest through the same output.

#include <memory>
#include <string>

#include "apps/tastora/Command.h"
#include "tastora/platform/core/Tracked.h"
#include "tastora/platform/forms/Form.h"
#include "tastora/runtime/suggest/TastoraSuggestions.h"
#include "tastora/runtime/suggest/TypedHistory.h"

namespace tastora::tool {

// --no-suggestions, --no-learning and --language L.
struct TSuggestionOptions {
  bool Off = false;
  bool NoLearning = false;
  std::string Language;
};
void AddSuggestionOptions(CLI::App& command, TSuggestionOptions& options);

// Puts the bar above keyboard on form and sends the keyboard's strokes to
// output through the bar's history; without a bar (--no-suggestions, or a
// language without words) they go to output as they are. layoutName tells
// the language when --language does not.
class TKeyboardSuggestions {
 public:
  TKeyboardSuggestions(TCustomForm& form, TTastora& keyboard, TKeyOutput& output, const TSuggestionOptions& options,
                       const std::string& layoutName);
  ~TKeyboardSuggestions();
  TKeyboardSuggestions(const TKeyboardSuggestions&) = delete;
  TKeyboardSuggestions& operator=(const TKeyboardSuggestions&) = delete;

  // Nil without a bar.
  TTastoraSuggestions* Bar() const { return FBar; }
  // Whenever the bar's words change, prints "words" and then each word the
  // bar shows as "word INDEX X Y WIDTH HEIGHT WORD" in form's client
  // coordinates: where the live tests tap them.
  void ListWords();
  // The desktop's focus went to another object (a password text when
  // password): what the keyboard typed before no longer stands before the
  // caret, and in a password text nothing is offered, learned or kept.
  void FocusMoved(bool password);

 private:
  void PrintWords() const;

  TCustomForm& FForm;
  TTypedHistory FHistory;
  TTracked<TTastoraSuggestions> FBar;
};

}  // namespace tastora::tool
