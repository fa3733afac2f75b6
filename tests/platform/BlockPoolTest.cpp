/*
 * Checks that a block pool hands released memory out again by size class and keeps no more bytes
 * than its constructor's bound. Each release passes a size from the class the block was allocated
 * in.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "tastora/platform/core/BlockPool.h"

using namespace tastora;

namespace {

TEST(BlockPool, AFreedBlockServesTheNextRequestOfItsSizeClass) {
  TBlockPool pool(1 << 20);
  void* a = pool.Allocate(600);
  std::memset(a, 0xAB, 600);
  pool.Release(a, 600);
  // Kept bytes count the whole class: 600 rounds up to 608, a multiple of 16.
  EXPECT_EQ(pool.KeptBytes(), 608u);
  // 593..608 bytes share one class; another class does not take the block.
  void* other = pool.Allocate(400);
  EXPECT_NE(other, a);
  void* again = pool.Allocate(593);
  EXPECT_EQ(again, a);
  EXPECT_EQ(pool.KeptBytes(), 0u);
  pool.Release(again, 593);
  pool.Release(other, 400);
}

TEST(BlockPool, LargeBlocksAndBlocksBeyondTheBoundGoBackToTheHeap) {
  TBlockPool pool(64);
  void* large = pool.Allocate(TBlockPool::kMaxBlock + 1);
  pool.Release(large, TBlockPool::kMaxBlock + 1);
  EXPECT_EQ(pool.KeptBytes(), 0u);

  std::vector<void*> blocks;
  for (int i = 0; i < 5; ++i) blocks.push_back(pool.Allocate(16));
  for (void* b : blocks) pool.Release(b, 16);
  EXPECT_EQ(pool.KeptBytes(), 64u);  // four kept, the fifth freed
  pool.Trim();
  EXPECT_EQ(pool.KeptBytes(), 0u);
}

TEST(BlockPool, ManyBlocksComeBackDistinctAfterAFullCycle) {
  TBlockPool pool(1 << 20);
  std::vector<void*> blocks;
  // Sizes 100 to 112 share one class, so releasing as 100 and requesting 112 meet the same blocks;
  // their 112000 bytes stay under the bound.
  for (int i = 0; i < 1000; ++i) blocks.push_back(pool.Allocate(100 + i % 13));
  for (void* b : blocks) pool.Release(b, 100);
  std::vector<void*> again;
  for (int i = 0; i < 1000; ++i) again.push_back(pool.Allocate(112));
  // Reuse may come in another order, so both lists are sorted, which also makes duplicates
  // adjacent for std::unique.
  std::sort(blocks.begin(), blocks.end());
  std::vector<void*> sorted = again;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, blocks);
  EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end());
  for (void* b : again) pool.Release(b, 112);
}

}  // namespace
