#include <cstdio>
#include <tastora/platform/controls/Edit.h>
#include <tastora/platform/controls/NewControl.h>
#include <tastora/platform/core/CodePage.h>
#include <tastora/platform/forms/Form.h>
#include <tastora/platform/render/Renderer.h>
#include <tastora/runtime/RunClasses.h>
#include <tastora/runtime/keyboard/KeyTaps.h>
#include <tastora/runtime/layouts/ShippedLayouts.h>
using namespace tastora;

int main() {
  RegisterRunClasses();                                   // once, before anything is read or drawn
  TForm form(nullptr);
  form.SetBounds(0, 0, 800, 320);                         // room for every key's caption
  auto* edit = NewControl<TEdit>(form, alTop);            // owned and freed by the form
  auto* keyboard = NewControl<TTastora>(form, alClient);  // the rest of the form
  LoadShippedLayout(*keyboard, "de-qwertz");              // and fit its keys to the keyboard
  keyboard->SetLinkedControl(edit);                       // every key press now types into the edit
  form.Show();
  for (const char* key : {"Shift", "g", "r", "ü", "ß", "e"}) TapKey(*keyboard, key);
  std::printf("%s\n", AnsiToUtf8(edit->Text()).c_str());  // Grüße
  RenderToPng(form, "form.png");
}
