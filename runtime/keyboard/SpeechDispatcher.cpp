#include "tastora/runtime/keyboard/SpeechDispatcher.h"

#include <libspeechd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace tastora {

namespace {

SPDConnection* Connection(void* connection) { return static_cast<SPDConnection*>(connection); }

/// Whether a program of that name is on the PATH, as the server that
/// libspeechd starts on demand is.
bool OnPath(const char* program) {
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path != nullptr ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');)
    if (!dir.empty() && access((std::filesystem::path(dir) / program).c_str(), X_OK) == 0) return true;
  return false;
}

}  // namespace

TSpeechDispatcher::TSpeechDispatcher(bool mayStartServer) {
  char* error = nullptr;
  SPDConnectionAddress* address = spd_get_default_address(&error);
  if (address == nullptr) {
    FFailure = error != nullptr && *error != '\0' ? error : "no address of a speech server";
    std::free(error);
    return;
  }
  // libspeechd keeps a little memory of every connection that fails: where
  // no server listens and none can be started, it is not asked at all.
  bool listening = address->method != SPD_METHOD_UNIX_SOCKET ||
                   (address->unix_socket_name != nullptr && std::filesystem::exists(address->unix_socket_name));
  bool startable = mayStartServer && OnPath("speech-dispatcher");
  if (!listening && !startable) {
    FFailure = std::string("no speech server listens at ") + address->unix_socket_name +
               (mayStartServer ? ", and speech-dispatcher is not installed to start one" : "");
    SPDConnectionAddress__free(address);
    return;
  }
  FConnection = spd_open2("tastora", "keys", nullptr, SPD_MODE_SINGLE, address, startable ? 1 : 0, &error);
  SPDConnectionAddress__free(address);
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
  if (spd_char(Connection(FConnection), SPD_TEXT, character.c_str()) != 0)
    spd_say(Connection(FConnection), SPD_TEXT, character.c_str());
}

void TSpeechDispatcher::SpeakText(const std::string& text) {
  if (FConnection == nullptr) return;
  spd_cancel(Connection(FConnection));
  spd_say(Connection(FConnection), SPD_TEXT, text.c_str());
}

}  // namespace tastora
