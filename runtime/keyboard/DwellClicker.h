#pragma once
// Dwell clicking, for a pointer that can rest but not click (a head
// pointer, an eye tracker): a pointer that rests on a key for the
// keyboard's DwellTime types it, and the key shows the time running out.
// Moving off the key before then types nothing; after a click the pointer
// must leave the key before that key clicks again.

#include <cstdint>
#include <memory>

#include "tastora/platform/core/Export.h"
#include "tastora/platform/core/Tracked.h"

TASTORA_API_BEGIN

namespace tastora {

class TKey;
class TKeyControl;
class TTastora;
class TTimer;

/// The dwell of one keyboard's pointer; the keyboard owns it and feeds it
/// the pointer's moves over its keys.
class TDwellClicker {
 public:
  /// The dwell on keyboard's keys, idle; the keyboard makes its own.
  explicit TDwellClicker(TTastora& keyboard);
  ~TDwellClicker();
  TDwellClicker(const TDwellClicker&) = delete;
  TDwellClicker& operator=(const TDwellClicker&) = delete;

  /// The pointer, with no button down, moved over control (nil: over no
  /// key).
  void Hover(TKeyControl* control);
  /// Forgets the key under the pointer (the keys are rebuilt, dwell is
  /// turned off).
  void Reset();

  /// How much of the dwell on key has passed, 0 to 1; 0 for every key but
  /// the one the pointer rests on.
  double Progress(const TKey* key) const;

 private:
  void Tick();
  void Leave();

  TTastora& FKeyboard;
  TTracked<TKeyControl> FControl;
  /// The key just clicked, which waits for the pointer to leave it.
  TTracked<TKeyControl> FClicked;
  int64_t FSince = 0;
  std::unique_ptr<TTimer> FTimer;
};

}  // namespace tastora

TASTORA_API_END
