#pragma once
// The keyboard's spoken feedback through speech-dispatcher, the desktop's
// speech server (libspeechd). It is optional at run time: without a server
// the speaker stays unconnected, says why, and speaks nothing.

#include <string>

#include "tastora/platform/core/Export.h"
#include "tastora/runtime/keyboard/KeySpeaker.h"

TASTORA_API_BEGIN

namespace tastora {

/// A speaker that hands what the keyboard says to the user's speech
/// server, each message cutting short the one before.
class TSpeechDispatcher : public TKeySpeaker {
  TASTORA_CLASS(TSpeechDispatcher, TKeySpeaker)
 public:
  /// Connects to the user's speech server (SPEECHD_ADDRESS, else the
  /// user's own socket); with mayStartServer, a server installed but not
  /// running is started.
  explicit TSpeechDispatcher(bool mayStartServer = true);
  ~TSpeechDispatcher() override;
  TSpeechDispatcher(const TSpeechDispatcher&) = delete;
  TSpeechDispatcher& operator=(const TSpeechDispatcher&) = delete;

  /// Whether the speech server answered; unconnected, nothing is said.
  bool Connected() const { return FConnection != nullptr; }
  /// Why there is no connection ("" while connected).
  const std::string& Failure() const { return FFailure; }

  /// Each cuts short what is still being said, so that speech keeps up
  /// with typing.
  void SpeakCharacter(const std::string& character) override;
  void SpeakText(const std::string& text) override;

 private:
  /// The library's SPDConnection, which its header declares only as an
  /// unnamed struct.
  void* FConnection = nullptr;
  std::string FFailure;
};

}  // namespace tastora

TASTORA_API_END
