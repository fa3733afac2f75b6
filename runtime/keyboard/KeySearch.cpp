// Key lookup by caption, value or kind.

#include "tastora/runtime/keyboard/Tastora.h"

namespace tastora {

// Looks through FKeys, which holds the page's keys while a page is shown; of several keys with the
// same caption the first wins.
TKey* TTastora::SearchKey(const std::string& caption, TKeyLevel level) const {
  for (TKey* key : *FKeys)
    if (key->GetKeyCaption(level) == caption) return key;
  return nullptr;
}

TKey* TTastora::SearchKey(TKeyLevel level, const std::string& value) const {
  for (TKey* key : *FKeys)
    if (key->GetKeyValue(level) == value) return key;
  return nullptr;
}

TKey* TTastora::SearchKey(TKeyType kind, const std::string& caption, TKeyLevel level) const {
  // An empty caption matches whatever the key says, so the first key of the kind is returned.
  for (TKey* key : *FKeys)
    if (key->KeyType() == kind && (caption.empty() || key->GetKeyCaption(level) == caption)) return key;
  return nullptr;
}

}  // namespace tastora
