#pragma once
// Spoken feedback: the keyboard says what it typed, for users who do not
// look at the keys while they type (or cannot see them well). The keyboard
// hands each output and each modifier change to a speaker of the
// application's choice; TSpeechDispatcher speaks through the desktop's
// speech server, a test's own speaker writes down what it was told.

#include <string>

#include "tastora/platform/core/Export.h"
#include "tastora/platform/core/Object.h"

TASTORA_API_BEGIN

namespace tastora {

struct TKeyStroke;

/// Receives what a keyboard says; text is UTF-8.
class TKeySpeaker : public TObject {
  TASTORA_CLASS(TKeySpeaker, TObject)
 public:
  /// One character typed: said as a character ("space", "comma", "capital
  /// A").
  virtual void SpeakCharacter(const std::string& character) = 0;
  /// Words: a key's name ("Backspace", "Shift on") or a value of several
  /// characters.
  virtual void SpeakText(const std::string& text) = 0;
};

/// Says what stroke typed: its text as a character or as words, or the
/// name of the key it pressed; nothing for a stroke that sends nothing.
void SpeakStroke(TKeySpeaker& speaker, const TKeyStroke& stroke);

}  // namespace tastora

TASTORA_API_END
