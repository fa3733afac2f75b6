/*
 * Finds a key by its caption and taps its control through the input dispatch, raising an exception
 * where no tap can be made.
 */
#include "tastora/runtime/keyboard/KeyTaps.h"

#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/input/Mouse.h"
#include "tastora/runtime/keys/KeyControl.h"
#include "tastora/runtime/keys/KeyText.h"

namespace tastora {

TKey* FindKeyByCaption(const TTastora& keyboard, const std::string& caption, TKeyLevel level) {
  // Converted once, because captions are compared in the keys' own text encoding; of equal
  // captions the first key wins.
  const std::string bytes = KeyTextFromUtf8(caption);
  for (TKey* key : *keyboard.Keys())
    if (key->GetKeyCaption(level) == bytes) return key;
  return nullptr;
}

void TapKey(TTastora& keyboard, const std::string& caption) {
  TKey* key = FindKeyByCaption(keyboard, caption);
  if (key == nullptr) throw Exception("No key has the caption \"" + caption + "\"");
  if (key->Control == nullptr || !Tap(*key->Control))
    throw Exception("The key \"" + caption + "\" cannot be pressed (hidden, disabled or covered)");
}

}  // namespace tastora
