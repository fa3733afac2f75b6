/*
 * Synthesizes a faded sine beep and queues it on an SDL device opened on first need, with one
 * attempt whose outcome holds for the object's life.
 */
#include "tastora/platform/live/LiveTone.h"

#include <cmath>
#include <vector>

namespace tastora {

namespace {
constexpr int kFrequency = 880;      // Hz
constexpr int kDurationMs = 80;
constexpr float kVolume = 0.25f;
constexpr int kFadeMs = 5;           // in and out, so that the tone does not click
}  // namespace

TLiveTone::~TLiveTone() {
  if (FDevice != 0) SDL_CloseAudioDevice(FDevice);
  if (FTried) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool TLiveTone::Open() {
  if (FTried) return FDevice != 0;
  FTried = true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec want{};
  want.freq = 44100;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 1024;
  SDL_AudioSpec have{};
  // With no callback set in want, SDL takes queued samples, which Play depends on.
  FDevice = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (FDevice == 0) return false;
  FRate = have.freq;
  // SDL opens a device paused; once started, it plays silence while the queue is empty.
  SDL_PauseAudioDevice(FDevice, 0);
  return true;
}

bool TLiveTone::Audible() { return Open(); }

void TLiveTone::Play() {
  if (!Open()) return;
  // At 44100 Hz this gives 3528 samples, with 220 for each fade.
  int samples = FRate * kDurationMs / 1000;
  int fade = FRate * kFadeMs / 1000;
  std::vector<float> tone(static_cast<size_t>(samples));
  for (int i = 0; i < samples; ++i) {
    float envelope = 1.0f;
    if (i < fade) envelope = static_cast<float>(i) / static_cast<float>(fade);
    if (samples - i < fade) envelope = static_cast<float>(samples - i) / static_cast<float>(fade);
    tone[static_cast<size_t>(i)] =
        kVolume * envelope * std::sin(2.0f * static_cast<float>(M_PI) * kFrequency * static_cast<float>(i) / FRate);
  }
  // A beep on a beep waits its turn rather than piling up for seconds.
  if (SDL_GetQueuedAudioSize(FDevice) > static_cast<uint32_t>(samples * sizeof(float))) return;
  // At most one tone's bytes, 14112 at 44100 Hz, still wait here, so two is the limit.
  SDL_QueueAudio(FDevice, tone.data(), static_cast<uint32_t>(tone.size() * sizeof(float)));
}

}  // namespace tastora
