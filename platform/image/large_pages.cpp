#include "platform/image/large_pages.h"

#include <sys/mman.h>

#include <cstdlib>

namespace platform::image {

void* AllocateLargePages(std::size_t bytes) {
    if (bytes < kLargePageBytes) {
        if (void* block = std::malloc(bytes == 0 ? 1 : bytes)) return block;
        throw std::bad_alloc();
    }
    const std::size_t rounded = (bytes + kLargePageBytes - 1) / kLargePageBytes * kLargePageBytes;
    void* block = std::aligned_alloc(kLargePageBytes, rounded);
    if (!block) throw std::bad_alloc();
    // Only a hint: without it (or where the kernel ignores it) the pages are ordinary.
    madvise(block, rounded, MADV_HUGEPAGE);
    return block;
}

void FreeLargePages(void* block) noexcept { std::free(block); }

}  // namespace platform::image
