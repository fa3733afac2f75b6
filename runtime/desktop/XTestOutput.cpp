#include "tastora/runtime/desktop/XTestOutput.h"

#include <array>
#include <cstdlib>
#include <deque>
#include <map>
#include <vector>

#include "tastora/platform/forms/Timer.h"
#include "tastora/runtime/desktop/KeymapPlaces.h"
#include "tastora/runtime/desktop/OwnSession.h"
#include "tastora/runtime/keys/KeyKinds.h"

// The X headers last: their macros (None, True, KeyPress) would clash with
// the names above.
#include <X11/XKBlib.h>
#include <X11/Xlib-xcb.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <xkbcommon/xkbcommon-x11.h>

namespace tastora {

namespace {
// How long a character stays bound to a spare keycode after it was typed:
// the window that got it reads the keymap when it handles the key event,
// which may be a while after the event was sent.
constexpr uint32_t kSpareKeyHoldMs = 1000;
constexpr int kRealModifiers = 8;
}  // namespace

struct TXTestOutput::TImpl {
  Display* X = nullptr;
  xcb_connection_t* Xcb = nullptr;
  int32_t Device = -1;
  int XkbEventBase = 0;
  xkb_context* Context = nullptr;
  std::unique_ptr<TKeymapPlaces> Places;
  bool Stale = true;
  uint32_t Locked = 0;
  uint32_t Group = 0;
  // A key for each real modifier (Shift, Lock, Control, Mod1 ... Mod5), 0
  // where the keymap has none.
  std::array<KeyCode, kRealModifiers> ModifierKey{};
  uint32_t ShiftBits = 0, ControlBits = 0, AltBits = 0;
  std::vector<uint32_t> Spare;
  // The characters bound to spare keycodes now, oldest first.
  std::deque<std::pair<uint32_t, KeyCode>> Bound;
  TTimer RestoreTimer{nullptr};

  ~TImpl() {
    if (Context != nullptr) xkb_context_unref(Context);
    if (X != nullptr) XCloseDisplay(X);
  }

  // Takes the events of the display: a new keymap, a changed lock state.
  void Drain() {
    while (XPending(X) > 0) {
      XEvent event;
      XNextEvent(X, &event);
      if (event.type == MappingNotify) {
        Stale = true;
      } else if (event.type == XkbEventBase) {
        auto& xkb = reinterpret_cast<XkbEvent&>(event);
        if (xkb.any.xkb_type == XkbNewKeyboardNotify || xkb.any.xkb_type == XkbMapNotify) Stale = true;
        if (xkb.any.xkb_type == XkbStateNotify) {
          Locked = xkb.state.locked_mods;
          Group = static_cast<uint32_t>(xkb.state.group);
        }
      }
    }
  }

  void Load() {
    xkb_keymap* keymap = xkb_x11_keymap_new_from_device(Context, Xcb, Device, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (keymap == nullptr) throw EDesktopOutput("cannot read the keymap of the X display " + Name());
    if (xkb_state* state = xkb_x11_state_new_from_device(keymap, Xcb, Device)) {
      Locked = xkb_state_serialize_mods(state, XKB_STATE_MODS_LOCKED);
      Group = xkb_state_serialize_layout(state, XKB_STATE_LAYOUT_EFFECTIVE);
      xkb_state_unref(state);
    }
    Places = std::make_unique<TKeymapPlaces>(keymap);
    xkb_keymap_unref(keymap);
    ShiftBits = Places->ModMask(XKB_MOD_NAME_SHIFT);
    ControlBits = Places->ModMask(XKB_MOD_NAME_CTRL);
    AltBits = Places->ModMask(XKB_MOD_NAME_ALT);
    ModifierKey.fill(0);
    if (XModifierKeymap* modmap = XGetModifierMapping(X)) {
      for (int mod = 0; mod < kRealModifiers; ++mod)
        for (int k = modmap->max_keypermod - 1; k >= 0; --k)
          if (KeyCode code = modmap->modifiermap[mod * modmap->max_keypermod + k]) ModifierKey[mod] = code;
      XFreeModifiermap(modmap);
    }
    // While characters are bound, their keycodes are not spare in the new
    // keymap, but they stay this output's own.
    if (Bound.empty()) Spare = Places->SpareKeycodes();
    Stale = false;
  }

  std::string Name() const { return std::string("'") + DisplayString(X) + "'"; }

  // Every modifier of mods has a key to press.
  bool Pressable(uint32_t mods) const {
    for (int mod = 0; mod < kRealModifiers; ++mod)
      if ((mods & (1u << mod)) != 0 && ModifierKey[mod] == 0) return false;
    return true;
  }

  // Binds keysym to a spare keycode; 0 when the keymap has none.
  KeyCode Bind(uint32_t keysym) {
    if (Spare.empty()) return 0;
    KeyCode code = 0;
    for (uint32_t candidate : Spare) {
      bool taken = false;
      for (const auto& bound : Bound) taken = taken || bound.second == candidate;
      if (!taken) {
        code = static_cast<KeyCode>(candidate);
        break;
      }
    }
    if (code == 0) {
      // All are in use: the oldest binding gives its keycode.
      code = Bound.front().second;
      Bound.pop_front();
    }
    // The same keysym on both levels, so that neither Shift nor Caps Lock
    // makes the key type another case of it.
    KeySym syms[2] = {keysym, keysym};
    XChangeKeyboardMapping(X, code, 2, syms, 1);
    Bound.emplace_back(keysym, code);
    return code;
  }

  KeyCode BoundCode(uint32_t keysym) const {
    for (const auto& bound : Bound)
      if (bound.first == keysym) return bound.second;
    return 0;
  }

  // Presses and releases the key with its modifiers, all in one write.
  void Press(KeyCode code, uint32_t mods) {
    std::vector<KeyCode> modifiers;
    for (int mod = 0; mod < kRealModifiers; ++mod)
      if ((mods & (1u << mod)) != 0) modifiers.push_back(ModifierKey[mod]);
    for (KeyCode m : modifiers) XTestFakeKeyEvent(X, m, True, CurrentTime);
    XTestFakeKeyEvent(X, code, True, CurrentTime);
    XTestFakeKeyEvent(X, code, False, CurrentTime);
    for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it) XTestFakeKeyEvent(X, *it, False, CurrentTime);
    XFlush(X);
  }

  void TypeKeysym(uint32_t keysym, uint32_t held) {
    TKeymapPlaces::TPlace place;
    KeyCode code = BoundCode(keysym);
    // The key is found without the modifiers held, which the application
    // gets on top (Ctrl+C, Shift+Tab) as from a physical keyboard.
    if (code == 0 && Places->Find(keysym, Locked, Group, place) && Pressable(place.Mods | held)) {
      Press(static_cast<KeyCode>(place.Keycode), place.Mods | held);
      return;
    }
    if (code == 0) {
      code = Bind(keysym);
      // The server takes the new keymap before the key event: fake key
      // events wait in its input queue, and a second rebinding handled
      // before them would make them read the wrong keymap.
      XSync(X, False);
    }
    if (code == 0) return;
    Press(code, held & (ShiftBits | ControlBits | AltBits));
    RestoreTimer.SetEnabled(true);
    RestoreTimer.Restart();
  }

  void Restore() {
    RestoreTimer.SetEnabled(false);
    if (Bound.empty()) return;
    for (const auto& bound : Bound) {
      KeySym none = NoSymbol;
      XChangeKeyboardMapping(X, bound.second, 1, &none, 1);
    }
    Bound.clear();
    XFlush(X);
  }
};

TXTestOutput::TXTestOutput() : F(std::make_unique<TImpl>()) {
  const char* name = std::getenv("DISPLAY");
  if (name == nullptr || *name == '\0') throw EDesktopOutput("no X display to type into (DISPLAY is not set)");
  F->X = XOpenDisplay(nullptr);
  if (F->X == nullptr) throw EDesktopOutput(std::string("cannot open the X display '") + name + "'");
  CheckOwnSession(ConnectionNumber(F->X), "the X display " + F->Name());
  int event = 0, error = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(F->X, &event, &error, &major, &minor))
    throw EDesktopOutput("the X display " + F->Name() + " has no XTEST extension to type with");
  int opcode = 0;
  major = XkbMajorVersion;
  minor = XkbMinorVersion;
  if (!XkbQueryExtension(F->X, &opcode, &F->XkbEventBase, &error, &major, &minor))
    throw EDesktopOutput("the X display " + F->Name() + " has no XKB extension to read its keymap with");
  F->Xcb = XGetXCBConnection(F->X);
  if (!xkb_x11_setup_xkb_extension(F->Xcb, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                   XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, nullptr, nullptr))
    throw EDesktopOutput("the X display " + F->Name() + " has no XKB extension to read its keymap with");
  F->Device = xkb_x11_get_core_keyboard_device_id(F->Xcb);
  F->Context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
  if (F->Device < 0 || F->Context == nullptr)
    throw EDesktopOutput("the X display " + F->Name() + " has no keyboard to type with");
  unsigned int mapEvents = XkbNewKeyboardNotifyMask | XkbMapNotifyMask;
  XkbSelectEvents(F->X, XkbUseCoreKbd, mapEvents, mapEvents);
  unsigned long lockChanges = XkbModifierLockMask | XkbGroupStateMask;
  XkbSelectEventDetails(F->X, XkbUseCoreKbd, XkbStateNotify, lockChanges, lockChanges);
  F->Load();
  F->RestoreTimer.SetEnabled(false);
  F->RestoreTimer.SetInterval(kSpareKeyHoldMs);
  F->RestoreTimer.OnTimer = TNotifyEvent::Function([this](TObject*) { F->Restore(); });
}

TXTestOutput::~TXTestOutput() {
  if (F->X != nullptr) {
    F->Restore();
    XSync(F->X, False);
  }
}

void TXTestOutput::Send(TTastora&, const TKeyStroke& stroke) { Type(stroke); }

void TXTestOutput::Type(const TKeyStroke& stroke) {
  F->Drain();
  if (F->Stale) F->Load();
  uint32_t held = 0;
  if (stroke.Modifiers.Contains(ssCtrl)) held |= F->ControlBits;
  if (stroke.Modifiers.Contains(ssAlt)) held |= F->AltBits;
  if (KeyKindOf(stroke.Kind).Output == koValue) {
    // The characters carry their level already: Shift goes with those
    // whose key needs it.
    for (uint32_t keysym : KeysymsOfText(stroke.Text)) F->TypeKeysym(keysym, held);
  } else if (uint32_t keysym = KeysymOfVirtualKey(stroke.VirtualKey)) {
    if (stroke.Modifiers.Contains(ssShift)) held |= F->ShiftBits;
    F->TypeKeysym(keysym, held);
  }
}

void TXTestOutput::RestoreSpareKeys() { F->Restore(); }

int TXTestOutput::BoundSpareKeys() const { return static_cast<int>(F->Bound.size()); }

std::string TXTestOutput::DisplayName() const { return DisplayString(F->X); }

}  // namespace tastora
