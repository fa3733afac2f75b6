#include "apps/tastora/KeyboardSetup.h"

#include "apps/tastora/SampleLayout.h"
#include "tastora/platform/core/Exceptions.h"

namespace tastora {

void FillKeyboard(TTastora& keyboard, const std::string& layoutFile) {
  if (layoutFile.empty()) {
    BuildSampleLayout(*keyboard.Keys());
    keyboard.ReCreateKeys();
  } else {
    keyboard.LoadKeyLayout(layoutFile);
  }
  keyboard.ResizeKeyboard();
}

}  // namespace tastora
