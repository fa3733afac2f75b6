// live-keyboard: the keyboard in a window on the display, typing into a memo
// by touch, mouse or the physical keyboard; its keys fit the window as it is
// resized. Closing the window prints what was typed. The first argument
// names a shipped layout (us-qwerty unless given).
#include <cstdio>
#include <exception>

#include <tastora/platform/controls/Memo.h>
#include <tastora/platform/controls/NewControl.h>
#include <tastora/platform/core/CodePage.h>
#include <tastora/platform/forms/Application.h>
#include <tastora/platform/forms/Form.h>
#include <tastora/platform/live/LiveUser.h>
#include <tastora/runtime/RunClasses.h>
#include <tastora/runtime/layouts/ShippedLayouts.h>

int main(int argc, char** argv) {
  using namespace tastora;
  try {
    TLiveUser user;  // opens the display, or raises saying why not
    RegisterRunClasses();
    TForm form(nullptr);
    form.SetCaption("live-keyboard");
    form.SetClientWidth(900);
    form.SetClientHeight(400);
    auto* memo = NewControl<TMemo>(form, alTop);
    auto* keyboard = NewControl<TTastora>(form, alClient);
    LoadShippedLayout(*keyboard, argc > 1 ? argv[1] : "us-qwerty");
    keyboard->SetLinkedControl(memo);
    form.Show();
    Application().SetMainForm(&form);
    Application().Run();  // until the window is closed
    std::printf("%s\n", AnsiToUtf8(memo->Text()).c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "live-keyboard: %s\n", e.what());
    return 1;
  }
  return 0;
}
