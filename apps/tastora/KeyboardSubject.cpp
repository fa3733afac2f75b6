// The keyboard subject of tastora render: a TTastora of the requested size
// with the sample layout (or a layout file), in a chosen modifier state.

#include "apps/tastora/KeyboardSetup.h"
#include "apps/tastora/RenderSubjects.h"
#include "tastora/platform/core/CodePage.h"
#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/render/Renderer.h"

namespace tastora::tool {

namespace {

void EnterState(TTastora& keyboard, const std::string& state) {
  if (state == "normal") return;
  if (state == "shift") keyboard.SetShiftState();
  else if (state == "caps") keyboard.ToggleCapsState();
  else if (state == "altgr") keyboard.ToggleAltGrState();
  else throw EUsageError("unknown --state '" + state + "' (known: normal, shift, caps, altgr)");
}

// Holds the key down (its caption at the current level, UTF-8) as a finger
// does: the key pressed, and its bubble where the theme draws one.
void PressKey(TTastora& keyboard, const std::string& caption) {
  TKey* key = keyboard.SearchKey(Utf8ToAnsi(caption), keyboard.KeyLevel());
  if (key == nullptr || key->Control == nullptr)
    throw EUsageError("no key with the caption '" + caption + "' for --press");
  key->Control->MouseDown(mbLeft, {}, key->Control->Width() / 2, key->Control->Height() / 2);
}

}  // namespace

TImage RenderKeyboardSubject(const TRenderRequest& request) {
  std::string state = "normal", press;
  TakeOption(*request.Options, "--state", state);
  bool pressing = TakeOption(*request.Options, "--press", press);
  TTastora keyboard(nullptr);
  keyboard.SetBounds(0, 0, request.Width, request.Height);
  ApplyLook(keyboard, request.Look);
  FillKeyboard(keyboard, request.LayoutFile);
  EnterState(keyboard, state);
  if (pressing) PressKey(keyboard, press);
  return RenderControl(keyboard);
}

}  // namespace tastora::tool
