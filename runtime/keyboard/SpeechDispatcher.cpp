#include "tastora/runtime/keyboard/SpeechDispatcher.h"

#include <libspeechd.h>

#include <cstdlib>

namespace tastora {

namespace {
SPDConnection* Connection(void* connection) { return static_cast<SPDConnection*>(connection); }
}  // namespace

TSpeechDispatcher::TSpeechDispatcher() {
  char* error = nullptr;
  FConnection = spd_open2("tastora", "keys", nullptr, SPD_MODE_SINGLE, nullptr, 1, &error);
  if (FConnection == nullptr) FFailure = error != nullptr && *error != '\0' ? error : "no speech server answered";
  std::free(error);
}

TSpeechDispatcher::~TSpeechDispatcher() {
  if (FConnection != nullptr) spd_close(Connection(FConnection));
}

void TSpeechDispatcher::SpeakCharacter(const std::string& character) {
  if (FConnection == nullptr) return;
  spd_cancel(Connection(FConnection));
  // A character of several code points (a letter with a combining accent)
  // may be refused as a character; it is then said as text.
  if (spd_char(Connection(FConnection), SPD_TEXT, character.c_str()) != 0) spd_say(Connection(FConnection), SPD_TEXT, character.c_str());
}

void TSpeechDispatcher::SpeakText(const std::string& text) {
  if (FConnection == nullptr) return;
  spd_cancel(Connection(FConnection));
  spd_say(Connection(FConnection), SPD_TEXT, text.c_str());
}

}  // namespace tastora
