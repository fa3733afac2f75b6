#include "apps/tastora/KeyboardSetup.h"

#include "apps/tastora/LayoutHints.h"
#include "apps/tastora/SampleLayout.h"
#include "tastora/platform/core/Exceptions.h"

namespace tastora {

void LoadToolLayout(TTastora& keyboard, const std::string& layoutFile) {
  try {
    keyboard.LoadKeyLayout(layoutFile);
  } catch (const Exception&) {
    tool::RefuseLayoutText(layoutFile);
    throw;
  }
}

void FillKeyboard(TTastora& keyboard, const std::string& layoutFile) {
  if (layoutFile.empty()) {
    BuildSampleLayout(*keyboard.Keys());
    keyboard.ReCreateKeys();
  } else {
    LoadToolLayout(keyboard, layoutFile);
  }
  keyboard.ResizeKeyboard();
}

}  // namespace tastora
