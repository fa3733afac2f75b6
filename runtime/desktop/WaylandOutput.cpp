/*
 * Turns key strokes into key events of a virtual keyboard on a Wayland compositor. The constructor
 * connects, collects the seat and the keyboard manager from the registry, compiles a keymap and
 * uploads it; keys may be sent only after that. Each keysym of a stroke is looked up in the
 * current keymap, and a missing one is put on a spare key, with the changed keymap uploaded first.
 * The local keymap and the uploaded one must match, since keys go out as bare codes.
 */
#include "tastora/runtime/desktop/WaylandOutput.h"

#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "tastora/runtime/desktop/KeymapPlaces.h"
#include "tastora/runtime/desktop/OwnSession.h"
#include "virtual-keyboard-unstable-v1-client.h"

namespace tastora {

namespace {
// xkb keycodes are the kernel's key codes plus 8.
constexpr uint32_t kXkbOffset = 8;
constexpr uint32_t kKeyDown = 1;
constexpr uint32_t kKeyUp = 0;
}  // namespace

struct TWaylandOutput::TImpl {
  wl_display* Display = nullptr;
  wl_registry* Registry = nullptr;
  wl_seat* Seat = nullptr;
  zwp_virtual_keyboard_manager_v1* Manager = nullptr;
  zwp_virtual_keyboard_v1* Keyboard = nullptr;
  xkb_context* Context = nullptr;
  xkb_keymap* Keymap = nullptr;
  std::unique_ptr<TKeymapPlaces> Places;
  // The session's keymap as text, which the keymaps with spare keys add to.
  std::string BaseKeymap;
  // The named keys of that keymap that type nothing, and the keysym each
  // one types now (0: none); the next one to take is the oldest taken.
  std::vector<uint32_t> SpareKeys;
  std::vector<uint32_t> SpareKeysyms;
  size_t NextSpare = 0;

  // Also runs when the constructor throws halfway, so each pointer may still be null. The proxies
  // go before the display they belong to, and the flush sends their queued destroy requests before
  // the connection closes.
  ~TImpl() {
    Places.reset();
    if (Keyboard != nullptr) zwp_virtual_keyboard_v1_destroy(Keyboard);
    if (Manager != nullptr) zwp_virtual_keyboard_manager_v1_destroy(Manager);
    if (Seat != nullptr) wl_seat_destroy(Seat);
    if (Registry != nullptr) wl_registry_destroy(Registry);
    if (Display != nullptr) {
      wl_display_flush(Display);
      wl_display_disconnect(Display);
    }
    if (Keymap != nullptr) xkb_keymap_unref(Keymap);
    if (Context != nullptr) xkb_context_unref(Context);
  }

  static void Global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
    auto* self = static_cast<TImpl*>(data);
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && self->Seat == nullptr)
      self->Seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    else if (std::strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0)
      self->Manager = static_cast<zwp_virtual_keyboard_manager_v1*>(
          wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1));
  }
  // Does nothing, but libwayland calls through this slot of the listener, so it needs a function.
  static void GlobalRemove(void*, wl_registry*, uint32_t) {}

  // Milliseconds of a clock that never steps back, cut to 32 bits; the value wraps after about
  // 49.7 days.
  static uint32_t Now() {
    using namespace std::chrono;
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
  }

  static std::string KeymapText(xkb_keymap* keymap) {
    char* text = xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1);
    if (text == nullptr) throw EDesktopOutput("libxkbcommon cannot write the keymap");
    std::string copy = text;
    // libxkbcommon leaves the allocated text to its caller, who has to free it.
    std::free(text);
    return copy;
  }

  // Hands the keymap text to the compositor in a file of its own.
  void UploadKeymap(const std::string& text) {
    size_t size = text.size() + 1;
    int fd = memfd_create("tastora-keymap", MFD_CLOEXEC);
    bool written = fd >= 0 && write(fd, text.c_str(), size) == static_cast<ssize_t>(size);
    if (!written) {
      if (fd >= 0) close(fd);
      throw EDesktopOutput("cannot hand the keymap to the compositor");
    }
    zwp_virtual_keyboard_v1_keymap(Keyboard, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd, static_cast<uint32_t>(size));
    // libwayland duplicates the descriptor when it queues the request, so this one can be closed
    // before the flush.
    close(fd);
  }

  // Takes over the caller's reference to keymap. The old places are replaced before the keymap
  // they were built from is released.
  void UseKeymap(xkb_keymap* keymap) {
    Places = std::make_unique<TKeymapPlaces>(keymap);
    if (Keymap != nullptr) xkb_keymap_unref(Keymap);
    Keymap = keymap;
  }

  // Needs the keymap set by UseKeymap. Keys without a name are left out because
  // KeymapWithSpareKeys writes each key by its name. Index i stands for the same key in both
  // lists.
  void FindSpareKeys() {
    for (uint32_t keycode : Places->SpareKeycodes())
      if (xkb_keymap_key_get_name(Keymap, keycode) != nullptr) SpareKeys.push_back(keycode);
    SpareKeysyms.assign(SpareKeys.size(), 0);
  }

  // The session's keymap with each spare key that was taken typing its
  // keysym.
  std::string KeymapWithSpareKeys() const {
    std::string symbols;
    for (size_t i = 0; i < SpareKeys.size(); ++i) {
      if (SpareKeysyms[i] == 0) continue;
      char name[64];
      xkb_keysym_get_name(SpareKeysyms[i], name, sizeof name);
      symbols += std::string("\tkey <") + xkb_keymap_key_get_name(Keymap, SpareKeys[i]) + "> { [ " + name + " ] };\n";
    }
    // The symbols section is the one that closes after its name.
    std::string text = BaseKeymap;
    size_t section = text.find("xkb_symbols");
    size_t end = section == std::string::npos ? section : text.find("\n};", section);
    if (end == std::string::npos) return {};
    // The match begins at the newline before the closing brace, so end + 1 puts the new lines just
    // ahead of that brace, inside the section.
    return text.insert(end + 1, symbols);
  }

  // A character that the session's keymap lacks goes on a spare key of a
  // keymap of this keyboard's own; the keymap is handed over before the
  // key, which the compositor passes on to the window in that order.
  bool BindSpareKey(uint32_t keysym) {
    if (SpareKeys.empty()) return false;
    const size_t at = NextSpare;
    // Spare keys are taken in a circle: with 3 of them, the fourth new character goes on index 0
    // again and the first one loses its key.
    NextSpare = (NextSpare + 1) % SpareKeys.size();
    const uint32_t before = SpareKeysyms[at];
    // Set before the text is built from the list. If the keymap does not compile, the old keysym
    // is put back so that the list still matches the keymap in use.
    SpareKeysyms[at] = keysym;
    std::string text = KeymapWithSpareKeys();
    xkb_keymap* keymap = text.empty() ? nullptr
                                      : xkb_keymap_new_from_string(Context, text.c_str(), XKB_KEYMAP_FORMAT_TEXT_V1,
                                                                   XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (keymap == nullptr) {
      SpareKeysyms[at] = before;
      return false;
    }
    UseKeymap(keymap);
    UploadKeymap(text);
    return true;
  }

  // Modifiers travel as a mask in a request of their own and are cleared after the key, so that
  // none stays held. The xkb keycode 38 is sent as 30.
  void Press(uint32_t keycode, uint32_t mods) {
    uint32_t time = Now();
    if (mods != 0) zwp_virtual_keyboard_v1_modifiers(Keyboard, mods, 0, 0, 0);
    zwp_virtual_keyboard_v1_key(Keyboard, time, keycode - kXkbOffset, kKeyDown);
    zwp_virtual_keyboard_v1_key(Keyboard, time, keycode - kXkbOffset, kKeyUp);
    if (mods != 0) zwp_virtual_keyboard_v1_modifiers(Keyboard, 0, 0, 0, 0);
  }

  // The held modifiers take no part in the search and are added to those the place needs.
  // BindSpareKey replaces Places, so the second Find searches the new keymap. A keysym that cannot
  // be bound is dropped without an error.
  void TypeKeysym(uint32_t keysym, uint32_t held) {
    TKeymapPlaces::TPlace place;
    if (Places->Find(keysym, 0, 0, place) || (BindSpareKey(keysym) && Places->Find(keysym, 0, 0, place)))
      Press(place.Keycode, place.Mods | held);
  }
};

TWaylandOutput::TWaylandOutput() : F(std::make_unique<TImpl>()) {
  const char* name = std::getenv("WAYLAND_DISPLAY");
  if (name == nullptr || *name == '\0')
    throw EDesktopOutput("no Wayland compositor to type into (WAYLAND_DISPLAY is not set)");
  F->Display = wl_display_connect(nullptr);
  if (F->Display == nullptr) throw EDesktopOutput(std::string("cannot connect to the Wayland compositor '") + name + "'");
  CheckOwnSession(wl_display_get_fd(F->Display), std::string("the Wayland compositor '") + name + "'");
  // Static because libwayland keeps a pointer to the listener, not a copy.
  static const wl_registry_listener listener{TImpl::Global, TImpl::GlobalRemove};
  F->Registry = wl_display_get_registry(F->Display);
  wl_registry_add_listener(F->Registry, &listener, F.get());
  // Waits until the compositor has announced its globals; until then Seat and Manager are null.
  wl_display_roundtrip(F->Display);
  if (F->Manager == nullptr)
    throw EDesktopOutput(std::string("the Wayland compositor '") + name +
                         "' offers no virtual keyboard (zwp_virtual_keyboard_manager_v1)");
  if (F->Seat == nullptr) throw EDesktopOutput(std::string("the Wayland compositor '") + name + "' has no seat");
  F->Context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
  xkb_keymap* keymap = F->Context != nullptr
                           ? xkb_keymap_new_from_names(F->Context, nullptr, XKB_KEYMAP_COMPILE_NO_FLAGS)
                           : nullptr;
  if (keymap == nullptr) throw EDesktopOutput("libxkbcommon has no keymap for this session");
  F->UseKeymap(keymap);
  F->BaseKeymap = TImpl::KeymapText(keymap);
  F->FindSpareKeys();
  F->Keyboard = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(F->Manager, F->Seat);
  F->UploadKeymap(F->BaseKeymap);
  // A compositor that refuses this client ends the connection with an
  // error.
  if (wl_display_roundtrip(F->Display) < 0)
    throw EDesktopOutput(std::string("the Wayland compositor '") + name + "' refused a virtual keyboard");
}

TWaylandOutput::~TWaylandOutput() = default;

void TWaylandOutput::Send(TTastora&, const TKeyStroke& stroke) { Type(stroke); }

void TWaylandOutput::Type(const TKeyStroke& stroke) {
  ForEachKeysymOfStroke(stroke, *F->Places, [this](uint32_t keysym, uint32_t held) { F->TypeKeysym(keysym, held); });
  // Requests are buffered by libwayland; without this flush the keys could wait there until later
  // traffic.
  wl_display_flush(F->Display);
}

}  // namespace tastora
