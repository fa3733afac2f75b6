#pragma once

#include <SDL.h>

#include "tastora/platform/core/Export.h"

TASTORA_API_BEGIN

namespace tastora {

/// The short tone of Beep, played on the default audio device. Where no
/// device can be opened the tone stays silent.
class TLiveTone {
 public:
  /// No device is opened until the first Play.
  TLiveTone() = default;
  ~TLiveTone();
  TLiveTone(const TLiveTone&) = delete;
  TLiveTone& operator=(const TLiveTone&) = delete;

  /// Plays the tone; the device is opened on the first call.
  void Play();
  /// Whether a device plays the tone.
  bool Audible();

 private:
  bool Open();

  SDL_AudioDeviceID FDevice = 0;
  bool FTried = false;
  int FRate = 0;
};

}  // namespace tastora

TASTORA_API_END
