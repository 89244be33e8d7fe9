/*
 * Tests a slab-based node pool and the arena under it. `pool::classOf` maps a request size to a
 * size class. `NodePool` hands out slots from slabs and reports its state through `census()`: used
 * slots and partial and full slabs per class, cached empty slabs, and a `sound` flag. The fixture
 * builds each pool inside its own `Arena`, so `livePages()` shows how many slabs are live. The
 * last tests exercise the arena alone: page alignment, reuse of freed blocks, `reallocate`,
 * `release`, and alignment across sizes.
 */
#include "keyedtable/node_pool.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <random>
#include <vector>

namespace quintrel {
namespace {

TEST(NodePoolClasses, ServeEachSizeFromTheSmallestClassThatHoldsIt) {
  // Up to 64 bytes the classes step by 8, so 8 is class 0 and 64 is class 7. Above that the steps
  // widen: 65 through 80 share class 8. 1024 is the largest size with a class (35), and 1025 gets
  // -1, which the random test below reads as no class.
  const std::pair<std::size_t, int> cases[] = {{0, 0},    {8, 0},    {9, 1},     {64, 7},
                                               {65, 8},   {80, 8},   {81, 9},    {256, 19},
                                               {257, 20}, {513, 28}, {1024, 35}, {1025, -1}};
  for (const auto& [size, sizeClass] : cases) EXPECT_EQ(pool::classOf(size), sizeClass) << size;
}

class NodePoolTest : public ::testing::Test {
 protected:
  Arena arena_;
  // This relies on declaration order: `arena_` is declared first, so it is built before `create`
  // uses it.
  NodePool* pool_ = NodePool::create(arena_);

  std::vector<void*> allocateMany(std::size_t size, int count) {
    std::vector<void*> blocks;
    for (int i = 0; i < count; ++i) blocks.push_back(pool_->allocate(size));
    return blocks;
  }
  // Masking off the low bits only finds the slab if slabs start at multiples of `kSlabSize`, which
  // must be a power of two. Two blocks give the same result exactly when they share a slab.
  static const void* slabOf(const void* block) {
    return reinterpret_cast<const void*>(reinterpret_cast<std::uintptr_t>(block) &
                                         ~(pool::kSlabSize - 1));
  }
};

TEST_F(NodePoolTest, TakesTheLowestFreeSlotAndOpensASlabOnlyWhenFull) {
  // Fourteen 1024-byte slots fill one slab, numbered from 0 in the order they are handed out.
  std::vector<void*> blocks = allocateMany(1024, 14);
  EXPECT_EQ(NodePool::slotIndexOf(blocks[0], 1024), 0U);
  EXPECT_EQ(NodePool::slotIndexOf(blocks[13], 1024), 13U);
  EXPECT_EQ(arena_.livePages(), 1U);

  // With the first slab full, the fifteenth block needs a second page and starts again at slot 0.
  void* fifteenth = pool_->allocate(1024);
  EXPECT_NE(slabOf(fifteenth), slabOf(blocks[0]));
  EXPECT_EQ(NodePool::slotIndexOf(fifteenth, 1024), 0U);
  EXPECT_EQ(arena_.livePages(), 2U);

  // The freed slot of the full slab is the very next one handed out.
  pool_->free(blocks[5], 1024);
  // 1000 is expected to share 1024's class. Slot 5 of the first slab is chosen over the free slots
  // of the second slab.
  EXPECT_EQ(pool_->allocate(1000), blocks[5]);
  EXPECT_TRUE(pool_->census().sound);
}

TEST_F(NodePoolTest, KeepsTheLastEmptySlabOfSmallClassesAndCachesOthers) {
  for (const std::size_t size : {32, 256}) {
    const int sizeClass = pool::classOf(size);
    std::vector<void*> blocks = allocateMany(size, 10);
    for (void* block : blocks) pool_->free(block, size);
    const NodePool::Census census = pool_->census();
    // Only classes for sizes up to 128 keep their last empty slab as a partial one. The 256-byte
    // slab goes to the shared cache instead.
    const bool kept = size <= 128;
    EXPECT_EQ(census.classes[sizeClass].partialSlabs, kept ? 1 : 0) << size;
    EXPECT_EQ(census.cachedSlabs, kept ? 0 : 1) << size;
    EXPECT_TRUE(census.sound);
  }
  // One page is the kept 32-byte slab and one is the cached 256-byte slab; neither went back to
  // the arena.
  EXPECT_EQ(arena_.livePages(), 2U);
}

TEST_F(NodePoolTest, CachesAtMostSixEmptySlabs) {
  // 98 blocks of 1024 are exactly seven full slabs. Freeing them all caches six and returns the
  // seventh page to the arena.
  std::vector<void*> blocks = allocateMany(1024, 7 * 14);
  EXPECT_EQ(arena_.livePages(), 7U);
  for (void* block : blocks) pool_->free(block, 1024);
  EXPECT_EQ(pool_->census().cachedSlabs, 6);
  EXPECT_EQ(arena_.livePages(), 6U);
  // A cached slab serves any class.
  void* small = pool_->allocate(8);
  EXPECT_EQ(pool_->census().cachedSlabs, 5);
  // The 8-byte block takes the first slot of a slab drawn from the cache.
  EXPECT_EQ(NodePool::slotIndexOf(small, 8), 0U);
}

// Random allocation and release over a few classes, with fill and drain phases so that slabs of a
// class are filled, emptied and refilled in every order. Each live block carries its own pattern:
// a slot handed out twice, or overlapping another, shows as a damaged pattern.
TEST_F(NodePoolTest, RandomUseNeverSharesASlotNorLosesASlab) {
  struct Live {
    std::size_t size;
    unsigned char pattern;
  };
  // Keyed by address, so `emplace` fails if the pool hands out an address that is still live.
  std::map<unsigned char*, Live> live;
  // A fixed seed makes a failing step reproducible.
  std::mt19937 random(2024);
  const std::size_t sizes[] = {8, 24, 40, 128, 129, 256, 700, 1024, 1500};
  for (int step = 0; step < 30000; ++step) {
    // The run alternates phases of 2500 steps: 70 % allocations while filling, 30 % while
    // draining.
    const bool filling = (step / 2500) % 2 == 0;
    const bool allocate = live.empty() || random() % 100 < (filling ? 70U : 30U);
    if (allocate) {
      // Subtracting 0 to 7 reaches neighbouring classes, e.g. 129 - 7 = 122 falls at or below 128.
      // Sizes from 1493 to 1500 have no class.
      const std::size_t size = sizes[random() % std::size(sizes)] - random() % 8;
      auto* block = static_cast<unsigned char*>(pool_->allocate(size));
      ASSERT_NE(block, nullptr);
      ASSERT_EQ(reinterpret_cast<std::uintptr_t>(block) % 8, 0U);
      const auto pattern = static_cast<unsigned char>(random());
      std::memset(block, pattern, size);
      ASSERT_TRUE(live.emplace(block, Live{size, pattern}).second) << "slot handed out twice";
    } else {
      auto it = live.begin();
      // This picks a random live block; advancing a map iterator is linear, which is acceptable at
      // this size.
      std::advance(it, static_cast<long>(random() % live.size()));
      const auto& [block, info] = *it;
      for (std::size_t i = 0; i < info.size; ++i) ASSERT_EQ(block[i], info.pattern) << "overlap";
      pool_->free(block, info.size);
      live.erase(it);
    }

    // After every step, each class's used slots must equal the live blocks of that class. Cached,
    // partial and full slabs together must equal the arena's live pages.
    const NodePool::Census census = pool_->census();
    ASSERT_TRUE(census.sound) << "step " << step;
    ASSERT_LE(census.cachedSlabs, 6);
    std::array<std::uint64_t, pool::kClassCount> expectedUsed{};
    for (const auto& [block, info] : live) {
      // Sizes with class -1 are left out of the per-class counts.
      if (pool::classOf(info.size) >= 0) ++expectedUsed[pool::classOf(info.size)];
    }
    std::size_t slabs = census.cachedSlabs;
    for (int c = 0; c < pool::kClassCount; ++c) {
      ASSERT_EQ(census.classes[c].usedSlots, expectedUsed[c]) << "class " << c;
      slabs += census.classes[c].partialSlabs + census.classes[c].fullSlabs;
    }
    ASSERT_EQ(slabs, arena_.livePages()) << "a slab went missing at step " << step;
  }
}

TEST(Arena, HandsOutAlignedPagesAndReusesFreedBlocks) {
  Arena arena;
  void* page = arena.allocatePage();
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(page) % Arena::kPageSize, 0U);
  arena.freePage(page);
  // A freed page is the next one handed out.
  EXPECT_EQ(arena.allocatePage(), page);

  void* small = arena.allocate(40);
  arena.free(small, 40);
  // 40 and 48 round to the same binned size, so the freed 40-byte block serves the 48-byte
  // request.
  EXPECT_EQ(arena.allocate(48), small);  // same rounded size

  // Just past `kLargestBinned`. The check after `reallocate` reads the last byte written before
  // growing, so the old contents must survive the move.
  void* large = arena.allocate(Arena::kLargestBinned + 1);
  std::memset(large, 1, Arena::kLargestBinned + 1);
  void* grown = arena.reallocate(large, Arena::kLargestBinned + 1, 3 * Arena::kLargestBinned);
  EXPECT_EQ(static_cast<unsigned char*>(grown)[Arena::kLargestBinned], 1);
  arena.release();
  // `release` leaves no live pages, and the arena can still allocate afterwards.
  EXPECT_EQ(arena.livePages(), 0U);
  EXPECT_NE(arena.allocate(16), nullptr);  // usable again after a release
}

TEST(Arena, AlignsEveryBlockAsPromised) {
  Arena arena;
  // Enough of each size to open several small chunks; the large ones are system blocks each.
  const std::size_t sizes[] = {1,
                               24,
                               1000,
                               4096,
                               Arena::kLargestBinned,
                               Arena::kLargestBinned + 8,
                               3 * Arena::kLargestBinned};
  // Forty blocks of each size, with every one checked against `kAlignment`.
  for (const std::size_t size : sizes) {
    for (int i = 0; i < 40; ++i) {
      void* block = arena.allocate(size);
      ASSERT_NE(block, nullptr);
      ASSERT_EQ(reinterpret_cast<std::uintptr_t>(block) % Arena::kAlignment, 0U) << size;
    }
  }
}

}  // namespace
}  // namespace quintrel
