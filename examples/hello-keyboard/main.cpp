// hello-keyboard: a form with an edit and a keyboard on the shipped German
// layout; a few taps type "Grüße" into the edit, which is printed in UTF-8,
// and the form is drawn into hello-keyboard.png.
#include <cstdio>

#include <tastora/platform/controls/Edit.h>
#include <tastora/platform/core/CodePage.h>
#include <tastora/platform/forms/Form.h>
#include <tastora/platform/render/Renderer.h>
#include <tastora/runtime/RunClasses.h>
#include <tastora/runtime/keyboard/KeyTaps.h>
#include <tastora/runtime/layouts/ShippedLayouts.h>

int main() {
  using namespace tastora;
  RegisterRunClasses();
  TForm form(nullptr);
  form.SetClientWidth(800);
  form.SetClientHeight(300);
  auto* edit = new TEdit(&form);  // the form owns and frees its controls
  edit->SetParent(&form);
  edit->SetBounds(8, 8, 400, 24);
  auto* keyboard = new TTastora(&form);
  keyboard->SetParent(&form);
  keyboard->SetBounds(0, 40, 800, 260);
  keyboard->LoadKeyLayout(FindShippedLayout("de-qwertz"));
  keyboard->ResizeKeyboard();
  keyboard->SetLinkedControl(edit);
  keyboard->OnKey = [](TObject*, TKey*, TKeyLevel, std::string value) {
    std::printf("key %s\n", AnsiToUtf8(value).c_str());
  };
  form.Show();
  for (const char* caption : {"Shift", "g", "r", "ü", "ß", "e"}) TapKey(*keyboard, caption);
  std::printf("%s\n", AnsiToUtf8(edit->Text()).c_str());
  RenderToPng(form, "hello-keyboard.png");
  return 0;
}
