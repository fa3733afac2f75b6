/*
 * Turns one stroke into speech: a normal key's text goes out as UTF-8, other kinds by their label.
 */
#include "tastora/runtime/keyboard/KeySpeaker.h"

#include "tastora/platform/core/CodePage.h"
#include "tastora/platform/core/Graphemes.h"
#include "tastora/runtime/keyboard/KeyOutput.h"
#include "tastora/runtime/keys/KeyKinds.h"

namespace tastora {

void SpeakStroke(TKeySpeaker& speaker, const TKeyStroke& stroke) {
  if (stroke.Kind == ktNormal) {
    if (stroke.Text.empty()) return;
    std::string text = AnsiToUtf8(stroke.Text);
    // Measured on the stroke's own bytes, before conversion, so one character of several bytes
    // still counts as one.
    bool oneCharacter = ClusterLengthAt(stroke.Text, 0) == static_cast<int>(stroke.Text.size());
    if (oneCharacter) speaker.SpeakCharacter(text);
    else speaker.SpeakText(text);
    return;
  }
  if (stroke.VirtualKey == 0) return;
  speaker.SpeakText(KeyKindOf(stroke.Kind).Label);
}

}  // namespace tastora
