// custom-layout: a small layout made in code (three letters and a space
// bar), saved to a layout file, loaded into a second keyboard and printed;
// then the layout that the build compiled from digits.json. Runs from any
// folder: the build tells it where digits.kly is.
#include <cstdio>

#include <tastora/platform/core/Exceptions.h>
#include <tastora/runtime/RunClasses.h>
#include <tastora/runtime/keyboard/Tastora.h>
#include <tastora/runtime/keys/Key.h>

int main() try {
  using namespace tastora;
  RegisterRunClasses();
  TTastora keyboard(nullptr);
  int left = 0;
  for (const char* letter : {"a", "b", "c"}) {
    auto* key = new TKey(ktNormal);  // the key collection owns its keys
    key->SetKeyCaption(klNormal, letter);
    key->SetKeyValue(klNormal, letter);
    key->SetLeft(left);
    left += 9;
    keyboard.Keys()->AddKey(key);
  }
  auto* space = new TKey(ktNormal);
  space->SetKeyCaption(klNormal, "Space");
  space->SetKeyValue(klNormal, " ");
  space->SetTop(9);
  space->SetWidth(26);
  keyboard.Keys()->AddKey(space);
  keyboard.SaveKeyLayout("custom.kly");

  TTastora loaded(nullptr);
  for (const char* file : {"custom.kly", DIGITS_LAYOUT}) {
    loaded.LoadKeyLayout(file);
    std::printf("%d keys:", loaded.Keys()->Count());
    for (TKey* key : *loaded.Keys()) std::printf(" '%s'", key->GetKeyCaption(klNormal).c_str());
    std::printf("\n");
  }
  return 0;
} catch (const tastora::Exception& error) {  // a layout that cannot be written or read
  std::fprintf(stderr, "custom-layout: %s\n", error.what());
  return 1;
}
