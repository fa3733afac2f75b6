/*
 * Types strokes as key events of a virtual keyboard, or into a sink that the caller supplies.
 * ForEachKeysymOfStroke splits a stroke into keysyms, TKeymapPlaces finds the key and modifiers
 * for each, and Press sends them as downs and ups to the TKeyEventSink. Keycodes stay in xkb's
 * numbering until Press takes off the offset for the kernel. The device does not learn which locks
 * or layout the session has in force, so lookups assume no lock and the first layout.
 */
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

namespace tastora {

namespace {

// xkb keycodes are the kernel's key codes plus 8.
constexpr uint32_t kXkbOffset = 8;
// A real modifier's bit number in a mask, 0 to 7, is also its index in ModifierKey.
constexpr int kRealModifiers = 8;

// The session in front of the seat is the one whose virtual terminal is
// active; its terminal belongs to whoever logged in there.
void CheckActiveSession() {
  // The file holds a name such as tty2, which leads to /dev/tty2; the owner of that node is
  // compared with the real user id.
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

// A keyboard device of the kernel's, made through uinput.
class TUinputDevice : public TKeyEventSink {
 public:
  explicit TUinputDevice(const std::string& path) {
    if (access(path.c_str(), W_OK) != 0)
      throw EDesktopOutput(path + " cannot be written (" + std::strerror(errno) +
                           "): load the uinput module and give the user access to it");
    // Both checks come before anything is allocated, since the destructor does not run when a
    // constructor throws.
    CheckActiveSession();
    FDevice = libevdev_new();
    libevdev_set_name(FDevice, "Tastora on-screen keyboard");
    libevdev_enable_event_type(FDevice, EV_KEY);
    // Every key that a keymap may have; the device is a full keyboard.
    for (uint32_t code = KEY_ESC; code <= KEY_MICMUTE; ++code)
      libevdev_enable_event_code(FDevice, EV_KEY, code, nullptr);
    int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
    // A failed open is stored as a negative errno, as libevdev reports its own errors, so one
    // message serves both.
    int error = fd < 0 ? -errno : libevdev_uinput_create_from_device(FDevice, fd, &FUinput);
    if (error != 0) {
      if (fd >= 0) close(fd);
      libevdev_free(FDevice);
      throw EDesktopOutput("cannot make a uinput keyboard through " + path + ": " + std::strerror(-error));
    }
    FFd = fd;
  }
  // Removing the device releases whatever it held.
  ~TUinputDevice() override {
    // Destroying the device needs the descriptor still open, and libevdev leaves closing it to the
    // code that opened it.
    libevdev_uinput_destroy(FUinput);
    close(FFd);
    libevdev_free(FDevice);
  }
  TUinputDevice(const TUinputDevice&) = delete;
  TUinputDevice& operator=(const TUinputDevice&) = delete;

  void Key(uint32_t code, bool down) override {
    libevdev_uinput_write_event(FUinput, EV_KEY, code, down ? 1 : 0);
    // The report ends the event, so a reader sees a modifier go down before the key that depends
    // on it.
    libevdev_uinput_write_event(FUinput, EV_SYN, SYN_REPORT, 0);
  }
  std::string Node() const {
    const char* node = libevdev_uinput_get_devnode(FUinput);
    return node != nullptr ? node : "";
  }

 private:
  libevdev* FDevice = nullptr;
  libevdev_uinput* FUinput = nullptr;
  int FFd = -1;
};

}  // namespace

struct TUinputOutput::TImpl {
  std::unique_ptr<TKeyEventSink> Events;
  std::string Node;
  xkb_context* Context = nullptr;
  xkb_keymap* Keymap = nullptr;
  std::unique_ptr<TKeymapPlaces> Places;
  // The key of each real modifier (Shift, Lock, Control, Mod1 ... Mod5).
  uint32_t ModifierKey[kRealModifiers] = {};

  explicit TImpl(std::unique_ptr<TKeyEventSink> events) : Events(std::move(events)) {
    Context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    Keymap = Context != nullptr ? xkb_keymap_new_from_names(Context, nullptr, XKB_KEYMAP_COMPILE_NO_FLAGS) : nullptr;
    if (Keymap == nullptr) {
      // The destructor does not run after this throw, so the context must be given back here.
      if (Context != nullptr) xkb_context_unref(Context);
      throw EDesktopOutput("libxkbcommon has no keymap for this session");
    }
    Places = std::make_unique<TKeymapPlaces>(Keymap);
    const struct {
      const char* Name;
      uint32_t Keysym;
    } modifiers[] = {{XKB_MOD_NAME_SHIFT, XKB_KEY_Shift_L},
                     {XKB_MOD_NAME_CTRL, XKB_KEY_Control_L},
                     {XKB_MOD_NAME_ALT, XKB_KEY_Alt_L},
                     {"Mod5", XKB_KEY_ISO_Level3_Shift}};
    // Control has mask 4, which is 1 << 2, so its key goes into ModifierKey[2]. A modifier without
    // a key keeps 0, and Press skips it. Places must exist by now, as KeyOf searches it.
    for (const auto& m : modifiers)
      if (uint32_t mask = Places->ModMask(m.Name))
        for (int mod = 0; mod < kRealModifiers; ++mod)
          if (mask == (1u << mod)) ModifierKey[mod] = KeyOf(m.Keysym);
  }

  ~TImpl() {
    // Places holds its own reference to the keymap; the one given back next is that of TImpl.
    Places.reset();
    xkb_keymap_unref(Keymap);
    xkb_context_unref(Context);
  }

  // Modifiers go down before the key and come up after it in reverse order. With mods 5, Shift (1)
  // and Control (4), the order is Shift down, Control down, key down, key up, Control up, Shift
  // up. The offset turns xkb keycode 38 into the kernel's 30.
  void Press(uint32_t keycode, uint32_t mods) {
    uint32_t held[kRealModifiers];
    int count = 0;
    for (int mod = 0; mod < kRealModifiers; ++mod)
      if ((mods & (1u << mod)) != 0 && ModifierKey[mod] != 0) held[count++] = ModifierKey[mod];
    for (int i = 0; i < count; ++i) Events->Key(held[i] - kXkbOffset, true);
    Events->Key(keycode - kXkbOffset, true);
    Events->Key(keycode - kXkbOffset, false);
    for (int i = count - 1; i >= 0; --i) Events->Key(held[i] - kXkbOffset, false);
  }

  void TypeKeysym(uint32_t keysym, uint32_t held) {
    TKeymapPlaces::TPlace place;
    // The two masks are joined, so a Shift that both the character and the stroke ask for is
    // pressed once. When no key is found, the held modifiers are not sent either.
    if (Places->Find(keysym, 0, 0, place)) Press(place.Keycode, place.Mods | held);
  }

  // The first key of the keymap that types keysym with no modifier.
  uint32_t KeyOf(uint32_t keysym) const {
    TKeymapPlaces::TPlace place;
    // Find prefers the fewest modifiers, so a place that still needs one means that no plain press
    // gives the keysym.
    return Places->Find(keysym, 0, 0, place) && place.Mods == 0 ? place.Keycode : 0;
  }
};

TUinputOutput::TUinputOutput(const std::string& device) {
  auto events = std::make_unique<TUinputDevice>(device);
  // The node is read while events is still a TUinputDevice; the sink interface that TImpl keeps
  // has no Node.
  std::string node = events->Node();
  F = std::make_unique<TImpl>(std::move(events));
  F->Node = node;
}

TUinputOutput::TUinputOutput(std::unique_ptr<TKeyEventSink> events) : F(std::make_unique<TImpl>(std::move(events))) {}

TUinputOutput::~TUinputOutput() = default;

void TUinputOutput::Send(TTastora&, const TKeyStroke& stroke) { Type(stroke); }

void TUinputOutput::Type(const TKeyStroke& stroke) {
  ForEachKeysymOfStroke(stroke, *F->Places, [this](uint32_t keysym, uint32_t held) { F->TypeKeysym(keysym, held); });
}

std::string TUinputOutput::DeviceNode() const { return F->Node; }

}  // namespace tastora
