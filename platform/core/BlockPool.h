#pragma once

#include <array>
#include <cstddef>

#include "tastora/platform/core/Export.h"

// Under AddressSanitizer components come from the plain heap, so that a
// use after free is still found.
#if defined(__SANITIZE_ADDRESS__)
#define TASTORA_POOLED_COMPONENTS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TASTORA_POOLED_COMPONENTS 0
#endif
#endif
#ifndef TASTORA_POOLED_COMPONENTS
#define TASTORA_POOLED_COMPONENTS 1
#endif

TASTORA_API_BEGIN

namespace tastora {

/// Keeps freed memory blocks of small objects for reuse. A keyboard rebuilds
/// thousands of equal-sized key controls at once; the general heap merges
/// their freed blocks and splits them again on every rebuild, which costs
/// more than building a control. The pool keeps them in free lists by size
/// instead, up to a bound on the bytes it keeps.
///
/// Everything runs on the user-interface thread: the pool has no locks.
class TBlockPool {
 public:
  static constexpr size_t kGranule = 16;
  /// Larger objects come from the heap and go straight back to it.
  static constexpr size_t kMaxBlock = 1024;

  explicit TBlockPool(size_t maxKeptBytes) : FMaxKept(maxKeptBytes) {}
  TBlockPool(const TBlockPool&) = delete;
  TBlockPool& operator=(const TBlockPool&) = delete;
  /// Gives every kept block back to the heap.
  ~TBlockPool();

  void* Allocate(size_t size) {
    if (size > kMaxBlock) return ::operator new(size);
    size_t index = IndexOf(size);
    TFreeBlock* block = FFree[index];
    if (block == nullptr) return ::operator new(index * kGranule);
    FFree[index] = block->Next;
    FKept -= index * kGranule;
    return block;
  }
  // size is the size that was asked of Allocate.
  void Release(void* p, size_t size) {
    if (p == nullptr) return;
    if (size > kMaxBlock) return ::operator delete(p);
    size_t index = IndexOf(size);
    size_t bytes = index * kGranule;
    if (FKept + bytes > FMaxKept) return ::operator delete(p);
    auto* block = static_cast<TFreeBlock*>(p);
    block->Next = FFree[index];
    FFree[index] = block;
    FKept += bytes;
  }
  // Gives every kept block back to the heap.
  void Trim();
  size_t KeptBytes() const { return FKept; }

  /// The pool of components. It lives as long as the program, so that
  /// components freed during the program's exit still find it.
  static TBlockPool& Components() {
    TBlockPool* pool = FComponents;
    if (pool == nullptr) [[unlikely]]
      pool = CreateComponents();
    return *pool;
  }

 private:
  /// Inline, so that every component's new and delete reach the pool
  /// without a call; constant-initialised, so that it is nil before any
  /// static constructor runs.
  static inline TBlockPool* FComponents = nullptr;
  static TBlockPool* CreateComponents();

  struct TFreeBlock {
    TFreeBlock* Next;
  };
  static size_t IndexOf(size_t size) { return size == 0 ? 1 : (size + kGranule - 1) / kGranule; }

  std::array<TFreeBlock*, kMaxBlock / kGranule + 1> FFree{};
  size_t FKept = 0;
  size_t FMaxKept;
};

}  // namespace tastora

TASTORA_API_END
