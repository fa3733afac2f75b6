#include "tastora/platform/core/BlockPool.h"

#include <new>

namespace tastora {

TBlockPool::~TBlockPool() { Trim(); }

void TBlockPool::Trim() {
  for (TFreeBlock*& head : FFree)
    while (head != nullptr) {
      TFreeBlock* block = head;
      head = block->Next;
      ::operator delete(block);
    }
  FKept = 0;
}

TBlockPool* TBlockPool::CreateComponents() {
  // Enough for the controls of a keyboard of 20,000 keys. Never destroyed:
  // components may be freed by other static objects' destructors.
  FComponents = new TBlockPool(size_t{16} << 20);
  return FComponents;
}

}  // namespace tastora
