#include "tastora/runtime/keys/KeyCollection.h"

namespace tastora {

TKeyCollection::~TKeyCollection() { DeleteAllKeys(); }

void TKeyCollection::DeleteKey(TKey* key) {
  int count = FList.Count();
  for (int i = 0; i < count; ++i)
    if (FList.Get(i) == key) {
      DeleteKey(i);
      return;
    }
}

void TKeyCollection::DeleteAndFreeKey(int index) {
  TKey* key = FList.Get(index);
  delete key;
  FList.Delete(index);
}

void TKeyCollection::DeleteAndFreeKey(TKey* key) {
  DeleteKey(key);
  delete key;
}

void TKeyCollection::DeleteAllKeys() {
  // The keys go from the first to the last, and the list ends empty, as if
  // index 0 were freed and removed count times, without moving the rest of
  // the list at every step.
  for (TKey* key : FList) delete key;
  FList.Clear();
}

}  // namespace tastora
