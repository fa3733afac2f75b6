#include "apps/tastora/KeyboardSetup.h"

#include "apps/tastora/SampleLayout.h"
#include "platform/core/Exceptions.h"

namespace tastora {

void FillKeyboard(TTastora& keyboard, const std::string& layoutFile) {
  if (!layoutFile.empty()) throw Exception("layout files are not supported yet");
  BuildSampleLayout(*keyboard.Keys());
  keyboard.ReCreateKeys();
  keyboard.ResizeKeyboard();
}

}  // namespace tastora
