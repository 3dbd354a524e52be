// Which reaction components of each support are still unknown during a solve.
#pragma once

#include <cstddef>
#include <vector>

namespace quervale {

// Indexed by support number (element 0 unused). A roller has no horizontal component, so its
// entry in h is never open.
struct OpenReactions {
    std::vector<char> h;
    std::vector<char> v;

    bool AllKnown(std::size_t support) const { return !h[support] && !v[support]; }
};

} // namespace quervale
