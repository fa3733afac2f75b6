// The keyboard subject of tastora render: a TTastora of the requested size
// with the sample layout (or a layout file), in a chosen modifier state.

#include "apps/tastora/KeyboardSetup.h"
#include "apps/tastora/RenderSubjects.h"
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

}  // namespace

TImage RenderKeyboardSubject(const TRenderRequest& request) {
  std::string state = "normal";
  TakeOption(*request.Options, "--state", state);
  TTastora keyboard(nullptr);
  keyboard.SetBounds(0, 0, request.Width, request.Height);
  FillKeyboard(keyboard, request.LayoutFile);
  EnterState(keyboard, state);
  return RenderControl(keyboard);
}

}  // namespace tastora::tool
