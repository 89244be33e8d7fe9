/*
 * Implements the slower paths of the slab pool: opening a slab for a class, moving a slab between
 * a class's partial and full lists, and deciding where a slab goes when a free leaves it empty.
 * The inline allocate and free call these paths only when a list must change. Every relink goes
 * through push and unlink, which keep each slab's prevLink pointing at the reference that holds
 * it. Compile-time checks prove that every class fits its slab and that the reciprocal gives exact
 * slot numbers. census walks every list to verify those links and the per-slab counts.
 */
#include "keyedtable/node_pool.h"

#include <bit>
#include <cassert>
#include <cstring>
#include <new>

namespace quintrel {

namespace pool {
namespace {

// Fails the build if any class's fixed slot count, laid end to end after the header, would run
// past kSlabSize.
constexpr bool everyClassFitsItsSlab() {
  for (const SizeClass& c : kClasses) {
    if (kFirstSlot + std::size_t{c.slotsPerSlab} * c.objectSize > kSlabSize) return false;
  }
  return true;
}
static_assert(everyClassFitsItsSlab(), "the fixed slot counts must fit a slab behind its header");
static_assert(kSlabSize == Arena::kPageSize, "a slab is one arena page, aligned to its size");

// slotOf depends on this exhaustive check to skip a division. For stride 24 the reciprocal is
// 178956971, and slot 3 is offset 72: 72 * 178956971 = 12884901912, which shifted right by 32
// gives exactly 3.
constexpr bool reciprocalsAreExact() {
  for (const ClassInfo& c : kClassInfo) {
    for (std::uint64_t slot = 0; slot < c.slotsPerSlab; ++slot) {
      if (((slot * c.objectSize * c.reciprocal) >> 32) != slot) return false;
    }
  }
  return true;
}
static_assert(reciprocalsAreExact(), "slot numbers must come out exact for every class");

// The old head's prevLink moves to the new slab's next field, and the new slab's prevLink to the
// head variable itself, so unlink never needs to know which list holds a slab.
void push(Slab*& head, Slab* slab) {
  slab->next = head;
  if (head != nullptr) head->prevLink = &slab->next;
  slab->prevLink = &head;
  head = slab;
}

// The slab's own links are left stale; every caller pushes it onto another list or hands it back
// to the arena right after.
void unlink(Slab* slab) {
  *slab->prevLink = slab->next;
  if (slab->next != nullptr) slab->next->prevLink = slab->prevLink;
}

}  // namespace
}  // namespace pool

using pool::kClasses;
using pool::Slab;

NodePool* NodePool::create(Arena& arena) {
  void* memory = arena.allocate(sizeof(NodePool));
  return memory == nullptr ? nullptr : new (memory) NodePool(arena);
}

// A cached slab is taken whatever class it last served, since its whole header is rewritten below.
// A new arena page is requested only when the cache is empty, and nullptr is returned if that
// fails.
Slab* NodePool::openSlab(std::size_t sizeClass) {
  Slab* slab = cached_;
  if (slab != nullptr) {
    pool::unlink(slab);
    --cachedCount_;
  } else {
    slab = static_cast<Slab*>(arena_->allocatePage());
    if (slab == nullptr) return nullptr;
  }
  const pool::SizeClass& c = kClasses[sizeClass];
  const std::uint32_t words = pool::bitmapWords(c);
  slab->usedSlots = 0;
  slab->sizeClass = static_cast<std::uint32_t>(sizeClass);
  // Only real slots are marked free, so no scan can ever land past the class's last slot.
  slab->summary = words == 32 ? ~0U : (1U << words) - 1;
  for (std::uint32_t w = 0; w < words; ++w) slab->bitmap[w] = ~0U;
  // For the 16-byte class with 813 slots there are 26 bitmap words, summary bits 0 to 25 are set,
  // and the last word keeps only 813 % 32 = 13 low bits, so slots 813 to 831 never look free.
  if (const std::uint32_t tail = c.slotsPerSlab % 32; tail != 0) {
    slab->bitmap[words - 1] = (1U << tail) - 1;
  }
  // A fresh slab has free slots, so it heads the partial list, where allocate looks first.
  pool::push(partial_[sizeClass], slab);
  return slab;
}

// Called once allocate has taken the last slot; allocation no longer sees the slab until a free
// brings it back.
void NodePool::moveToFull(Slab* slab, std::size_t sizeClass) {
  pool::unlink(slab);
  pool::push(full_[sizeClass], slab);
}

// A slab that was full now has one free slot and goes to the head of the partial list, so the next
// allocation in its class reuses the slot just freed.
void NodePool::afterFreeChangingLists(Slab* slab, std::size_t sizeClass, std::uint32_t usedBefore) {
  const pool::SizeClass& c = kClasses[sizeClass];
  if (usedBefore == c.slotsPerSlab) {
    pool::unlink(slab);
    pool::push(partial_[sizeClass], slab);
    return;
  }
  // Now empty.
  const bool onlyPartial = partial_[sizeClass] == slab && slab->next == nullptr;
  // onlyPartial needs the slab to be the head with nothing behind it; an empty slab elsewhere in
  // the list, or in a class above 128 bytes, is always removed.
  if (onlyPartial && c.objectSize <= 128) return;
  pool::unlink(slab);
  // The cache is shared by all classes; a seventh empty slab goes straight back to the arena.
  if (cachedCount_ < kMaxCachedSlabs) {
    pool::push(cached_, slab);
    ++cachedCount_;
  } else {
    arena_->freePage(slab);
  }
}

// Like free, this takes the class from size rather than from the slab header, so size must be the
// allocation size.
std::uint32_t NodePool::slotIndexOf(const void* block, std::size_t size) {
  return pool::slotOf(pool::slabOf(block), block, pool::pooledClassOf(size));
}

NodePool::Census NodePool::census() const {
  Census census;
  // A list longer than the arena's live pages must have a cycle.
  const std::size_t bound = arena_->livePages();
  // Each slab's prevLink must equal the reference it was reached through. The walk stops at the
  // first mislink, or once its length passes the bound, so a cycle cannot loop forever.
  auto walk = [&](Slab* const& head, auto&& visit) {
    std::size_t length = 0;
    Slab* const* expectedLink = &head;
    for (Slab* slab = head; slab != nullptr; slab = slab->next) {
      if (slab->prevLink != expectedLink || ++length > bound) {
        census.sound = false;
        return;
      }
      visit(slab);
      expectedLink = &slab->next;
    }
  };
  for (std::size_t i = 0; i < pool::kClassCount; ++i) {
    const pool::SizeClass& c = kClasses[i];
    // A slab is sound when its class field matches its list, its free bits plus its used count
    // equal the slot count, its fullness matches the list, and each summary bit matches whether
    // its word is non-zero.
    auto check = [&](Slab* slab, bool full) {
      std::uint32_t freeSlots = 0;
      for (std::uint32_t w = 0; w < pool::bitmapWords(c); ++w) {
        freeSlots += static_cast<std::uint32_t>(std::popcount(slab->bitmap[w]));
        if ((slab->bitmap[w] != 0) != (((slab->summary >> w) & 1U) != 0)) census.sound = false;
      }
      if (slab->sizeClass != i || freeSlots + slab->usedSlots != c.slotsPerSlab ||
          (slab->usedSlots == c.slotsPerSlab) != full) {
        census.sound = false;
      }
      census.classes[i].usedSlots += slab->usedSlots;
    };
    walk(partial_[i], [&](Slab* slab) {
      ++census.classes[i].partialSlabs;
      check(slab, false);
    });
    walk(full_[i], [&](Slab* slab) {
      ++census.classes[i].fullSlabs;
      check(slab, true);
    });
  }
  // Cached slabs carry stale headers, so only their links and their count are checked.
  walk(cached_, [&](Slab*) { ++census.cachedSlabs; });
  if (census.cachedSlabs != static_cast<int>(cachedCount_) || cachedCount_ > kMaxCachedSlabs) {
    census.sound = false;
  }
  return census;
}

}  // namespace quintrel
