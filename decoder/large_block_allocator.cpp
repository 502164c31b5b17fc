#include "decoder/large_block_allocator.h"

#include <cstdint>

// Under AddressSanitizer every block comes from operator new, which it checks.
#if defined(__SANITIZE_ADDRESS__)
#define PELIX3_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PELIX3_ADDRESS_SANITIZER 1
#endif
#endif

#if defined(__linux__) && !defined(PELIX3_ADDRESS_SANITIZER)
#define PELIX3_MAP_LARGE_BLOCKS 1
#include <sys/mman.h>
#endif

namespace pelix3 {

#if defined(PELIX3_MAP_LARGE_BLOCKS)

namespace {

constexpr size_t kHugePage = size_t{2} << 20;

size_t RoundUpToHugePages(size_t bytes) {
  return (bytes + kHugePage - 1) / kHugePage * kHugePage;
}

}  // namespace

void* AllocateLargeBlock(size_t bytes) {
  if (bytes < kHugePage) return ::operator new(bytes);
  const size_t length = RoundUpToHugePages(bytes);
  // Map one huge page more than needed and trim it off both ends, so the
  // block starts on a huge-page boundary.
  const size_t mapped = length + kHugePage;
  void* const area =
      ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (area == MAP_FAILED) throw std::bad_alloc();
  const auto start = reinterpret_cast<uintptr_t>(area);
  const uintptr_t aligned = (start + kHugePage - 1) / kHugePage * kHugePage;
  if (aligned > start) ::munmap(area, aligned - start);
  const uintptr_t end = start + mapped;
  if (end > aligned + length)
    ::munmap(reinterpret_cast<void*>(aligned + length), end - aligned - length);
  void* const block = reinterpret_cast<void*>(aligned);
  // Only advice: without huge pages the block works the same, page by page.
  ::madvise(block, length, MADV_HUGEPAGE);
  return block;
}

void FreeLargeBlock(void* block, size_t bytes) noexcept {
  if (!block) return;
  if (bytes < kHugePage) {
    ::operator delete(block);
    return;
  }
  ::munmap(block, RoundUpToHugePages(bytes));
}

#else

void* AllocateLargeBlock(size_t bytes) {
  return ::operator new(bytes);
}

void FreeLargeBlock(void* block, size_t) noexcept {
  ::operator delete(block);
}

#endif

}  // namespace pelix3
