/*
 * Opens a small xdg-shell window and turns the compositor's keyboard events into key lines, focus
 * changes and a set of held keys. The constructor binds the globals, then creates the surface; the
 * first configure event draws the buffer that gets the window mapped. From then on everything
 * happens inside Pump: it reads the socket and dispatches to the TListeners functions, which
 * change the target's fields on the caller's thread. The two waiting methods just call Pump until
 * the fields show what they wait for or the time is up.
 */
#include "desktop/WaylandKeyTarget.h"

#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <chrono>
#include <cstring>

#include "xdg-shell-client-protocol.h"

namespace tastora::testing {

namespace {
constexpr int kWidth = 320;
constexpr int kHeight = 200;
// XKB keycodes of evdev keymaps lie 8 above the kernel's codes: the key A is 30 in the event and
// 38 in the keymap.
constexpr uint32_t kXkbOffset = 8;
}  // namespace

// The callbacks libwayland calls with the pointer given to add_listener, here the target itself.
// Being a nested struct, it reaches the target's private fields.
struct TWaylandKeyTarget::TListeners {
  static TWaylandKeyTarget& Of(void* data) { return *static_cast<TWaylandKeyTarget*>(data); }

  // Runs once for each global during the constructor's first roundtrip. The first seat is kept if
  // there are several. Binding a version above the advertised one is a protocol error, hence the
  // min for the seat.
  static void Global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version) {
    TWaylandKeyTarget& t = Of(data);
    if (std::strcmp(interface, wl_compositor_interface.name) == 0)
      t.FCompositor = static_cast<wl_compositor*>(wl_registry_bind(registry, name, &wl_compositor_interface, 4));
    else if (std::strcmp(interface, wl_shm_interface.name) == 0)
      t.FShm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
    else if (std::strcmp(interface, xdg_wm_base_interface.name) == 0)
      t.FWmBase = static_cast<xdg_wm_base*>(wl_registry_bind(registry, name, &xdg_wm_base_interface, 1));
    else if (std::strcmp(interface, wl_seat_interface.name) == 0 && t.FSeat == nullptr)
      t.FSeat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, std::min(version, 5u)));
  }
  static void GlobalRemove(void*, wl_registry*, uint32_t) {}

  // A compositor may treat a client that leaves pings unanswered as hung.
  static void Ping(void*, xdg_wm_base* base, uint32_t serial) { xdg_wm_base_pong(base, serial); }

  static void Configure(void* data, xdg_surface* surface, uint32_t serial) {
    TWaylandKeyTarget& t = Of(data);
    // The acknowledgement must come before the commit that ShowBuffer makes. Only the first
    // configure draws; later ones are acknowledged and the window keeps its size.
    xdg_surface_ack_configure(surface, serial);
    if (t.FBuffer == nullptr) t.ShowBuffer(kWidth, kHeight);
  }
  static void ToplevelConfigure(void*, xdg_toplevel*, int32_t, int32_t, wl_array*) {}
  static void ToplevelClose(void*, xdg_toplevel*) {}
  static void ToplevelBounds(void*, xdg_toplevel*, int32_t, int32_t) {}
  static void ToplevelCapabilities(void*, xdg_toplevel*, wl_array*) {}

  static void Capabilities(void* data, wl_seat* seat, uint32_t caps) {
    TWaylandKeyTarget& t = Of(data);
    // Capabilities can be announced more than once; the null check keeps it to one keyboard, so no
    // key is written down twice.
    if ((caps & WL_SEAT_CAPABILITY_KEYBOARD) != 0 && t.FKeyboard == nullptr) {
      static const wl_keyboard_listener listener{Keymap, Enter, Leave, Key, Modifiers, RepeatInfo};
      t.FKeyboard = wl_seat_get_keyboard(seat);
      wl_keyboard_add_listener(t.FKeyboard, &listener, &t);
    }
  }
  static void SeatName(void*, wl_seat*, const char*) {}

  static void Keymap(void* data, wl_keyboard*, uint32_t format, int32_t fd, uint32_t size) {
    TWaylandKeyTarget& t = Of(data);
    void* text = format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1 ? mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0)
                                                            : MAP_FAILED;
    // The descriptor belongs to the client whatever the format, and the mapping stays valid after
    // it is closed.
    close(fd);
    if (text == MAP_FAILED) return;
    xkb_keymap* keymap = xkb_keymap_new_from_string(t.FContext, static_cast<const char*>(text),
                                                    XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS);
    munmap(text, size);
    // A keymap that does not compile leaves the previous one in use and is not counted. A new one
    // starts with a fresh state, without modifiers until the next Modifiers event.
    if (keymap == nullptr) return;
    if (t.FState != nullptr) xkb_state_unref(t.FState);
    if (t.FKeymap != nullptr) xkb_keymap_unref(t.FKeymap);
    t.FKeymap = keymap;
    t.FState = xkb_state_new(keymap);
    ++t.FKeymaps;
  }
  static void Enter(void* data, wl_keyboard*, uint32_t, wl_surface*, wl_array*) {
    Of(data).FFocused = true;
    Of(data).FFocusChanges.push_back("focus in");
  }
  static void Leave(void* data, wl_keyboard*, uint32_t, wl_surface*) {
    Of(data).FFocused = false;
    Of(data).FFocusChanges.push_back("focus out");
  }
  static void Key(void* data, wl_keyboard*, uint32_t, uint32_t, uint32_t key, uint32_t state) {
    TWaylandKeyTarget& t = Of(data);
    if (state != WL_KEYBOARD_KEY_STATE_PRESSED) {
      t.FPressed.erase(key);
      return;
    }
    t.FPressed.insert(key);
    if (t.FState == nullptr) return;
    // The modifier query returns -1 for a name the keymap lacks, so only a value above 0 counts as
    // Ctrl held.
    t.FKeys.Add(xkb_state_key_get_one_sym(t.FState, key + kXkbOffset),
                xkb_state_mod_name_is_active(t.FState, XKB_MOD_NAME_CTRL, XKB_STATE_MODS_EFFECTIVE) > 0);
  }
  static void Modifiers(void* data, wl_keyboard*, uint32_t, uint32_t depressed, uint32_t latched, uint32_t locked,
                        uint32_t group) {
    TWaylandKeyTarget& t = Of(data);
    // The compositor sends one effective group, which goes in as the locked layout, with the
    // depressed and latched layouts at 0.
    if (t.FState != nullptr) xkb_state_update_mask(t.FState, depressed, latched, locked, 0, 0, group);
  }
  static void RepeatInfo(void*, wl_keyboard*, int32_t, int32_t) {}
};

TWaylandKeyTarget::TWaylandKeyTarget(const std::string& title) {
  FContext = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
  FDisplay = wl_display_connect(nullptr);
  if (FDisplay == nullptr) {
    FError = "cannot connect to the Wayland compositor";
    return;
  }
  static const wl_registry_listener registry{TListeners::Global, TListeners::GlobalRemove};
  FRegistry = wl_display_get_registry(FDisplay);
  wl_registry_add_listener(FRegistry, &registry, this);
  wl_display_roundtrip(FDisplay);
  if (FCompositor == nullptr || FShm == nullptr || FWmBase == nullptr || FSeat == nullptr) {
    FError = "the compositor lacks a compositor, shm, xdg_wm_base or seat global";
    return;
  }
  static const xdg_wm_base_listener base{TListeners::Ping};
  xdg_wm_base_add_listener(FWmBase, &base, this);
  static const wl_seat_listener seat{TListeners::Capabilities, TListeners::SeatName};
  // libwayland drops events for an object without a listener, so this is added before the next
  // roundtrip, which can bring the capabilities and with them the keyboard.
  wl_seat_add_listener(FSeat, &seat, this);
  FSurface = wl_compositor_create_surface(FCompositor);
  FXdgSurface = xdg_wm_base_get_xdg_surface(FWmBase, FSurface);
  static const xdg_surface_listener surface{TListeners::Configure};
  xdg_surface_add_listener(FXdgSurface, &surface, this);
  FToplevel = xdg_surface_get_toplevel(FXdgSurface);
  static const xdg_toplevel_listener toplevel{TListeners::ToplevelConfigure, TListeners::ToplevelClose,
                                                     TListeners::ToplevelBounds, TListeners::ToplevelCapabilities};
  xdg_toplevel_add_listener(FToplevel, &toplevel, this);
  xdg_toplevel_set_title(FToplevel, title.c_str());
  // The first commit must carry no buffer: it asks for the configure event, and attaching content
  // before that event is a protocol error.
  wl_surface_commit(FSurface);
  wl_display_roundtrip(FDisplay);
}

// The constructor can return early, so each pointer is checked. The role objects go before their
// surface, the xdg_surface before the xdg_wm_base, and every proxy before the disconnect.
TWaylandKeyTarget::~TWaylandKeyTarget() {
  if (FKeyboard != nullptr) wl_keyboard_destroy(FKeyboard);
  if (FToplevel != nullptr) xdg_toplevel_destroy(FToplevel);
  if (FXdgSurface != nullptr) xdg_surface_destroy(FXdgSurface);
  if (FSurface != nullptr) wl_surface_destroy(FSurface);
  if (FBuffer != nullptr) wl_buffer_destroy(FBuffer);
  if (FWmBase != nullptr) xdg_wm_base_destroy(FWmBase);
  if (FSeat != nullptr) wl_seat_destroy(FSeat);
  if (FShm != nullptr) wl_shm_destroy(FShm);
  if (FCompositor != nullptr) wl_compositor_destroy(FCompositor);
  if (FRegistry != nullptr) wl_registry_destroy(FRegistry);
  if (FDisplay != nullptr) wl_display_disconnect(FDisplay);
  if (FState != nullptr) xkb_state_unref(FState);
  if (FKeymap != nullptr) xkb_keymap_unref(FKeymap);
  if (FContext != nullptr) xkb_context_unref(FContext);
}

// A white window: a surface with content is one the compositor maps and
// gives the focus to.
void TWaylandKeyTarget::ShowBuffer(int width, int height) {
  const int stride = width * 4;
  // For 320 by 200 pixels of 4 bytes, the stride is 1280 and the size 256000 bytes.
  const int size = stride * height;
  int fd = memfd_create("key-target", MFD_CLOEXEC);
  if (fd < 0 || ftruncate(fd, size) != 0) {
    if (fd >= 0) close(fd);
    FError = "cannot make the window's buffer";
    return;
  }
  void* pixels = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (pixels != MAP_FAILED) {
    std::memset(pixels, 0xFF, size);
    munmap(pixels, size);
  }
  wl_shm_pool* pool = wl_shm_create_pool(FShm, fd, size);
  FBuffer = wl_shm_pool_create_buffer(pool, 0, width, height, stride, WL_SHM_FORMAT_XRGB8888);
  // The buffer keeps the pool's memory alive, and libwayland duplicated the descriptor when the
  // pool was requested, so both can go now.
  wl_shm_pool_destroy(pool);
  close(fd);
  wl_surface_attach(FSurface, FBuffer, 0, 0);
  wl_surface_damage(FSurface, 0, 0, width, height);
  wl_surface_commit(FSurface);
}

// Needs a connected display. prepare_read fails while events are queued, so those are dispatched
// first; once it succeeds it must be paired with read_events or cancel_read. The flush comes
// before the poll, or the compositor could be waiting for requests still held here.
void TWaylandKeyTarget::Pump(int timeoutMs) {
  while (wl_display_prepare_read(FDisplay) != 0) wl_display_dispatch_pending(FDisplay);
  wl_display_flush(FDisplay);
  pollfd fd{wl_display_get_fd(FDisplay), POLLIN, 0};
  if (poll(&fd, 1, timeoutMs) > 0) wl_display_read_events(FDisplay);
  else wl_display_cancel_read(FDisplay);
  wl_display_dispatch_pending(FDisplay);
}

bool TWaylandKeyTarget::WaitForFocus(int timeoutMs) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  // Stops at once when opening failed, before Pump would touch the display. Pump returns after any
  // event, so the time left is worked out anew: of 1000 ms, an event after 300 leaves 700.
  while (!FFocused && Opened()) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    Pump(static_cast<int>(left.count()));
  }
  return FFocused;
}

// The count is of all lines since the window opened, not of new ones: with 3 written down, waiting
// for 2 more takes 5. Modifier keys add no line and do not count.
bool TWaylandKeyTarget::WaitForLines(size_t count, int timeoutMs) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (FKeys.Lines().size() < count) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    Pump(static_cast<int>(left.count()));
  }
  return true;
}

}  // namespace tastora::testing
