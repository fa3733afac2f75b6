#include "tastora/runtime/desktop/UinputOutput.h"

#include <fcntl.h>
#include <libevdev/libevdev-uinput.h>
#include <libevdev/libevdev.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xkbcommon/xkbcommon.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "tastora/runtime/desktop/KeymapPlaces.h"
#include "tastora/runtime/keys/KeyKinds.h"

namespace tastora {

namespace {

// xkb keycodes are the kernel's key codes plus 8.
constexpr uint32_t kXkbOffset = 8;
constexpr int kRealModifiers = 8;

// The session in front of the seat is the one whose virtual terminal is
// active; its terminal belongs to whoever logged in there.
void CheckActiveSession() {
  std::ifstream active("/sys/class/tty/tty0/active");
  std::string tty;
  if (!(active >> tty))
    throw EDesktopOutput("cannot tell whose session is in front (no /sys/class/tty/tty0/active)");
  struct stat info {};
  std::string node = "/dev/" + tty;
  if (stat(node.c_str(), &info) != 0) throw EDesktopOutput("cannot tell whose session is in front (no " + node + ")");
  if (info.st_uid != getuid())
    throw EDesktopOutput("the session in front (" + tty + ") belongs to another user (user id " +
                         std::to_string(info.st_uid) + ")");
}

}  // namespace

struct TUinputOutput::TImpl {
  libevdev* Device = nullptr;
  libevdev_uinput* Uinput = nullptr;
  xkb_context* Context = nullptr;
  xkb_keymap* Keymap = nullptr;
  std::unique_ptr<TKeymapPlaces> Places;
  // The key of each real modifier (Shift, Lock, Control, Mod1 ... Mod5).
  uint32_t ModifierKey[kRealModifiers] = {};

  ~TImpl() {
    Places.reset();
    if (Uinput != nullptr) libevdev_uinput_destroy(Uinput);
    if (Device != nullptr) libevdev_free(Device);
    if (Keymap != nullptr) xkb_keymap_unref(Keymap);
    if (Context != nullptr) xkb_context_unref(Context);
  }

  void Write(uint32_t code, bool down) {
    libevdev_uinput_write_event(Uinput, EV_KEY, code, down ? 1 : 0);
    libevdev_uinput_write_event(Uinput, EV_SYN, SYN_REPORT, 0);
  }

  void Press(uint32_t keycode, uint32_t mods) {
    uint32_t held[kRealModifiers];
    int count = 0;
    for (int mod = 0; mod < kRealModifiers; ++mod)
      if ((mods & (1u << mod)) != 0 && ModifierKey[mod] != 0) held[count++] = ModifierKey[mod];
    for (int i = 0; i < count; ++i) Write(held[i] - kXkbOffset, true);
    Write(keycode - kXkbOffset, true);
    Write(keycode - kXkbOffset, false);
    for (int i = count - 1; i >= 0; --i) Write(held[i] - kXkbOffset, false);
  }

  void TypeKeysym(uint32_t keysym, uint32_t held) {
    TKeymapPlaces::TPlace place;
    if (Places->Find(keysym, 0, 0, place)) Press(place.Keycode, place.Mods | held);
  }

  // The first key of the keymap that types keysym with no modifier.
  uint32_t KeyOf(uint32_t keysym) const {
    TKeymapPlaces::TPlace place;
    return Places->Find(keysym, 0, 0, place) && place.Mods == 0 ? place.Keycode : 0;
  }
};

TUinputOutput::TUinputOutput(const std::string& device) : F(std::make_unique<TImpl>()) {
  if (access(device.c_str(), W_OK) != 0)
    throw EDesktopOutput(device + " cannot be written (" + std::strerror(errno) +
                         "): load the uinput module and give the user access to it");
  CheckActiveSession();
  F->Context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
  F->Keymap = F->Context != nullptr ? xkb_keymap_new_from_names(F->Context, nullptr, XKB_KEYMAP_COMPILE_NO_FLAGS)
                                    : nullptr;
  if (F->Keymap == nullptr) throw EDesktopOutput("libxkbcommon has no keymap for this session");
  F->Places = std::make_unique<TKeymapPlaces>(F->Keymap);
  const struct {
    const char* Name;
    uint32_t Keysym;
  } modifiers[] = {{XKB_MOD_NAME_SHIFT, XKB_KEY_Shift_L},
                   {XKB_MOD_NAME_CTRL, XKB_KEY_Control_L},
                   {XKB_MOD_NAME_ALT, XKB_KEY_Alt_L},
                   {"Mod5", XKB_KEY_ISO_Level3_Shift}};
  for (const auto& m : modifiers)
    if (uint32_t mask = F->Places->ModMask(m.Name))
      for (int mod = 0; mod < kRealModifiers; ++mod)
        if (mask == (1u << mod)) F->ModifierKey[mod] = F->KeyOf(m.Keysym);

  F->Device = libevdev_new();
  libevdev_set_name(F->Device, "Tastora on-screen keyboard");
  libevdev_enable_event_type(F->Device, EV_KEY);
  // Every key that the keymap has; the device is a full keyboard.
  for (uint32_t code = KEY_ESC; code <= KEY_MICMUTE; ++code) libevdev_enable_event_code(F->Device, EV_KEY, code, nullptr);
  int error = libevdev_uinput_create_from_device(F->Device, LIBEVDEV_UINPUT_OPEN_MANAGED, &F->Uinput);
  if (error != 0) throw EDesktopOutput("cannot make a uinput keyboard: " + std::string(std::strerror(-error)));
}

TUinputOutput::~TUinputOutput() = default;

void TUinputOutput::Send(TTastora&, const TKeyStroke& stroke) { Type(stroke); }

void TUinputOutput::Type(const TKeyStroke& stroke) {
  uint32_t held = 0;
  if (stroke.Modifiers.Contains(ssCtrl)) held |= F->Places->ModMask(XKB_MOD_NAME_CTRL);
  if (stroke.Modifiers.Contains(ssAlt)) held |= F->Places->ModMask(XKB_MOD_NAME_ALT);
  if (KeyKindOf(stroke.Kind).Output == koValue) {
    for (uint32_t keysym : KeysymsOfText(stroke.Text)) F->TypeKeysym(keysym, held);
  } else if (uint32_t keysym = KeysymOfVirtualKey(stroke.VirtualKey)) {
    if (stroke.Modifiers.Contains(ssShift)) held |= F->Places->ModMask(XKB_MOD_NAME_SHIFT);
    F->TypeKeysym(keysym, held);
  }
}

std::string TUinputOutput::DeviceNode() const {
  const char* node = libevdev_uinput_get_devnode(F->Uinput);
  return node != nullptr ? node : "";
}

}  // namespace tastora
