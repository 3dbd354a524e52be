// SPDX-License-Identifier: GPL-3.0-or-later
// The memory of one solve's large arrays: an arena in runs of 2 MB pages.
#pragma once

#include <cstddef>
#include <memory>
#include <memory_resource>

namespace quervale {

// Memory fresh from the kernel costs a page fault for every 4 KB first touched, and a solve of
// a large truss touches megabytes of it afresh each time, since the allocator hands freed
// memory back: on a virtual machine that can cost more than the factorisation. This arena
// takes its memory in runs aligned to 2 MB and advised as huge pages, one fault for every 2 MB
// where the kernel offers transparent huge pages (ordinary memory where it does not), and
// gives it all back at once. Under AddressSanitizer each array is an allocation of its own, so
// that it sees past every end.
class SolveMemory {
public:
    // expectedBytes: the size of the first run.
    explicit SolveMemory(std::size_t expectedBytes);
    ~SolveMemory();
    SolveMemory(const SolveMemory&) = delete;
    SolveMemory& operator=(const SolveMemory&) = delete;

    std::pmr::memory_resource* resource();

private:
    struct Arena;
    std::unique_ptr<Arena> arena_;
};

} // namespace quervale
