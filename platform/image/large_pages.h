#pragma once
// Memory for whole pictures: blocks of 2 MB and more are asked of the kernel
// in 2 MB pages (transparent huge pages) where it gives them on request.
// Drawing and writing a report touches tens of megabytes of fresh memory, and
// on a virtual machine each 4 KB page touched the first time is costly; a 5 MB
// picture then takes three faults instead of some thirteen hundred. Where the
// kernel gives no such pages the memory is ordinary.

#include <cstddef>
#include <new>

namespace platform::image {

inline constexpr std::size_t kLargePageBytes = std::size_t{2} << 20;

// Allocates bytes; a block of kLargePageBytes or more is aligned to a large
// page and marked for large pages. Throws std::bad_alloc.
void* AllocateLargePages(std::size_t bytes);
void FreeLargePages(void* block) noexcept;

template <class T>
struct LargePageAllocator {
    using value_type = T;
    LargePageAllocator() = default;
    template <class U>
    LargePageAllocator(const LargePageAllocator<U>&) noexcept {}

    T* allocate(std::size_t count) {
        if (count > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_alloc();
        return static_cast<T*>(AllocateLargePages(count * sizeof(T)));
    }
    void deallocate(T* block, std::size_t) noexcept { FreeLargePages(block); }

    template <class U>
    bool operator==(const LargePageAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace platform::image
