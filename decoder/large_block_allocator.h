#pragma once
// An allocator for the big buffers that are made once and filled whole: the
// frame table and the CSV text. Blocks of 2 MiB and more are mapped on their
// own and offered to the kernel for transparent huge pages: touching fresh
// memory one 4 KiB page at a time costs more than decoding into it.

#include <cstddef>
#include <new>
#include <string>

namespace pelix3 {

// The raw blocks behind LargeBlockAllocator; small sizes use operator new.
void* AllocateLargeBlock(size_t bytes);
void FreeLargeBlock(void* block, size_t bytes) noexcept;

template <typename T>
struct LargeBlockAllocator {
  using value_type = T;

  LargeBlockAllocator() = default;
  template <typename U>
  LargeBlockAllocator(const LargeBlockAllocator<U>&) noexcept {}

  T* allocate(size_t n) {
    if (n > static_cast<size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(AllocateLargeBlock(n * sizeof(T)));
  }
  void deallocate(T* p, size_t n) noexcept { FreeLargeBlock(p, n * sizeof(T)); }

  template <typename U>
  bool operator==(const LargeBlockAllocator<U>&) const noexcept {
    return true;
  }
};

// Text that may run to megabytes.
using LargeText = std::basic_string<char, std::char_traits<char>, LargeBlockAllocator<char>>;

}  // namespace pelix3
