/*
 * Serves the arena's three kinds of memory. Freed small blocks and freed pages are kept on singly
 * linked lists threaded through their own first bytes, so reuse needs no extra memory. Every chunk
 * carries a ChunkLink that release() walks. free must be given the same size that allocate was
 * given, because binOf picks the bin from that size alone.
 */
#include "keyedtable/arena.h"

#include <cassert>
#include <cstring>
#include <new>

namespace quintrel {
namespace {

constexpr std::size_t roundUp(std::size_t size, std::size_t to) {
  // Rounds size up to a multiple of to: roundUp(10, 16) is 16, and roundUp(32, 16) stays 32.
  return (size + to - 1) / to * to;
}

constexpr std::align_val_t kPageAlignment{Arena::kPageSize};

// Small chunks and large blocks ask for kAlignment outright: plain operator new promises only
// what malloc gives, and 32-bit Windows's malloc gives 8.
constexpr std::align_val_t kBlockAlignment{Arena::kAlignment};

void* systemBlock(std::size_t bytes) {
  return ::operator new(bytes, kBlockAlignment, std::nothrow);
}
void freeSystemBlock(void* block) { ::operator delete(block, kBlockAlignment); }

}  // namespace

int Arena::binOf(std::size_t size) {
  // Bins 0 to 63 step by 16 bytes: sizes 1 to 16 are bin 0, 17 to 32 are bin 1, and 1024 is bin
  // 63. Size 0 shares bin 0.
  if (size <= 1024) return size == 0 ? 0 : static_cast<int>((size - 1) / 16);
  int bin = 64;
  // Above 1024 each bin doubles: 1025 to 2048 is bin 64, 2049 to 4096 is bin 65, and 65536 is bin
  // 69, the last of kBinCount.
  for (std::size_t limit = 2048; limit < size; limit *= 2) ++bin;
  return bin;
}

std::size_t Arena::binSize(int bin) {
  return bin < 64 ? static_cast<std::size_t>(bin + 1) * 16 : std::size_t{2048} << (bin - 64);
}

bool Arena::growSmall(std::size_t size) {
  const std::size_t header = roundUp(sizeof(ChunkLink), kAlignment);
  // The chunk has the scheduled size unless header plus block would not fit in it. A 64 KB block
  // requested while the schedule is at 16 KB gets a chunk of header + 64 KB.
  const std::size_t bytes = nextSmallChunk_ < header + size ? header + size : nextSmallChunk_;
  void* memory = systemBlock(bytes);
  if (memory == nullptr) return false;
  auto* link = static_cast<ChunkLink*>(memory);
  *link = {smallChunks_, memory};
  smallChunks_ = link;
  // The rest of the previous chunk is left unused: at most one rounded block's worth.
  smallCursor_ = static_cast<char*>(memory) + header;
  smallEnd_ = static_cast<char*>(memory) + bytes;
  // Chunk sizes go 16 KB, 32 KB, 64 KB and so on, then stay at 4 MB.
  if (nextSmallChunk_ < kLargestChunk) nextSmallChunk_ *= 2;
  return true;
}

void* Arena::allocate(std::size_t size) {
  if (size > kLargestBinned) {
    if (size > static_cast<std::size_t>(-1) - sizeof(LargeBlock)) return nullptr;
    void* memory = systemBlock(sizeof(LargeBlock) + size);
    if (memory == nullptr) return nullptr;
    auto* header = static_cast<LargeBlock*>(memory);
    *header = {nullptr, largeBlocks_};
    if (largeBlocks_ != nullptr) largeBlocks_->prev = header;
    largeBlocks_ = header;
    // The caller's block starts just after the header; free finds the header again by stepping
    // back one LargeBlock.
    return header + 1;
  }
  const int bin = binOf(size);
  if (FreeBlock* block = bins_[bin]) {
    bins_[bin] = block->next;
    return block;
  }
  const std::size_t rounded = binSize(bin);
  // Both cursors are null before the first chunk, so their difference is 0 and the first request
  // always grows.
  if (static_cast<std::size_t>(smallEnd_ - smallCursor_) < rounded && !growSmall(rounded)) {
    return nullptr;
  }
  void* block = smallCursor_;
  smallCursor_ += rounded;
  return block;
}

void* Arena::allocateZeroed(std::size_t size) {
  void* block = allocate(size);
  // Only the requested size is cleared, not the rest of the rounded block.
  if (block != nullptr) std::memset(block, 0, size);
  return block;
}

void Arena::free(void* block, std::size_t size) {
  if (block == nullptr) return;
  // This size alone tells a large block from a binned one, so it must match the size passed to
  // allocate.
  if (size > kLargestBinned) {
    auto* header = static_cast<LargeBlock*>(block) - 1;
    // A header with no prev is the head of the list, so the head pointer moves instead.
    if (header->prev != nullptr)
      header->prev->next = header->next;
    else
      largeBlocks_ = header->next;
    if (header->next != nullptr) header->next->prev = header->prev;
    freeSystemBlock(header);
    return;
  }
  const int bin = binOf(size);
  auto* freed = static_cast<FreeBlock*>(block);
  freed->next = bins_[bin];
  bins_[bin] = freed;
}

void* Arena::reallocate(void* block, std::size_t oldSize, std::size_t newSize) {
  if (block != nullptr && oldSize <= kLargestBinned && newSize <= kLargestBinned &&
      binOf(oldSize) == binOf(newSize)) {
    return block;
  }
  void* moved = allocate(newSize);
  if (moved == nullptr) return nullptr;
  if (block != nullptr) {
    std::memcpy(moved, block, oldSize < newSize ? oldSize : newSize);
    // The old block is freed only after the copy, so a failed allocate above leaves it untouched.
    free(block, oldSize);
  }
  return moved;
}

bool Arena::growPages() {
  void* memory = ::operator new(nextPageChunk_ + sizeof(ChunkLink), kPageAlignment, std::nothrow);
  if (memory == nullptr) return false;
  // The link goes after the pages, so the pages start at the page-aligned address. A 4-page chunk
  // is 64 KB plus one ChunkLink.
  auto* link = reinterpret_cast<ChunkLink*>(static_cast<char*>(memory) + nextPageChunk_);
  *link = {pageChunks_, memory};
  pageChunks_ = link;
  pageCursor_ = static_cast<char*>(memory);
  pageEnd_ = pageCursor_ + nextPageChunk_;
  if (nextPageChunk_ < kLargestChunk) nextPageChunk_ *= 2;
  return true;
}

void* Arena::allocatePage() {
  void* page = freePages_;
  if (page != nullptr) {
    freePages_ = freePages_->next;
  } else {
    // Cursor and end are equal before the first chunk (both null) and when a chunk is used up.
    // Chunks hold whole pages, so the cursor lands exactly on the end.
    if (pageCursor_ == pageEnd_ && !growPages()) return nullptr;
    page = pageCursor_;
    pageCursor_ += kPageSize;
  }
  ++livePages_;
  return page;
}

void Arena::freePage(void* page) {
  if (page == nullptr) return;
  // Pages are cut at multiples of kPageSize from chunks aligned to it, so any other address was
  // never handed out by allocatePage.
  assert(reinterpret_cast<std::uintptr_t>(page) % kPageSize == 0 && "not a page of this arena");
  auto* freed = static_cast<FreeBlock*>(page);
  freed->next = freePages_;
  freePages_ = freed;
  --livePages_;
}

void Arena::release() {
  for (LargeBlock* block = largeBlocks_; block != nullptr;) {
    LargeBlock* next = block->next;
    freeSystemBlock(block);
    block = next;
  }
  for (ChunkLink* link = smallChunks_; link != nullptr;) {
    ChunkLink* next = link->next;
    freeSystemBlock(link->start);
    link = next;
  }
  for (ChunkLink* link = pageChunks_; link != nullptr;) {
    ChunkLink* next = link->next;
    ::operator delete(link->start, kPageAlignment);
    link = next;
  }
  // With the memory gone, every list, cursor and chunk size is reset, so the next allocation grows
  // fresh chunks starting from the first sizes.
  for (FreeBlock*& bin : bins_) bin = nullptr;
  freePages_ = nullptr;
  smallChunks_ = pageChunks_ = nullptr;
  largeBlocks_ = nullptr;
  smallCursor_ = smallEnd_ = pageCursor_ = pageEnd_ = nullptr;
  nextSmallChunk_ = kFirstSmallChunk;
  nextPageChunk_ = kFirstPageChunk;
  livePages_ = 0;
}

}  // namespace quintrel
