#pragma once
// A small Wayland client for the desktop tests: a window of its own that
// takes the keys the compositor gives it and writes each down as a line,
// as TXKeyTarget does on X ("key a 'a' ctrl"). It follows the keymaps the
// compositor hands it, so a character on a key of an uploaded keymap reads
// as that character.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "desktop/KeyLines.h"

struct wl_display;
struct wl_registry;
struct wl_compositor;
struct wl_shm;
struct wl_seat;
struct wl_keyboard;
struct wl_surface;
struct wl_buffer;
struct xdg_wm_base;
struct xdg_surface;
struct xdg_toplevel;
struct xkb_context;
struct xkb_keymap;
struct xkb_state;

namespace tastora::testing {

class TWaylandKeyTarget {
 public:
  /// Connects to $WAYLAND_DISPLAY and shows a window titled title.
  explicit TWaylandKeyTarget(const std::string& title);
  ~TWaylandKeyTarget();
  TWaylandKeyTarget(const TWaylandKeyTarget&) = delete;
  TWaylandKeyTarget& operator=(const TWaylandKeyTarget&) = delete;
  /// Whether the compositor took the window; the reason when it did not.
  bool Opened() const { return FError.empty(); }
  const std::string& Error() const { return FError; }

  /// Handles what the compositor sent, waiting up to timeoutMs for it.
  void Pump(int timeoutMs);
  /// Pumps until the window has the keyboard focus, or timeoutMs passed.
  bool WaitForFocus(int timeoutMs);
  /// Pumps until count lines were written down, or timeoutMs passed.
  bool WaitForLines(size_t count, int timeoutMs);
  const std::vector<std::string>& Lines() const { return FKeys.Lines(); }
  std::string Typed() const { return FKeys.Typed(); }
  /// "focus in" and "focus out", as the window got and lost the keyboard.
  const std::vector<std::string>& FocusChanges() const { return FFocusChanges; }
  /// The keys (kernel codes) that went down in the window and not up.
  const std::set<uint32_t>& Pressed() const { return FPressed; }
  /// How many keymaps the compositor handed over.
  int Keymaps() const { return FKeymaps; }

 private:
  struct TListeners;
  friend struct TListeners;
  void ShowBuffer(int width, int height);

  std::string FError;
  wl_display* FDisplay = nullptr;
  wl_registry* FRegistry = nullptr;
  wl_compositor* FCompositor = nullptr;
  wl_shm* FShm = nullptr;
  wl_seat* FSeat = nullptr;
  wl_keyboard* FKeyboard = nullptr;
  xdg_wm_base* FWmBase = nullptr;
  wl_surface* FSurface = nullptr;
  xdg_surface* FXdgSurface = nullptr;
  xdg_toplevel* FToplevel = nullptr;
  wl_buffer* FBuffer = nullptr;
  xkb_context* FContext = nullptr;
  xkb_keymap* FKeymap = nullptr;
  xkb_state* FState = nullptr;
  bool FFocused = false;
  int FKeymaps = 0;
  TKeyLines FKeys;
  std::vector<std::string> FFocusChanges;
  std::set<uint32_t> FPressed;
};

}  // namespace tastora::testing
