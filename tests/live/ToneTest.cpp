// Beep's tone: played where an audio device opens, silent where none does.

#include <gtest/gtest.h>

#include <cstdlib>

#include "tastora/platform/live/LiveTone.h"

namespace tastora::livetest {

namespace {

// SDL's audio driver of the test's choice, for the length of one tone.
struct TAudioDriver {
  explicit TAudioDriver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }
  ~TAudioDriver() { unsetenv("SDL_AUDIODRIVER"); }
};

TEST(LiveTone, PlaysOnADeviceThatOpens) {
  TAudioDriver driver("dummy");
  TLiveTone tone;
  EXPECT_TRUE(tone.Audible());
  tone.Play();
  tone.Play();  // a second beep right after the first waits its turn
}

TEST(LiveTone, StaysSilentWithoutADevice) {
  TAudioDriver driver("no-such-driver");
  TLiveTone tone;
  EXPECT_FALSE(tone.Audible());
  tone.Play();
}

}  // namespace

}  // namespace tastora::livetest
