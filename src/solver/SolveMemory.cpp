// SPDX-License-Identifier: GPL-3.0-or-later
// A monotonic arena over anonymous mappings aligned to 2 MB and advised as huge pages.
#include "solver/SolveMemory.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define QUERVALE_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUERVALE_ADDRESS_SANITIZER 1
#endif
#endif

namespace quervale {

#if defined(QUERVALE_ADDRESS_SANITIZER)

struct SolveMemory::Arena {
    std::pmr::memory_resource* resource() { return std::pmr::new_delete_resource(); }
};

SolveMemory::SolveMemory(std::size_t) : arena_(std::make_unique<Arena>()) {}

#else

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

std::size_t WholePages(std::size_t bytes) {
    return (bytes == 0 ? 1 : bytes + kHugePage - 1) / kHugePage * kHugePage;
}

// Each allocation a mapping of its own, rounded up to whole huge pages.
class HugePages final : public std::pmr::memory_resource {
private:
    void* do_allocate(std::size_t bytes, std::size_t alignment) override {
        if (alignment > kHugePage || bytes > SIZE_MAX / 2)
            throw std::bad_alloc();
        const std::size_t size = WholePages(bytes);
        // One page more than needed; what lies before the first 2 MB boundary and after the
        // run is given back.
        void* mapped = mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE,
                            MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED)
            throw std::bad_alloc();
        const auto start = reinterpret_cast<std::uintptr_t>(mapped);
        const std::uintptr_t aligned = (start + kHugePage - 1) / kHugePage * kHugePage;
        if (aligned > start)
            munmap(mapped, aligned - start);
        if (const std::uintptr_t tail = start + kHugePage - aligned; tail > 0)
            munmap(reinterpret_cast<void*>(aligned + size), tail);
        // Only advice: without transparent huge pages the run is ordinary memory.
        madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);
        return reinterpret_cast<void*>(aligned);
    }

    void do_deallocate(void* p, std::size_t bytes, std::size_t) override {
        munmap(p, WholePages(bytes));
    }

    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override {
        return this == &other;
    }
};

} // namespace

struct SolveMemory::Arena {
    explicit Arena(std::size_t expectedBytes)
        : runs(std::max<std::size_t>(expectedBytes, 1), &pages) {}
    std::pmr::memory_resource* resource() { return &runs; }

    HugePages pages;
    std::pmr::monotonic_buffer_resource runs;
};

SolveMemory::SolveMemory(std::size_t expectedBytes)
    : arena_(std::make_unique<Arena>(expectedBytes)) {}

#endif

SolveMemory::~SolveMemory() = default;

std::pmr::memory_resource* SolveMemory::resource() {
    return arena_->resource();
}

} // namespace quervale
